/*
 * Edits one collider's sorted ignore list and refreshes its compact copy in few_, which lookups
 * read first.
 */
#include "engine/Physics/TriggerIgnoreLists.h"

namespace Engine
{

bool TriggerIgnoreLists::Set(ColliderId id, ColliderId other, bool on)
{
    std::vector<ColliderId>& list = lists_[id];
    const auto at = std::lower_bound(list.begin(), list.end(), other);
    const bool present = at != list.end() && *at == other;
    if (present == on)
        return false;
    if (on)
        list.insert(at, other);
    else
        list.erase(at);
    Few& few = few_[id];
    // The count stops at 4, which marks a list too long for the copy; few.ids may then hold
    // outdated ids.
    few.count = static_cast<std::uint32_t>(std::min<std::size_t>(list.size(), Few::Capacity + 1));
    if (list.size() <= Few::Capacity)
        std::copy(list.begin(), list.end(), few.ids);
    return true;
}

void TriggerIgnoreLists::Clear(ColliderId id)
{
    lists_[id].clear();
    few_[id] = {};
}

} // namespace Engine
