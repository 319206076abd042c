#pragma once
// One reward box as a designer authors it: its identifier (compared exactly, case-sensitive) and
// its weighted entries in authored order.

#include <string>
#include <vector>

#include "framework/General/Sales/GachaItem.h"

namespace Corvant
{

struct BoxData
{
    std::string BoxUID;
    std::vector<GachaItem> RewardsList;
};

} // namespace Corvant
