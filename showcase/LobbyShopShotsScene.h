#pragma once
// The lobby's shop as a player sees it, for the screenshot tests of the shop. Each is the "Lobby"
// scene on a root game manager with a new player's profile (its starting purse); no rule of the
// lobby is changed:
//   "LobbyShopReady":    a first visit: the supply box is ready and offers its video;
//   "LobbyShopCounting": the saved loot-box row holds the supply box opened CountingElapsed
//                        seconds ago, so the box counts down;
//   "LobbyShopRating":   the player has played RatingGames matches and never answered the rating
//                        question, so the lobby asks it.
// The checkers replay the same scenes.
namespace Engine
{
class World;
}

namespace Showcase
{
inline constexpr const char* LobbyShopReadySceneName = "LobbyShopReady";
inline constexpr const char* LobbyShopCountingSceneName = "LobbyShopCounting";
inline constexpr const char* LobbyShopRatingSceneName = "LobbyShopRating";
inline constexpr int CountingElapsed = 600;
inline constexpr int RatingGames = 3;

// After the game's scenes are registered (they build on the lobby scene).
void RegisterLobbyShopShotsScenes(Engine::World& World);
} // namespace Showcase
