#pragma once
// A plain form of a roller configuration (bundles as items, boxes as authored). Kept for data
// exchange; the roller itself reads GachaConfigSO.

#include <vector>

#include "General/Items/Item.h"
#include "General/Sales/BoxData.h"

namespace Corvant
{

struct GachaConfig
{
    std::vector<Item> MultiBoxes;
    std::vector<BoxData> Data;
};

} // namespace Corvant
