#pragma once
// The lobby as a player sees it at three moments, for the screenshot tests of the lobby. Each is
// the "Lobby" scene on a root game manager whose profile wears LookSkin, LookFace, LookHat and
// LookHands (owned), plus a scripted finger on the screen; no rule of the lobby is changed:
//   "LobbyTurned":   from TurnAt seconds the finger presses on the preview worm's head, drags
//                    TurnDragPixels to the right over TurnSeconds and lets go; the worm turns and
//                    coasts to a stop.
//   "LobbySettings": at PanelTapAt seconds the finger taps the settings button, and at
//                    SwitchTapAt the music switch, which goes off; the popup stays open.
//   "LobbyStats":    the profile has played (the StatsGames, StatsBestScore, StatsBestTime,
//                    StatsPlayTime figures) under StatsName; at PanelTapAt the finger taps the
//                    statistics button and the popup stays open.
// The checkers replay the same scenes.
namespace Engine
{
class World;
}

namespace Showcase
{
inline constexpr const char* LobbyTurnedSceneName = "LobbyTurned";
inline constexpr const char* LobbySettingsSceneName = "LobbySettings";
inline constexpr const char* LobbyStatsSceneName = "LobbyStats";

inline constexpr const char* LookSkin = "9";
inline constexpr const char* LookFace = "3";
inline constexpr const char* LookHat = "3";
inline constexpr const char* LookHands = "2";

inline constexpr float TurnAt = 0.8f;
inline constexpr float TurnSeconds = 0.5f;
inline constexpr float TurnDragPixels = 420.0f;
inline constexpr float PanelTapAt = 0.8f;
inline constexpr float SwitchTapAt = 1.6f;

inline constexpr const char* StatsName = "Wiggler";
inline constexpr int StatsGames = 12;
inline constexpr int StatsBestScore = 4820;
inline constexpr int StatsBestTime = 187;
inline constexpr int StatsPlayTime = 5425;

// After the game's scenes are registered (they build on the lobby scene).
void RegisterLobbyShotsScenes(Engine::World& World);
} // namespace Showcase
