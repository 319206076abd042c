#pragma once
// The arena under stress, for benchmarks: the authored arena configuration with more worms,
// optionally on a larger arena, and optionally every computer worm starting and coming back at the
// score that gives it a named length. UseStressArena makes the world's arena configuration that
// copy (read by the game's own loader, which checks every value); the scene "StressMatch" is the
// arena scene as registered (autopilot and all) with 100 worms, for the window benchmark.

namespace Engine
{
class World;
}

namespace Showcase
{

inline constexpr const char* StressMatchSceneName = "StressMatch";

struct StressShape
{
    int worms = 100;
    float arenaSide = 600.0f; // 0: as authored
    int segments = 0;         // the length every computer worm starts and comes back with; 0: as authored
};

void UseStressArena(Engine::World& World, const StressShape& Shape);
// Registers "StressMatch" (100 worms, the authored arena and lengths) after the arena scene.
void RegisterStressMatchScene(Engine::World& World);

} // namespace Showcase
