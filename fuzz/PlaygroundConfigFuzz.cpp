// Fuzz target for the arena configuration file (Configs/PlaygroundConfig.json): any bytes read as the
// asset loader reads it (depth-limited JSON, then the record's reader).
// Properties checked on every input:
//   - a record always comes out, within its contract: a non-empty background list without empty
//     names, InitialWormLength in [0, MaxInitialWormLength], WormCount in [1, MaxWormCount], both
//     score ranges with 0 <= x <= y <= MaxScore, the chance in [0, 100], a square arena with a side
//     in [MinArenaSide, MaxArenaSide];
//   - a member the file states validly is taken as stated (the integers, the ranges, a square arena);
//   - the growth curves answer inside their getters' ranges at every score, the extremes included.

#include <climits>
#include <cstdint>
#include <optional>

#include "engine/Assets/Json.h"
#include "fuzz/FuzzSupport.h"
#include "game/Configs/ConfigAssets.h"
#include "game/Configs/PlaygroundConfigSO.h"
#include "game/Configs/WormPointsSO.h"

namespace
{
using Fuzz::Require;
using Nemora::PlaygroundConfigSO;
using Nemora::WormPointsSO;

const nlohmann::json* Member(const nlohmann::json& j, const char* name)
{
    if (!j.is_object())
        return nullptr;
    const auto it = j.find(name);
    return it == j.end() ? nullptr : &*it;
}

// The stated integer when it is one within [lo, hi].
std::optional<int> StatedInt(const nlohmann::json& j, const char* name, int lo, int hi)
{
    const nlohmann::json* m = Member(j, name);
    if (!m || !m->is_number_integer() || (m->is_number_unsigned() && m->get<std::uint64_t>() > INT_MAX))
        return std::nullopt;
    const std::int64_t v = m->get<std::int64_t>();
    return v >= lo && v <= hi ? std::optional(static_cast<int>(v)) : std::nullopt;
}

// The stated [x, y] when both are integers within [lo, hi] with x <= y.
std::optional<glm::ivec2> StatedRange(const nlohmann::json& j, const char* name, int lo, int hi)
{
    const nlohmann::json* m = Member(j, name);
    if (!m || !m->is_array() || m->size() != 2)
        return std::nullopt;
    nlohmann::json pair = nlohmann::json::object({{"x", (*m)[0]}, {"y", (*m)[1]}});
    const auto x = StatedInt(pair, "x", lo, hi), y = StatedInt(pair, "y", lo, hi);
    if (!x || !y || *x > *y)
        return std::nullopt;
    return glm::ivec2(*x, *y);
}

void CheckRange(glm::ivec2 r, const char* what)
{
    Require(r.x >= 0 && r.x <= r.y && r.y <= PlaygroundConfigSO::MaxScore, what);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<nlohmann::json> json =
        Engine::ParseJson(Fuzz::Text(data, size), Nemora::ConfigAssets::PlaygroundConfigFile);
    if (!json)
        return 0;
    const auto so = PlaygroundConfigSO::FromJson(*json, Nemora::ConfigAssets::PlaygroundConfigFile);
    Require(so != nullptr, "a record comes out");

    Require(!so->AvailableBGs.empty(), "some background");
    for (const std::string& bg : so->AvailableBGs)
        Require(!bg.empty(), "no background is an empty name");
    Require(so->InitialWormLength >= 0 && so->InitialWormLength <= PlaygroundConfigSO::MaxInitialWormLength,
            "InitialWormLength in range");
    Require(so->WormCount >= 1 && so->WormCount <= PlaygroundConfigSO::MaxWormCount, "WormCount in range");
    CheckRange(so->InitialRoomScoreRange, "InitialRoomScoreRange in range");
    CheckRange(so->NewAIRespawnScoreRange, "NewAIRespawnScoreRange in range");
    Require(so->NewAINearThePlayerScoreChance >= 0 && so->NewAINearThePlayerScoreChance <= 100,
            "the chance is a percentage");
    Require(so->ArenaSize.x == so->ArenaSize.y, "the arena is a square");
    Require(so->ArenaSize.x >= PlaygroundConfigSO::MinArenaSide &&
                so->ArenaSize.x <= PlaygroundConfigSO::MaxArenaSide,
            "the arena's side is in range");

    if (auto v = StatedInt(*json, "InitialWormLength", 0, PlaygroundConfigSO::MaxInitialWormLength))
        Require(so->InitialWormLength == *v, "a valid InitialWormLength is taken");
    if (auto v = StatedInt(*json, "WormCount", 1, PlaygroundConfigSO::MaxWormCount))
        Require(so->WormCount == *v, "a valid WormCount is taken");
    if (auto v = StatedInt(*json, "NewAINearThePlayerScoreChance", 0, 100))
        Require(so->NewAINearThePlayerScoreChance == *v, "a valid chance is taken");
    if (auto v = StatedRange(*json, "InitialRoomScoreRange", 0, PlaygroundConfigSO::MaxScore))
        Require(so->InitialRoomScoreRange == *v, "a valid InitialRoomScoreRange is taken");
    if (auto v = StatedRange(*json, "NewAIRespawnScoreRange", 0, PlaygroundConfigSO::MaxScore))
        Require(so->NewAIRespawnScoreRange == *v, "a valid NewAIRespawnScoreRange is taken");
    if (const nlohmann::json* m = Member(*json, "ArenaSize");
        m && m->is_array() && m->size() == 2 && (*m)[0].is_number() && (*m)[0] == (*m)[1])
    {
        const double side = (*m)[0].get<double>();
        if (side >= PlaygroundConfigSO::MinArenaSide && side <= PlaygroundConfigSO::MaxArenaSide)
            Require(so->ArenaSize.x == static_cast<float>(side), "a valid square arena is taken");
    }

    Require(so->WormPointsConfig != nullptr, "growth curves are there");
    const WormPointsSO& curves = *so->WormPointsConfig;
    for (const int points :
         {INT_MIN, -1000, -1, 0, 1, 999, 1000, 1001, 4999, 20000, 77777, 100000, 10'000'000, INT_MAX})
    {
        const int length = curves.GetLength(points);
        Require(length >= 0 && length <= WormPointsSO::MaxLength, "the length is in range");
        const float scale = curves.GetScale(points);
        Require(scale >= WormPointsSO::MinScale && scale <= WormPointsSO::MaxScale, "the scale is in range");
        const float turn = curves.GetRotationSpeed(points);
        Require(turn >= WormPointsSO::MinRotationSpeed && turn <= WormPointsSO::MaxRotationSpeed,
                "the turning rate is in range");
        const float fov = curves.GetCamFOV(points);
        Require(fov >= WormPointsSO::MinCamFOV && fov <= WormPointsSO::MaxCamFOV,
                "the camera aim is in range");
    }
    return 0;
}
