/*
 * Builds an identifier index over the price list and answers lookups from it, so OnEnable has to
 * run again after the list changes.
 */
#include "framework/General/Items/ItemsSO.h"

#include "engine/Core/Log.h"

namespace Corvant
{

void ItemsSO::OnEnable()
{
    table_.clear();
    if (WithCost.empty())
    {
        Engine::Log::Error("Empty item list!");
        return;
    }
    for (std::size_t i = 0; i < WithCost.size(); ++i)
    {
        ItemWithPrice& entry = WithCost[i];
        if (!OverrideItemsType.empty())
            entry.Data.Type = OverrideItemsType;
        if (entry.Data.UID)
            table_.emplace(*entry.Data.UID, i); // keeps the first entry of an identifier
    }
}

const ItemWithPrice* ItemsSO::Get(std::string_view UID) const
{
    if (UID.empty())
        return nullptr;
    auto it = table_.find(UID);
    // The index holds positions, so if the list has shrunk since OnEnable, a stale position yields
    // null instead of a read past the end.
    if (it == table_.end() || it->second >= WithCost.size())
        return nullptr;
    return &WithCost[it->second];
}

} // namespace Corvant
