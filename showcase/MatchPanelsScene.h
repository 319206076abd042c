#pragma once
// Arena matches that bring up the match panels with nobody answering them, for the screenshot
// tests of those panels. Each is the "Playground" scene plus a director or its own configuration;
// no rule of the match is changed, and the panels are left to run on their own:
//   "MatchPanelsGoal":  at PanelsGoalAt seconds the player's worm is handed the points its current
//                       goal still needs, as if it had eaten them; the goal is reached and its
//                       result panel opens (and stays open: nobody taps it).
//   "MatchPanelsDeath": from PanelsSteerAt seconds a finger on the joystick steers the player's
//                       worm straight at the nearest border, where it dies; the revive offer opens
//                       a second later, counts down untouched and declines itself, and the results
//                       panel follows (and stays open).
//   "MatchPanelsTimeUp": an arena whose general configuration is the authored one with goals of
//                       PanelsTimeUpGoalSeconds; nobody touches anything, the first goal's time
//                       runs out and its result panel opens with the failure (and stays open).
//   "MatchPanelsRewardFlight": "MatchPanelsGoal", and at PanelsContinueAt seconds a tap on the goal
//                       result's continue button (a press, and a frame later the release), as a
//                       player closes it: the reward's icon flies to its slot in the boosts bar.
// The checkers replay the same scenes.
namespace Engine
{
class World;
}

namespace Showcase
{
inline constexpr const char* MatchPanelsGoalSceneName = "MatchPanelsGoal";
inline constexpr const char* MatchPanelsDeathSceneName = "MatchPanelsDeath";
inline constexpr const char* MatchPanelsTimeUpSceneName = "MatchPanelsTimeUp";
inline constexpr const char* MatchPanelsRewardFlightSceneName = "MatchPanelsRewardFlight";
inline constexpr float PanelsGoalAt = 1.5f;
inline constexpr float PanelsSteerAt = 0.5f;
inline constexpr int PanelsTimeUpGoalSeconds = 3;
inline constexpr float PanelsContinueAt = 2.5f;

// After the game's scenes are registered (they build on the arena scene).
void RegisterMatchPanelsScenes(Engine::World& World);
} // namespace Showcase
