#pragma once
// A plain form of a roller configuration (bundles as items, boxes as authored). Kept for data
// exchange; the roller itself reads GachaConfigSO.

#include <vector>

#include "framework/General/Items/Item.h"
#include "framework/General/Sales/BoxData.h"

namespace Corvant
{

struct GachaConfig
{
    std::vector<Item> MultiBoxes;
    std::vector<BoxData> Data;
};

} // namespace Corvant
