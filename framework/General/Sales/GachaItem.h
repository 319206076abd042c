#pragma once
// One weighted entry of a reward box: the reward (Type and UID name it, Amount..MaxAmount is the
// inclusive range granted) and its relative weight. The item is held by reference, so the run-time
// boxes built from an authored box share its item records, as the roller's callers expect. In a
// run-time box the weight is the running sum of the authored weights; it is 64-bit so that a box's
// weights can never add up past the integer range.

#include <cstdint>
#include <memory>

#include "framework/General/Items/Item.h"

namespace Corvant
{

struct GachaItem
{
    std::shared_ptr<Corvant::Item> Item; // may be null
    std::int64_t Weight = 0;             // 0: never drawn by weight

    GachaItem() = default;
    GachaItem(std::shared_ptr<Corvant::Item> item, std::int64_t weight)
        : Item(std::move(item)), Weight(weight)
    {
    }
};

} // namespace Corvant
