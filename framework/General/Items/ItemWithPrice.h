#pragma once
// An item with what it costs: Data is what is sold or granted, Cost (absent = no price) what it
// costs. Copies are deep.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/General/Items/Item.h"

namespace Corvant
{

class ItemWithPrice
{
  public:
    Item Data;
    std::optional<Item> Cost;

    ItemWithPrice() = default;
    // Data = (Type, UID, Amount, 0), no cost.
    ItemWithPrice(std::optional<std::string> TypeToSet, std::optional<std::string> UIDToSet,
                  std::int32_t AmountToSet);

    // A copy of I1 whose Data.Amount and Data.MaxAmount change by I2.Data's (saturated); the cost
    // stays I1's.
    friend ItemWithPrice operator+(const ItemWithPrice& I1, const ItemWithPrice& I2);
    friend ItemWithPrice operator-(const ItemWithPrice& I1, const ItemWithPrice& I2);

    // The Item text form of Data.
    std::string ToString() const;

    bool operator==(const ItemWithPrice&) const = default;
};

} // namespace Corvant
