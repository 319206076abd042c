#pragma once
// The profile's statistics: whole numbers by statistic key ("Kills", "TotalPlayTime", "BestScore",
// "BestTime", "Games"), kept in the order the keys were first set. Saved inside the profile record as
// {"Data":{"Kills":0,...}} ({"Data":null} while there is no map).
//
// Contract: an empty key reads 0 and changes nothing; a key not present reads 0; Update creates the
// map when missing, adds an absent key with Delta in either mode, and saturates at the 32-bit limits.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/Utils/OrderedMap.h"

namespace Nemora
{

class Stats
{
  public:
    std::optional<Corvant::OrderedMap<int>> Data;

    int Get(const std::string& UID) const;
    // Stores Delta (bSet) or the old value plus Delta, and answers the stored value.
    int Update(const std::string& UID, int Delta, bool bSet);
};

void ToJson(nlohmann::ordered_json& j, const Stats& value);
bool FromJson(const nlohmann::ordered_json& j, Stats& out, std::string& error);

} // namespace Nemora
