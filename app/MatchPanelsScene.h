#pragma once
// Two arena matches that bring up the match panels with nobody answering them, for the screenshot
// tests of those panels. Each is the "Playground" scene plus a director; no rule of the match is
// changed, and the panels are left to run on their own:
//   "MatchPanelsGoal":  at PanelsGoalAt seconds the player's worm is handed the points its current
//                       goal still needs, as if it had eaten them; the goal is reached and its
//                       result panel opens (and stays open: nobody taps it).
//   "MatchPanelsDeath": from PanelsSteerAt seconds a finger on the joystick steers the player's
//                       worm straight at the nearest border, where it dies; the revive offer opens
//                       a second later, counts down untouched and declines itself, and the results
//                       panel follows (and stays open).
// The checkers replay the same scenes.
namespace Engine
{
class World;
}

namespace NemoraApp
{
inline constexpr const char* MatchPanelsGoalSceneName = "MatchPanelsGoal";
inline constexpr const char* MatchPanelsDeathSceneName = "MatchPanelsDeath";
inline constexpr float PanelsGoalAt = 1.5f;
inline constexpr float PanelsSteerAt = 0.5f;

// After the game's scenes are registered (both build on the arena scene).
void RegisterMatchPanelsScenes(Engine::World& World);
} // namespace NemoraApp
