#pragma once
// What a headless run reports: one JSON object on standard output.

#include <cstdint>
#include <optional>
#include <string>

namespace NemoraApp
{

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
    std::string scene;
    std::optional<std::uint64_t> worldHash; // only with --hash

    std::string ToJson() const;
};

} // namespace NemoraApp
