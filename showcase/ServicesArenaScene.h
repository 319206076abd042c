#pragma once
// Scenes that hold what the boot scene will hold of the service wrappers, for a person in the window
// and for the tests:
//   "ServicesArena": the root game manager with its notifications, the advertisement object (facade,
//       driver, terms consent, the gate on) and the analytics object, all kept across scenes, on a
//       canvas of their own. On a first run the terms panel asks for consent; once the
//       advertisement service is ready the arena ("Playground") loads, and its revive offer, goal
//       result panel and end-of-match interstitial go through the local advertisement stand-in (in
//       the window, its simulated overlay). The match's events and the advertisements' are
//       recorded in analytics.jsonl in the data directory. The root manager counts as present, so
//       the arena sends its level events.
//   "ServicesAdOverlay": the same objects with the gate off and no arena: once a rewarded
//       advertisement has loaded it is shown, so the window shows the simulated overlay (the
//       screenshot test's scene).
// Headless with the autopilot, the terms panel is accepted by the autopilot's tap.
namespace Engine
{
class World;
}

namespace Nemora
{
struct GameSceneOptions;
}

namespace Showcase
{
inline constexpr const char* ServicesArenaSceneName = "ServicesArena";
inline constexpr const char* ServicesAdOverlaySceneName = "ServicesAdOverlay";

// After the game's scenes are registered.
void RegisterServicesArenaScenes(Engine::World& World, const Nemora::GameSceneOptions& Options);
} // namespace Showcase
