#pragma once
// The arena as the benchmarks start it: the game's content, the autopilot steering the player's
// worm, and optionally a stress shape (a copy of the authored arena configuration with more worms
// on a larger arena, every computer worm starting and coming back at the length it names), with
// the process's memory and the segments alive to report.

#include <cstdint>
#include <memory>

#include "showcase/StressArena.h"

namespace Engine
{
class World;
}

namespace NemoraBench
{

using StressShape = Showcase::StressShape;

// A world with the arena loaded, or none when it did not load.
std::unique_ptr<Engine::World> StartMatch(std::uint64_t seed, const StressShape* stress);
// Segments of the living worms of the running match.
std::int64_t LiveSegments();
// Peak resident set of this process in MB (VmHWM), 0 when unknown.
double PeakResidentMB();
// Resident set of this process now, in MB (VmRSS), 0 when unknown.
double ResidentMB();

} // namespace NemoraBench
