#pragma once
// A reward box at run time, built from an authored BoxData: its entries carry cumulative weights
// (64-bit running sums) and share the authored item records. Draws use the engine's shared random
// source, the weight roll always before the amount roll.
//
// GenerateReward: a roll in [0, TotalWeight); the first entry whose cumulative weight is above the
// roll wins and yields a new Item (its Type and UID, an Amount drawn from Amount..MaxAmount
// inclusive, MaxAmount 0). No entries: "Rewards are null!" and none. Weights summing to 0:
// "Couldn't generate reward by weight!" and a uniformly chosen entry's item as authored.
// A negative authored weight counts as 0 (logged when the box is built); an amount range whose
// maximum lies below its minimum grants the minimum.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/General/Items/Item.h"
#include "framework/General/Sales/BoxData.h"
#include "framework/General/Sales/GachaItem.h"

namespace Corvant
{

class GachaBox
{
  public:
    std::string UID;
    std::int64_t TotalWeight = 0;
    std::vector<GachaItem> InnerRewardList;

    void InitBoxWithData(const BoxData& Data);
    // Amount draws in draw order (draws that yield none are left out); empty for Amount <= 0.
    std::vector<Item> OpenBox(int Amount) const;
    std::optional<Item> GenerateReward() const;
    // One element per distinct Type/UID in order of first appearance, spanning the smallest minimum
    // and the largest maximum of its entries; none for a box without entries.
    std::optional<std::vector<Item>> GetPossibleRewards() const;
};

} // namespace Corvant
