#pragma once
// A small scene that exercises the engine without the game: bouncing movers with trigger circles,
// a routine that waits and respawns movers, and a delayed call. The headless runner's fallback
// scene and a smoke test of the frame.

namespace Engine
{
class World;
}

namespace Showcase
{

inline constexpr const char* EngineDemoSceneName = "EngineDemo";
void RegisterEngineDemoScene(Engine::World& world);

} // namespace Showcase
