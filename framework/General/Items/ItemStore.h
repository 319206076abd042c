#pragma once
// Items by type and identifier, with a change event. The player's inventory is one of these, saved
// whole as {"Data":{type:{uid:{item}}}} ({"Data":null} before the first add), types and
// identifiers in the order they were first added.
//
// Contract: main thread only; nothing here logs or throws. An item with an absent Type or UID is
// refused (false, no change, no event). Amounts saturate at the 32-bit limits. EventOnItemChanged is
// raised synchronously inside Add and Remove with the stored item itself (a reference that stays
// valid while other keys are added), the signed change actually applied, and the caller's bInstant.
// Items returned by Get are the stored objects: changing them changes the store without an event.
// Copying a store copies its items, not its subscribers.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Event.h"
#include "framework/General/Items/Item.h"
#include "framework/Utils/OrderedMap.h"

namespace Corvant
{

class ItemStore
{
  public:
    using UIDMap = OrderedMap<Item>;
    using TypeMap = OrderedMap<UIDMap>;
    // The handler type of EventOnItemChanged: the stored item after the change, the change of its
    // amount, and the flag passed through from the caller.
    using OnItemChanged = std::function<void(Item& Current, int Delta, bool bInstant)>;

    std::optional<TypeMap> Data; // none until the first add
    Engine::Event<Item&, int, bool> EventOnItemChanged;

    ItemStore() = default;
    ItemStore(const ItemStore& other) : Data(other.Data) {}
    ItemStore& operator=(const ItemStore& other)
    {
        Data = other.Data;
        return *this;
    }
    ItemStore(ItemStore&&) noexcept = default;
    ItemStore& operator=(ItemStore&&) noexcept = default;

    // Adds a copy of the item: its Amount goes onto the stored item of the same type and identifier
    // (whose MaxAmount stays), or the copy is stored. No sign check: a negative amount lowers the
    // stored one, and an amount of 0 still raises the event. False (nothing happens) when the type or
    // identifier is absent.
    bool Add(const Item& ItemToAdd, bool bInstant = false);
    // Adds each item in order.
    void Add(const std::vector<Item>& Items, bool bInstant = false);

    // Takes Amount off the stored item. Remained starts as (Type, UID, Amount, 0). False when a text
    // is empty, the store is empty or the item is absent (Remained keeps the requested amount), or
    // when the stored amount is below Amount (Remained holds the shortfall; nothing changes, no
    // event). On success Remained holds what is left, the event is raised, and with bRemoveIfZero an
    // amount of exactly 0 removes the identifier (and its type when that empties it) after the event.
    bool Remove(const std::string& Type, const std::string& UID, std::int32_t Amount, Item& Remained,
                bool bInstant = false, bool bRemoveIfZero = false);
    // The same with the item's Type, UID and Amount; false when its Type or UID is absent.
    bool Remove(const Item& I, Item& Remained, bool bInstant = false, bool bRemoveIfZero = false);
    // Removes each item in order with bInstant true; a failure neither stops the loop nor undoes
    // earlier removals. RemainedItems gets one entry per item, in order.
    void Remove(const std::vector<Item>& ItemsToRemove, std::vector<Item>& RemainedItems,
                bool bRemoveIfZero = false);

    // The identifier map of a type; null for an empty text, an empty store or an absent type.
    UIDMap* Get(std::string_view Type);
    const UIDMap* Get(std::string_view Type) const;
    // The stored item; null when a text is empty, the store is empty or the item is absent.
    Item* Get(std::string_view Type, std::string_view UID);
    const Item* Get(std::string_view Type, std::string_view UID) const;
    Item* Get(const Item& I);
    const Item* Get(const Item& I) const;

    // True when both texts are non-empty, the item is stored and its Amount is at least Amount.
    bool Has(std::string_view Type, std::string_view UID, std::int32_t Amount) const;
    bool Has(const Item& I) const;

    // Empties the map (when there is one) without raising the event.
    void Clear();
};

void ToJson(nlohmann::ordered_json& j, const ItemStore& value);
bool FromJson(const nlohmann::ordered_json& j, ItemStore& out, std::string& error);

} // namespace Corvant
