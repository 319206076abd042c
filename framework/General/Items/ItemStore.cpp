/*
 * Holds items in a two-level ordered map, type first and identifier second, and reports the amount
 * changes made by Add and Remove through an event. The list and Item overloads funnel into one Add
 * and one Remove, and Has rests on Get. Lookups treat a map that does not exist yet as an empty
 * one. The JSON form mirrors the two levels and tells a missing map from an empty one.
 */
#include "framework/General/Items/ItemStore.h"

#include "framework/General/Persistence/RecordJson.h"

namespace Corvant
{
bool ItemStore::Add(const Item& ItemToAdd, bool bInstant)
{
    if (!ItemToAdd.Type || !ItemToAdd.UID)
        return false;
    if (!Data)
        Data.emplace();
    Item copy(ItemToAdd);
    Item* stored = nullptr;
    // The full amount is the right delta for an item stored for the first time; only the branch
    // for an existing item replaces it.
    std::int32_t delta = copy.Amount;
    if (UIDMap* ids = Data->Find(*copy.Type))
    {
        if (Item* existing = ids->Find(*copy.UID))
        {
            const std::int32_t before = existing->Amount;
            existing->Amount = Item::SaturatingAdd(before, copy.Amount);
            // The delta is measured after clamping, not taken from the request: with 2147483640
            // stored and 10 added, the amount becomes 2147483647 and handlers are told 7.
            delta = Item::SaturatingSub(existing->Amount, before);
            stored = existing;
        }
        else
        {
            std::string uid = *copy.UID; // before the copy is moved into the map
            stored = ids->Emplace(std::move(uid), std::move(copy)).first;
        }
    }
    else
    {
        UIDMap fresh;
        // Both texts are copied out first, because copy is moved from below and they are still
        // needed as keys.
        const std::string type = *copy.Type;
        const std::string uid = *copy.UID;
        fresh.Emplace(uid, std::move(copy));
        // The item is looked up in the map now inside Data; fresh has been moved from, so a
        // pointer obtained from it earlier could not be relied on.
        stored = Data->Emplace(type, std::move(fresh)).first->Find(uid);
    }
    EventOnItemChanged.Raise(*stored, delta, bInstant);
    return true;
}

void ItemStore::Add(const std::vector<Item>& Items, bool bInstant)
{
    for (const Item& item : Items)
        Add(item, bInstant);
}

bool ItemStore::Remove(const std::string& Type, const std::string& UID, std::int32_t Amount, Item& Remained,
                       bool bInstant, bool bRemoveIfZero)
{
    Remained = Item(Type, UID, Amount, 0);
    if (Type.empty() || UID.empty() || !Data)
        return false;
    UIDMap* ids = Data->Find(Type);
    Item* stored = ids ? ids->Find(UID) : nullptr;
    if (stored == nullptr)
        return false;
    if (stored->Amount < Amount)
    {
        // With 3 stored and 5 requested, Remained reports 2 missing and the stored 3 stays.
        Remained.Amount = Item::SaturatingSub(Amount, stored->Amount);
        return false;
    }
    const std::int32_t before = stored->Amount;
    stored->Amount = Item::SaturatingSub(before, Amount);
    // Taken before the event, so Remained shows what this removal left even if a handler then
    // changes the amount.
    Remained.Amount = stored->Amount;
    // After minus before makes a removal negative: 10 stored with 4 taken leaves 6 and reports -4.
    const std::int32_t delta = Item::SaturatingSub(stored->Amount, before);
    EventOnItemChanged.Raise(*stored, delta, bInstant);
    if (bRemoveIfZero)
    {
        // A handler may have changed or removed the item meanwhile: look it up again.
        if (UIDMap* again = Data ? Data->Find(Type) : nullptr)
        {
            Item* current = again->Find(UID);
            // Testing the amount again keeps an item that a handler topped up from 0.
            if (current != nullptr && current->Amount == 0)
            {
                again->Erase(UID);
                // The second erase destroys the map that again points to, so again must not be
                // used after it.
                if (again->Empty())
                    Data->Erase(Type);
            }
        }
    }
    return true;
}

bool ItemStore::Remove(const Item& I, Item& Remained, bool bInstant, bool bRemoveIfZero)
{
    if (!I.Type || !I.UID)
    {
        Remained = Item(I.Type, I.UID, I.Amount, 0);
        return false;
    }
    return Remove(*I.Type, *I.UID, I.Amount, Remained, bInstant, bRemoveIfZero);
}

void ItemStore::Remove(const std::vector<Item>& ItemsToRemove, std::vector<Item>& RemainedItems,
                       bool bRemoveIfZero)
{
    RemainedItems.clear();
    RemainedItems.reserve(ItemsToRemove.size());
    for (const Item& item : ItemsToRemove)
    {
        Item remained;
        // Each request sees what the earlier ones left: with 5 stored, removing 3 and then 4 of
        // the same item records 2 left over, then 2 short.
        Remove(item, remained, true, bRemoveIfZero);
        RemainedItems.push_back(std::move(remained));
    }
}

ItemStore::UIDMap* ItemStore::Get(std::string_view Type)
{
    if (Type.empty() || !Data)
        return nullptr;
    return Data->Find(Type);
}

const ItemStore::UIDMap* ItemStore::Get(std::string_view Type) const
{
    if (Type.empty() || !Data)
        return nullptr;
    return Data->Find(Type);
}

Item* ItemStore::Get(std::string_view Type, std::string_view UID)
{
    if (UID.empty())
        return nullptr;
    UIDMap* ids = Get(Type);
    return ids ? ids->Find(UID) : nullptr;
}

const Item* ItemStore::Get(std::string_view Type, std::string_view UID) const
{
    if (UID.empty())
        return nullptr;
    const UIDMap* ids = Get(Type);
    return ids ? ids->Find(UID) : nullptr;
}

Item* ItemStore::Get(const Item& I)
{
    return I.Type && I.UID ? Get(*I.Type, *I.UID) : nullptr;
}

const Item* ItemStore::Get(const Item& I) const
{
    return I.Type && I.UID ? Get(*I.Type, *I.UID) : nullptr;
}

bool ItemStore::Has(std::string_view Type, std::string_view UID, std::int32_t Amount) const
{
    const Item* stored = Get(Type, UID);
    return stored != nullptr && stored->Amount >= Amount;
}

bool ItemStore::Has(const Item& I) const
{
    return I.Type && I.UID && Has(*I.Type, *I.UID, I.Amount);
}

void ItemStore::Clear()
{
    // Data itself stays present, so a cleared store is saved as {"Data":{}} and not as null.
    if (Data)
        Data->Clear();
}

void ToJson(nlohmann::ordered_json& j, const ItemStore& value)
{
    j = nlohmann::ordered_json::object();
    if (!value.Data)
    {
        j["Data"] = nullptr;
        return;
    }
    nlohmann::ordered_json types = nlohmann::ordered_json::object();
    for (const auto& [type, ids] : *value.Data)
    {
        nlohmann::ordered_json items = nlohmann::ordered_json::object();
        for (const auto& [uid, item] : ids)
            items[uid] = RecordJson<Item>::Write(item);
        types[type] = std::move(items);
    }
    j["Data"] = std::move(types);
}

bool FromJson(const nlohmann::ordered_json& j, ItemStore& out, std::string& error)
{
    if (!j.is_object())
    {
        error = "an item store must be an object";
        return false;
    }
    ItemStore store;
    auto data = j.find("Data");
    // A missing Data member counts as null: both put out back to its state before the first add,
    // and both succeed.
    if (data == j.end() || data->is_null())
    {
        out.Data.reset();
        return true;
    }
    if (!data->is_object())
    {
        error = "Data: expected an object or null";
        return false;
    }
    // Everything is parsed into the local store first, so a failure in any type or item leaves out
    // as it was.
    store.Data.emplace();
    for (auto t = data->begin(); t != data->end(); ++t)
    {
        if (!t.value().is_object())
        {
            error = "Data." + t.key() + ": expected an object";
            return false;
        }
        ItemStore::UIDMap ids;
        for (auto u = t.value().begin(); u != t.value().end(); ++u)
        {
            Item item;
            if (!RecordJson<Item>::Read(u.value(), item, error))
            {
                // The prefix turns the message into a path: a bad item SOFT under Resource is
                // reported as "Data.Resource.SOFT: " followed by the reason.
                error = "Data." + t.key() + "." + u.key() + ": " + error;
                return false;
            }
            ids.Emplace(u.key(), std::move(item));
        }
        store.Data->Emplace(t.key(), std::move(ids));
    }
    // Moving only the map lets out keep its own event subscribers.
    out.Data = std::move(store.Data);
    return true;
}

} // namespace Corvant
