#pragma once
// A sale offer record: its contents, the store product it is sold as, its cost and its timing and
// targeting figures. A plain record; nothing here has behaviour.

#include <string>
#include <vector>

#include "framework/General/Items/Item.h"

namespace Corvant
{

struct FSaleData
{
    std::string UID;
    std::vector<Item> SalesContent;
    std::string SKU; // a store product identifier
    Item Cost;
    double Duration = 0.0;
    int Priority = 0;
    int Profit = 0;
    int MinCombats = 0;
    int MaxCombats = 0;
};

} // namespace Corvant
