/*
 * Builds a fresh player profile and converts profiles to and from JSON. Statistics are kept in the
 * nested record, to which the two statistic methods pass straight through. The key names written
 * by ToJson must match those read by FromJson, letter case included, or a saved value would come
 * back as its default.
 */
#include "game/General/FUser.h"

#include "framework/General/Persistence/RecordJson.h"
#include "game/General/Constants/Constants.h"

namespace Nemora
{

FUser FUser::New()
{
    FUser user;
    user.Name = "Player";
    for (const char* stat : {Constants::UserStatsUIDs::Kills, Constants::UserStatsUIDs::TotalPlayTime,
                             Constants::UserStatsUIDs::BestScore, Constants::UserStatsUIDs::BestTime,
                             Constants::UserStatsUIDs::Games})
        user.StatsData.Update(stat, 0, true);
    return user;
}

int FUser::GetStat(const std::string& UID) const
{
    return StatsData.Get(UID);
}

float FUser::UpdateStat(const std::string& UID, int Delta, bool bSet)
{
    // A float holds whole numbers exactly only up to 16777216, so a stored 16777217 is answered as
    // 16777216; GetStat gives the exact integer.
    return static_cast<float>(StatsData.Update(UID, Delta, bSet));
}

void ToJson(nlohmann::ordered_json& j, const FUser& value)
{
    using Corvant::RecordJson;
    using Text = std::optional<std::string>;
    j = nlohmann::ordered_json::object();
    j["Name"] = RecordJson<Text>::Write(value.Name);
    j["StatsData"] = RecordJson<Stats>::Write(value.StatsData);
    j["ActiveSkin"] = RecordJson<Text>::Write(value.ActiveSkin);
    j["activeFace"] = RecordJson<Text>::Write(value.activeFace);
    j["activeHat"] = RecordJson<Text>::Write(value.activeHat);
    j["activeHands"] = RecordJson<Text>::Write(value.activeHands);
}

bool FromJson(const nlohmann::ordered_json& j, FUser& out, std::string& error)
{
    if (!j.is_object())
    {
        error = "a profile must be an object";
        return false;
    }
    // Filled apart from out, so a failure at any member leaves the caller's profile as it was.
    FUser user;
    auto stats = j.find("StatsData");
    // A null StatsData counts as missing; the statistics then stay default-constructed, without
    // the zero entries New adds.
    if (stats != j.end() && !stats->is_null() &&
        !Corvant::ReadJsonMember(j, "StatsData", user.StatsData, error))
        return false;
    if (!Corvant::ReadJsonMember(j, "Name", user.Name, error) ||
        !Corvant::ReadJsonMember(j, "ActiveSkin", user.ActiveSkin, error) ||
        !Corvant::ReadJsonMember(j, "activeFace", user.activeFace, error) ||
        !Corvant::ReadJsonMember(j, "activeHat", user.activeHat, error) ||
        !Corvant::ReadJsonMember(j, "activeHands", user.activeHands, error))
        return false;
    out = std::move(user);
    return true;
}

} // namespace Nemora
