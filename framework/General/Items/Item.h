#pragma once
// The one record for anything a player can own, earn, pay, count or bound: a reward, a price, a
// stock of power-ups, a currency balance, a points goal and its time limit, a level interval.
// Type and UID may be absent (a new Item has neither); the saved form writes them as null.
// Amount arithmetic saturates at the 32-bit limits instead of wrapping.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Corvant
{

class Item
{
  public:
    std::optional<std::string> Type; // "Resource", "Powerup", "Skin", "Face", "Hat", "Hands", "LootBox"
    std::optional<std::string> UID;  // identifier within the type, e.g. "SOFT", "SpeedUp", "1"
    std::int32_t Amount = 0;         // quantity, or the current value of a counter or range
    std::int32_t MaxAmount = 0;      // upper bound, target or capacity; 0 where the use has none

    Item() = default;
    Item(std::optional<std::string> TypeToSet, std::optional<std::string> UIDToSet, std::int32_t AmountToSet,
         std::int32_t MaxAmountToSet = 0);

    // A copy of I1 whose Amount and MaxAmount are I1's plus (minus) I2's, saturated; Type and UID
    // come from I1 and are not compared with I2's.
    friend Item operator+(const Item& I1, const Item& I2);
    friend Item operator-(const Item& I1, const Item& I2);

    // "Item: {Type}/{UID} [{Amount}/{MaxAmount}]"; an absent text shows as nothing.
    std::string ToString() const;

    bool operator==(const Item&) const = default;

    // 32-bit arithmetic that clamps at the limits instead of wrapping.
    static std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b);
    static std::int32_t SaturatingSub(std::int32_t a, std::int32_t b);
};

// Saved form: {"Type":...,"UID":...,"Amount":...,"MaxAmount":...}, absent texts as null.
void ToJson(nlohmann::ordered_json& j, const Item& value);
bool FromJson(const nlohmann::ordered_json& j, Item& out, std::string& error);

} // namespace Corvant
