#pragma once
// A fingerprint of a world's state for determinism checks: every live object's name, active flag,
// world position and rotation (quantised to 1e-4 so float noise below that does not count),
// its number of components, the frame count and the random source's draw count.
// WithoutCanvases leaves out every tree under a UI canvas: the HUD's layout is brought up to date
// only when a frame is drawn or the pointer hits it, so drawn and headless runs of one game agree
// on everything else.

#include <cstdint>

namespace Engine
{
class World;
enum class WorldHashScope
{
    Everything,
    WithoutCanvases
};
std::uint64_t WorldHash(const World& world, WorldHashScope scope = WorldHashScope::Everything);
} // namespace Engine
