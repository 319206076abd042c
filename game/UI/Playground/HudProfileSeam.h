#pragma once
// SEAM: what the match screen asks of the root game manager's player profile, which a later issue
// provides: the profile name, the player's inventory (the stock the boosts bar spends from and a
// reached goal's reward goes to), the profile save that follows a grant, and whether the lobby's
// game mode is running. A per-world service, so tests stand a profile in. By default there is no
// profile: no name, no inventory, no lobby. Whether the root manager exists at all is
// GameRootSeam::bPresent; the name and the inventory are read only when it does.
#include <memory>
#include <string>

namespace Engine
{
class World;
}

namespace Corvant
{
class Item;
class ItemStore;
} // namespace Corvant

namespace Nemora
{

class HudProfileSeam
{
  public:
    std::string PlayerName;                        // the profile's nickname
    std::shared_ptr<Corvant::ItemStore> Inventory; // the player's items; none when unknown
    bool bLobbyMode = false;                       // a lobby game mode exists
    int ProfileSaves = 0;                          // profile saves requested through Grant

    static HudProfileSeam& Of(Engine::World& World);
    static HudProfileSeam& Current();
    // The root game manager exists.
    static bool RootPresent();

    // Adds the item to the inventory (an instant change) and saves the profile; false, with
    // nothing changed, without an inventory or when the store refuses the item.
    bool Grant(const Corvant::Item& Reward);
};

} // namespace Nemora
