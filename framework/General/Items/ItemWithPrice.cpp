/*
 * Pairs an item with an optional price, leaving the saturating arithmetic and the text form to
 * Item.
 */
#include "framework/General/Items/ItemWithPrice.h"

namespace Corvant
{

ItemWithPrice::ItemWithPrice(std::optional<std::string> TypeToSet, std::optional<std::string> UIDToSet,
                             std::int32_t AmountToSet)
    : Data(std::move(TypeToSet), std::move(UIDToSet), AmountToSet, 0)
{
}

ItemWithPrice operator+(const ItemWithPrice& I1, const ItemWithPrice& I2)
{
    ItemWithPrice r(I1);
    // Only Data is replaced: 5 items priced 10 plus 3 items priced 6 give 8 items still priced 10.
    r.Data = I1.Data + I2.Data;
    return r;
}

ItemWithPrice operator-(const ItemWithPrice& I1, const ItemWithPrice& I2)
{
    ItemWithPrice r(I1);
    r.Data = I1.Data - I2.Data;
    return r;
}

std::string ItemWithPrice::ToString() const
{
    return Data.ToString();
}

} // namespace Corvant
