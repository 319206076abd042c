/*
 * Wraps a shared item store with granting, paying and buying, and passes the store's change events
 * on by item type. Changes made through the store come back through AllItems_EventOnItemChanged,
 * but only between BeginPlay and Dispose. Grants end in a save of the whole profile, while
 * payments leave saving to the caller.
 */
#include "game/General/Inventory.h"

#include "engine/Core/Log.h"
#include "framework/General/Constants.h"
#include "framework/General/Persistence/Persistence.h"
#include "game/General/Constants/Constants.h"
#include "game/General/NGame.h"

namespace Nemora
{

Inventory::~Inventory()
{
    // The store is shared and may outlive this object, so its handler, which is bound to this, has
    // to be removed first.
    Dispose();
}

std::shared_ptr<Inventory> Inventory::Load()
{
    std::optional<Corvant::ItemStore> store =
        Corvant::Persistence::GetEncryptedKeepingUnreadable<Corvant::ItemStore>(SaveKey);
    if (!store)
        return nullptr;
    return std::make_shared<Inventory>(std::make_shared<Corvant::ItemStore>(std::move(*store)));
}

std::shared_ptr<Inventory> Inventory::New()
{
    // Filled directly rather than through Inventory::Add, so creating the starting stock does not
    // trigger a profile save. No inventory is subscribed yet, so these additions reach neither of
    // its handler lists.
    auto store = std::make_shared<Corvant::ItemStore>();
    using Constants = Nemora::Constants;
    const Corvant::Item starting[] = {
        {Constants::Inv::Skin, Constants::Default::DefaultSkin, 1, 0},
        {Constants::Inv::Face, Constants::Default::DefaultFace, 1, 0},
        {Constants::Inv::ResType, Constants::Inv::Soft, 250, 0},
        {Constants::Inv::Powerup, Constants::Boosts::SPEED_UP, 1, 0},
        {Constants::Inv::Powerup, Constants::Boosts::CAM_FOV, 1, 0},
        {Constants::Inv::Powerup, Constants::Boosts::PICKUP_RADIUS, 1, 0},
        {Constants::Inv::Powerup, Constants::Boosts::INVULNERABILITY, 1, 0},
        {Constants::Inv::Powerup, Constants::Boosts::FREEZE_ALL, 1, 0},
    };
    for (const Corvant::Item& item : starting)
        store->Add(item, true);
    return std::make_shared<Inventory>(std::move(store));
}

void Inventory::BeginPlay()
{
    // A repeated call does nothing, so a store change is not passed on twice.
    if (Subscribed || !AllItems)
        return;
    // Kept apart from AllItems so that Dispose unsubscribes from this very store even if AllItems
    // has since been pointed at another.
    Subscribed = AllItems;
    Subscribed->EventOnItemChanged.Add(this, &Inventory::AllItems_EventOnItemChanged);
}

void Inventory::Dispose()
{
    if (Subscribed)
        Subscribed->EventOnItemChanged.Remove(this, &Inventory::AllItems_EventOnItemChanged);
    Subscribed.reset();
}

void Inventory::Save() const
{
    if (AllItems)
        Corvant::Persistence::SaveEncrypted(SaveKey, *AllItems);
}

void Inventory::Add(const Corvant::Item& Item, bool bInstant)
{
    if (Item.Amount < 0)
    {
        Engine::Log::Error("[ERROR] A grant of a negative amount is refused: " + Item.ToString());
        return;
    }
    // A loot box skips the store but still reaches the save below, as does a grant made without a
    // store.
    if (Item.Type != Corvant::Constants::ItemTypes::LootBox && AllItems)
        AllItems->Add(Item, bInstant);
    NGame::Save();
}

void Inventory::Add(const std::vector<Corvant::Item>& Items, bool bInstant)
{
    for (const Corvant::Item& item : Items)
        Add(item, bInstant);
}

bool Inventory::Validate()
{
    // A skin map that is empty, or holds only used-up skins, owns no skin either.
    if (const Corvant::ItemStore::UIDMap* skins = GetByType(Constants::Inv::Skin))
        for (const auto& [uid, skin] : *skins)
            if (skin.Amount >= 1)
                return true;
    // This goes through Add, so the repair also saves the profile.
    Add(Corvant::Item(Constants::Inv::Skin, Constants::Default::DefaultSkin, 1, 0), true);
    return false;
}

bool Inventory::HasItem(const Corvant::Item& ItemToCheck) const
{
    if (!ItemToCheck.UID || ItemToCheck.UID->empty() || !AllItems)
        return false;
    return AllItems->Has(ItemToCheck);
}

bool Inventory::HasItem(const std::string& UID, std::int32_t Amount, const std::string& Type) const
{
    return AllItems && AllItems->Has(Type, UID, Amount);
}

bool Inventory::PayItem(const Corvant::Item& ItemToPay, Corvant::Item& Remained)
{
    if (!AllItems)
    {
        // With no store nothing can be paid, so the shortfall is the whole cost: a price of 100
        // leaves 100 in Remained.
        Remained = Corvant::Item(ItemToPay.Type, ItemToPay.UID, ItemToPay.Amount, 0);
        return false;
    }
    return AllItems->Remove(ItemToPay, Remained, true, false);
}

bool Inventory::BuyItem(const Corvant::ItemWithPrice& Item, Corvant::Item& Remained, bool bInstant)
{
    // An item without a cost is refused, not given away, and Remained is reset to a default item.
    if (!Item.Cost)
    {
        Remained = Corvant::Item();
        return false;
    }
    // The payment comes first, so a failed one grants nothing. PayItem does not save; the save in
    // Add comes after both changes.
    const bool bPaid = PayItem(*Item.Cost, Remained);
    if (bPaid)
        Add(Item.Data, bInstant);
    return bPaid;
}

Corvant::ItemStore::UIDMap* Inventory::GetByType(const std::string& Type)
{
    return AllItems ? AllItems->Get(Type) : nullptr;
}

Corvant::Item* Inventory::GetUserItem(const Corvant::Item& Proto)
{
    return AllItems ? AllItems->Get(Proto) : nullptr;
}

Corvant::Item* Inventory::GetUserItem(const std::string& Type, const std::string& UID)
{
    return AllItems ? AllItems->Get(Type, UID) : nullptr;
}

void Inventory::AllItems_EventOnItemChanged(Corvant::Item& Current, int Delta, bool bInstant)
{
    // Other types, such as skins and hats, raise neither event.
    if (Current.Type == Constants::Inv::ResType)
        EventOnResChange.Raise(Current, Delta, bInstant);
    else if (Current.Type == Constants::Inv::Powerup)
        EventOnPowerUpChanged.Raise(Current, Delta, bInstant);
}

} // namespace Nemora
