/*
 * Implements the item record's saturating arithmetic, its text form and its JSON form. The two
 * operators run both amounts through the saturating helpers, which compute in 64 bits and let one
 * clamp narrow the result. Writing and reading use the same four member names, so a name changed
 * in one has to change in the other.
 */
#include "framework/General/Items/Item.h"

#include <limits>

#include <spdlog/fmt/fmt.h>

#include "framework/General/Persistence/RecordJson.h"

namespace Corvant
{
namespace
{
std::int32_t Clamp32(std::int64_t v)
{
    if (v > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}
} // namespace

Item::Item(std::optional<std::string> TypeToSet, std::optional<std::string> UIDToSet,
           std::int32_t AmountToSet, std::int32_t MaxAmountToSet)
    : Type(std::move(TypeToSet)), UID(std::move(UIDToSet)), Amount(AmountToSet), MaxAmount(MaxAmountToSet)
{
}

std::int32_t Item::SaturatingAdd(std::int32_t a, std::int32_t b)
{
    // Widening one operand first makes the sum 64-bit, where two 32-bit values cannot overflow:
    // 2147483647 + 1 gives 2147483648, which is clamped back to 2147483647.
    return Clamp32(static_cast<std::int64_t>(a) + b);
}

std::int32_t Item::SaturatingSub(std::int32_t a, std::int32_t b)
{
    return Clamp32(static_cast<std::int64_t>(a) - b);
}

Item operator+(const Item& I1, const Item& I2)
{
    Item r(I1);
    r.Amount = Item::SaturatingAdd(I1.Amount, I2.Amount);
    r.MaxAmount = Item::SaturatingAdd(I1.MaxAmount, I2.MaxAmount);
    return r;
}

Item operator-(const Item& I1, const Item& I2)
{
    Item r(I1);
    r.Amount = Item::SaturatingSub(I1.Amount, I2.Amount);
    r.MaxAmount = Item::SaturatingSub(I1.MaxAmount, I2.MaxAmount);
    return r;
}

std::string Item::ToString() const
{
    return fmt::format("Item: {}/{} [{}/{}]", Type.value_or(""), UID.value_or(""), Amount, MaxAmount);
}

void ToJson(nlohmann::ordered_json& j, const Item& value)
{
    j = nlohmann::ordered_json::object();
    j["Type"] = RecordJson<std::optional<std::string>>::Write(value.Type);
    j["UID"] = RecordJson<std::optional<std::string>>::Write(value.UID);
    j["Amount"] = value.Amount;
    j["MaxAmount"] = value.MaxAmount;
}

bool FromJson(const nlohmann::ordered_json& j, Item& out, std::string& error)
{
    if (!j.is_object())
    {
        error = "an item must be an object";
        return false;
    }
    // Members are read into a local item, so out stays untouched when one of them fails. The ||
    // chain stops at the first failure, and later members are not read.
    Item item;
    if (!ReadJsonMember(j, "Type", item.Type, error) || !ReadJsonMember(j, "UID", item.UID, error) ||
        !ReadJsonMember(j, "Amount", item.Amount, error) ||
        !ReadJsonMember(j, "MaxAmount", item.MaxAmount, error))
        return false;
    out = std::move(item);
    return true;
}

} // namespace Corvant
