// Fuzz target for the general configuration file (Configs/GeneralConfig.json): any bytes read as the
// asset loader reads it (depth-limited JSON, then the record's reader).
// Properties checked on every input:
//   - a record always comes out, within its contract: BaseTime in [1, MaxBaseTime], BasePoints in
//     [1, MaxBasePoints], SizeCoeff in (0, MaxSizeCoeff], a non-empty AvailableBoosts of known boosts
//     other than "Freeze", a "Resource" PowerupPrice with an identifier and a positive Amount;
//   - a member the file states validly is taken as stated (an in-range integer, a usable boost list);
//   - every goal generated from it, for any coefficient (0, negative, the largest integers), rewards
//     one power-up of a listed boost, targets [TargetMin, TargetMax] points and lasts BaseTime.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Assets/Json.h"
#include "engine/Core/Random.h"
#include "engine/Core/World.h"
#include "fuzz/FuzzSupport.h"
#include "game/Configs/ConfigAssets.h"
#include "game/Configs/GeneralConfigSO.h"
#include "game/General/Constants/Constants.h"
#include "game/General/Task.h"

namespace
{
using Fuzz::Require;
using Nemora::GeneralConfigSO;

// The stated integer when it is an integer within [lo, hi].
std::optional<std::int64_t> StatedInt(const nlohmann::json& j, const char* member, std::int64_t lo,
                                      std::int64_t hi)
{
    if (!j.is_object() || !j.contains(member) || !j[member].is_number_integer())
        return std::nullopt;
    const std::int64_t v = j[member].is_number_unsigned() && j[member].get<std::uint64_t>() > INT64_MAX
                               ? INT64_MAX
                               : j[member].get<std::int64_t>();
    return v >= lo && v <= hi ? std::optional(v) : std::nullopt;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzz::RunWorld(); // the goals draw from the world's random source
    const std::optional<nlohmann::json> json =
        Engine::ParseJson(Fuzz::Text(data, size), Nemora::ConfigAssets::GeneralConfigFile);
    if (!json)
        return 0;
    const auto so = GeneralConfigSO::FromJson(*json, Nemora::ConfigAssets::GeneralConfigFile);
    Require(so != nullptr, "a record comes out");

    Require(so->BaseTime >= 1 && so->BaseTime <= GeneralConfigSO::MaxBaseTime, "BaseTime in range");
    Require(so->BasePoints >= 1 && so->BasePoints <= GeneralConfigSO::MaxBasePoints, "BasePoints in range");
    Require(so->SizeCoeff > 0.0f && so->SizeCoeff <= GeneralConfigSO::MaxSizeCoeff, "SizeCoeff in range");
    Require(!so->AvailableBoosts.empty(), "some boost to reward");
    for (const std::string& boost : so->AvailableBoosts)
        Require(Nemora::Constants::GetBoostImplUID(boost).has_value() &&
                    boost != Nemora::Constants::Boosts::FREEZE,
                "every reward boost is a known boost other than Freeze");
    Require(so->PowerupPrice.has_value() && so->PowerupPrice->Type == Nemora::Constants::Inv::ResType &&
                so->PowerupPrice->UID && !so->PowerupPrice->UID->empty() && so->PowerupPrice->Amount > 0,
            "the price is a resource with an identifier and a positive amount");

    if (auto v = StatedInt(*json, "BaseTime", 1, GeneralConfigSO::MaxBaseTime))
        Require(so->BaseTime == *v, "a valid BaseTime is taken");
    if (auto v = StatedInt(*json, "BasePoints", 1, GeneralConfigSO::MaxBasePoints))
        Require(so->BasePoints == *v, "a valid BasePoints is taken");
    if (json->is_object() && json->contains("AvailableBoosts") && (*json)["AvailableBoosts"].is_array())
    {
        std::vector<std::string> usable;
        for (const auto& e : (*json)["AvailableBoosts"])
            if (e.is_string() && Nemora::Constants::GetBoostImplUID(e.get<std::string>()) &&
                e.get<std::string>() != Nemora::Constants::Boosts::FREEZE)
                usable.push_back(e.get<std::string>());
        if (!usable.empty())
            Require(so->AvailableBoosts == usable, "the usable listed boosts are the rewards, in order");
    }

    Engine::Random::Source().Seed(size);
    for (const int coef : {INT_MIN, -1, 0, 1, 2, 3, 7, 1000, INT_MAX})
    {
        const auto task = so->GeneratePlaygroundBoostTask(coef);
        Require(task != nullptr, "a goal is generated");
        Require(task->Reward && task->Reward->UID &&
                    std::count(so->AvailableBoosts.begin(), so->AvailableBoosts.end(), *task->Reward->UID) >
                        0,
                "the goal rewards a listed boost");
        Require(task->Progress && task->Progress->MaxAmount >= GeneralConfigSO::TargetMin &&
                    task->Progress->MaxAmount <= GeneralConfigSO::TargetMax,
                "the goal's target is in range");
        Require(task->Time && task->Time->MaxAmount == so->BaseTime, "the goal lasts BaseTime");
    }
    return 0;
}
