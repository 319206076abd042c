#pragma once
// "MatchCloseUp": the arena match seen from close by, for the screenshot tests of the worm's look.
// It is the "Playground" scene plus a director: once the match runs, the camera is held at a narrow
// field of view on the player's worm; at CloseUpEventsAt seconds the worm is frozen (its cyan blink
// and frost) and gains CloseUpGain points (a floating "+50"). The checker replays the same scene.
namespace Engine
{
class World;
}

namespace Showcase
{
inline constexpr const char* MatchCloseUpSceneName = "MatchCloseUp";
inline constexpr float CloseUpFieldOfView = 12.0f;
inline constexpr float CloseUpEventsAt = 2.5f;
inline constexpr int CloseUpGain = 50;

// After the game's scenes are registered (it builds on the arena scene).
void RegisterMatchCloseUpScene(Engine::World& World);
} // namespace Showcase
