#pragma once
// A fingerprint of a world's state for determinism checks: every live object's name, active flag,
// world position and rotation (quantised to 1e-4 so float noise below that does not count),
// its number of components, the frame count and the random source's draw count.

#include <cstdint>

namespace Engine
{
class World;
std::uint64_t WorldHash(const World& world);
} // namespace Engine
