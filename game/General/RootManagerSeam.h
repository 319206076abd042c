#pragma once
// SEAM: everything the game asks of the root game manager, which is not built yet: whether it
// exists, the level index, the profile's "Games" statistic and match statistics, the way to the
// lobby, the equipped skin, the player's profile (name, inventory, the save after a
// grant), whether the lobby's game mode runs, the vibration and the start-length coefficient.
// One per world (a world service), so tests stand a root manager in through Of. By default there
// is none, and every answer is the one the game gives without it: the arena keeps its level index
// itself, sends no analytics, updates no statistics, knows no name, no
// inventory and no lobby, does not vibrate and has no start-length bonus. The real manager replaces
// the bodies and keeps these names.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine
{
class GameObject;
class World;
} // namespace Engine

namespace Corvant
{
class Item;
class ItemStore;
} // namespace Corvant

namespace Nemora
{

class RootManagerSeam
{
  public:
    // Whether the root game manager exists.
    bool bPresent = false;
    int CurrentLevelIndex = 1;
    int GamesStat = 0; // the profile statistic "Games"
    // (score, whole seconds) for every GameOver_UpdateStats call, in order; each also counts a game.
    std::vector<std::pair<int, int>> StatsUpdates;
    int LobbyLoads = 0;
    // The skin the player's profile has equipped ("" when none is known).
    std::string ActiveSkin;

    // The player's profile; the name and the inventory are read only when the root manager exists.
    std::string PlayerName;                        // the profile's nickname
    std::shared_ptr<Corvant::ItemStore> Inventory; // the player's items; none when unknown
    bool bLobbyMode = false;                       // a lobby game mode exists
    int ProfileSaves = 0;                          // profile saves requested through Grant

    static RootManagerSeam& Of(Engine::World& World);
    // The current world's; there must be one.
    static RootManagerSeam& Current();
    // The root game manager exists in the current world (false without a current world).
    static bool RootPresent();

    void GameOver_UpdateStats(int Score, int Seconds);
    // Loads the scene "Lobby" (logged when no such scene is registered).
    void LoadLobby();
    // Adds the item to the inventory (an instant change) and saves the profile; false, with
    // nothing changed, without an inventory or when the store refuses the item.
    bool Grant(const Corvant::Item& Reward);

    // One light vibration (the root manager's positive haptic); nothing without a root manager.
    static void PlayHapticPositive() {}
    // The profile's start-length coefficient; none without a root manager.
    static std::optional<float> InitialSizeCoef() { return std::nullopt; }
};

} // namespace Nemora
