#pragma once
// The stat bag: named real-number and text statistics, each map absent until its first value is
// set, kept in the order the names were first set. Saved as {"FloatData":{...} or null,
// "StringData":{...} or null}.
//
// Contract: an empty identifier reads 0 (or the empty text) and stores nothing; a missing map or
// name reads the same.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/Utils/OrderedMap.h"

namespace Corvant
{

class FStats
{
  public:
    std::optional<OrderedMap<float>> FloatData;
    std::optional<OrderedMap<std::string>> StringData;

    float GetFloat(const std::string& UID) const;
    std::string GetString(const std::string& UID) const;
    // Stores the value (replacing or joining the entry) and answers it; 0 / "" for an empty UID. A
    // real that is not finite is logged and not stored (the stored value is answered).
    float SetFloatStat(const std::string& UID, float NewValue);
    std::string SetStringStat(const std::string& UID, const std::string& NewValue);
    // SetFloatStat(UID, GetFloat(UID) + Delta).
    float DeltaStat(const std::string& UID, float Delta);

    // {"SomeNumber": 123} and {"DateTime_Created": the current UTC date-time as ISO 8601 text}.
    static FStats New();
};

void ToJson(nlohmann::ordered_json& j, const FStats& value);
bool FromJson(const nlohmann::ordered_json& j, FStats& out, std::string& error);

} // namespace Corvant
