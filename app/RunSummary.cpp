/*
 * Turns the figures of a finished run into one JSON object; the optional profile and hash groups
 * are left out entirely when unset, not written as null.
 */
#include "app/RunSummary.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace NemoraApp
{

std::string RunSummary::ToJson() const
{
    // The ordered variant keeps insertion order, so the keys print in the order they are assigned
    // below.
    nlohmann::ordered_json j;
    j["frames"] = frames;
    j["sim_seconds"] = simSeconds;
    j["wall_seconds"] = wallSeconds;
    j["worms"] = worms;
    j["deaths"] = deaths;
    j["player_deaths"] = playerDeaths;
    j["respawns"] = respawns;
    j["pickups_eaten"] = pickupsEaten;
    j["goals_reached"] = goalsReached;
    j["goals_failed"] = goalsFailed;
    j["max_segments"] = maxSegments;
    j["ai_pickups_eaten"] = aiPickupsEaten;
    j["ai_boosts_used"] = aiBoostsUsed;
    j["player_max_segments"] = playerMaxSegments;
    j["max_food_alive"] = maxFoodAlive;
    j["errors_logged"] = errorsLogged;
    j["scene"] = scene;
    j["scenes"] = scenes;
    if (profile)
    {
        j["profile_games_start"] = profile->gamesAtStart;
        j["profile_powerups_start"] = profile->powerupsAtStart;
        j["profile_games_saved"] = profile->gamesSaved;
        j["profile_best_score_saved"] = profile->bestScoreSaved;
        j["profile_play_time_saved"] = profile->playTimeSaved;
        j["profile_powerups_saved"] = profile->powerupsSaved;
        j["boosts_spent"] = profile->boostsSpent;
        j["player_look"] = profile->playerLook;
    }
    if (worldHash)
    {
        // Sixteen hex digits plus the terminating zero. A hash of 255 becomes "00000000000000ff";
        // as text it survives JSON readers that hold numbers as doubles, exact only up to 2^53.
        char buf[17];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(*worldHash));
        j["world_hash"] = buf;
    }
    // Without an indent argument dump writes everything on a single line.
    return j.dump();
}

} // namespace NemoraApp
