#pragma once
// The player's inventory: soft currency, power-ups and owned cosmetics in an item store, saved whole
// (scrambled, under "Inventory") in the store's own form. Two handler lists pass the store's changes
// on by type: resources to EventOnResChange, power-ups to EventOnPowerUpChanged (subscribers extend
// and shrink them directly).
//
// Contract: BeginPlay subscribes the fan-out to the store; Dispose (and destruction) unsubscribes.
// Add is a grant: it stores the item (a "LootBox" is never stored) and then saves the whole profile
// through the root game manager; a negative amount is refused with an error line and nothing is
// stored or saved. Paying and every other change do not save. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Event.h"
#include "framework/General/Items/Item.h"
#include "framework/General/Items/ItemStore.h"
#include "framework/General/Items/ItemWithPrice.h"

namespace Nemora
{

class Inventory
{
  public:
    static constexpr const char* SaveKey = "Inventory";

    std::shared_ptr<Corvant::ItemStore> AllItems;
    Engine::Event<Corvant::Item&, int, bool> EventOnResChange;
    Engine::Event<Corvant::Item&, int, bool> EventOnPowerUpChanged;

    Inventory() = default;
    explicit Inventory(std::shared_ptr<Corvant::ItemStore> Store) : AllItems(std::move(Store)) {}
    ~Inventory();
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    // The store saved under "Inventory" in a new inventory; none when nothing is saved or it cannot
    // be read (an unreadable one is kept aside under "Inventory_unreadable", see Persistence).
    static std::shared_ptr<Inventory> Load();
    // Skin "1", face "1", 250 "SOFT" and one each of "SpeedUp", "CameraFOVInc", "PickupRadiusInc",
    // "Invulnerability" and "FreezeAll", in that order, each added as an instant change.
    static std::shared_ptr<Inventory> New();

    void BeginPlay();
    void Save() const;
    void Dispose();

    void Add(const Corvant::Item& Item, bool bInstant);
    // Each item in order, one save each.
    void Add(const std::vector<Corvant::Item>& Items, bool bInstant);
    // Grants skin "1" and answers false when the store owns no skin (none with an amount of at least
    // 1); true otherwise.
    bool Validate();

    // At least the item's Amount of its type and identifier; false for an absent or empty identifier.
    bool HasItem(const Corvant::Item& ItemToCheck) const;
    bool HasItem(const std::string& UID, std::int32_t Amount, const std::string& Type) const;
    // Takes the cost off as an instant change, keeping an item that reaches 0; does not save.
    // Remained: the shortfall on failure, the new stored amount on success.
    bool PayItem(const Corvant::Item& ItemToPay, Corvant::Item& Remained);
    // Pays the cost, then (on success) adds the item; answers the payment's result.
    bool BuyItem(const Corvant::ItemWithPrice& Item, Corvant::Item& Remained, bool bInstant);
    // The stored items of a type (changing them changes the stock without an event); none without
    // a store or such a type.
    Corvant::ItemStore::UIDMap* GetByType(const std::string& Type);
    Corvant::Item* GetUserItem(const Corvant::Item& Proto);
    Corvant::Item* GetUserItem(const std::string& Type, const std::string& UID);

  private:
    void AllItems_EventOnItemChanged(Corvant::Item& Current, int Delta, bool bInstant);
    std::shared_ptr<Corvant::ItemStore> Subscribed;
};

} // namespace Nemora
