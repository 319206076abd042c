#pragma once
// The player's profile record: nickname, statistics and the equipped cosmetics. Saved (scrambled,
// under "UserData") as {"Name":...,"StatsData":{"Data":{...}},"ActiveSkin":...,"activeFace":...,
// "activeHat":...,"activeHands":...}, an absent text as null. Identifiers are the decimal identifiers
// of the cosmetic catalogues.
//
// Contract: a new profile (New) is "Player" with the five statistics at 0 and nothing equipped; the
// skin is repaired to "1" when the profile is loaded, not here. Reading treats its input as outside
// data: a member of the wrong type fails the whole record; a missing member keeps its default.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/General/Stats.h"

namespace Nemora
{

class FUser
{
  public:
    std::optional<std::string> Name;
    Nemora::Stats StatsData;
    std::optional<std::string> ActiveSkin;
    std::optional<std::string> activeFace;
    std::optional<std::string> activeHat;
    std::optional<std::string> activeHands;

    // "Player", "Kills", "TotalPlayTime", "BestScore", "BestTime" and "Games" at 0 in that order,
    // nothing equipped.
    static FUser New();
    int GetStat(const std::string& UID) const;
    // StatsData.Update; answers the new value.
    float UpdateStat(const std::string& UID, int Delta, bool bSet);
};

void ToJson(nlohmann::ordered_json& j, const FUser& value);
bool FromJson(const nlohmann::ordered_json& j, FUser& out, std::string& error);

} // namespace Nemora
