#pragma once
// What a headless run reports: one JSON object on standard output.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace NemoraApp
{

// What the player's profile held, when the run had a root game manager: at the start, what the
// store held at the end (what the next run starts from), what the run spent from the stock, and the
// look the player's worm wore at the end.
struct ProfileFigures
{
    std::int64_t gamesAtStart = 0;
    std::int64_t powerupsAtStart = 0; // the stock's power-ups, all kinds together
    std::int64_t gamesSaved = 0;
    std::int64_t bestScoreSaved = 0;
    std::int64_t playTimeSaved = 0;
    std::int64_t powerupsSaved = 0;
    std::int64_t boostsSpent = 0;
    std::string playerLook; // "skin/face/hat/hands" as worn, "-" for a part not worn
};

struct RunSummary
{
    std::uint64_t frames = 0;
    double simSeconds = 0.0;
    double wallSeconds = 0.0;
    std::int64_t worms = 0;
    std::int64_t deaths = 0;
    std::int64_t playerDeaths = 0;
    std::int64_t respawns = 0;
    std::int64_t pickupsEaten = 0;
    std::int64_t goalsReached = 0;
    std::int64_t goalsFailed = 0;
    std::int64_t maxSegments = 0;
    std::int64_t aiPickupsEaten = 0;
    std::int64_t aiBoostsUsed = 0;
    std::int64_t playerMaxSegments = 0;
    std::int64_t maxFoodAlive = 0;
    std::uint64_t errorsLogged = 0;
    std::string scene;                      // the scene the run ended in
    std::vector<std::string> scenes;        // the scenes it passed through, in order (each load once)
    std::optional<ProfileFigures> profile;  // only with a root game manager
    std::optional<std::uint64_t> worldHash; // only with --hash

    std::string ToJson() const;
};

} // namespace NemoraApp
