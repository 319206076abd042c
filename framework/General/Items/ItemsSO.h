#pragma once
// A designer-set list of items with prices, looked up by the item's identifier. OnEnable builds the
// look-up (call it after filling the list, as the asset loader does when the asset is enabled):
// OverrideItemsType, when not empty, replaces every entry's Data.Type first; of two entries with one
// identifier the first wins; entries without an identifier are not looked up. An empty list logs
// "Empty item list!".

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/General/Items/ItemWithPrice.h"

namespace Corvant
{

class ItemsSO
{
  public:
    std::vector<ItemWithPrice> WithCost;
    std::string OverrideItemsType;

    void OnEnable();
    // The first entry with this identifier; null for an empty identifier or an unknown one. Valid
    // until WithCost changes.
    const ItemWithPrice* Get(std::string_view UID) const;

  private:
    std::map<std::string, std::size_t, std::less<>> table_;
};

} // namespace Corvant
