/*
 * Reads the general tuning values and creates points goals from them. FromJson puts a usable value
 * in every field, falling back to the defaults, SafeBoosts or SafePrice, and
 * GeneratePlaygroundBoostTask later draws on those fields without changing them. A config that did
 * not come through FromJson starts with no boosts, so it yields no goal until some are added.
 */
#include "game/Configs/GeneralConfigSO.h"

#include <algorithm>
#include <cstdint>

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "game/Configs/ConfigReader.h"
#include "game/General/Constants/Constants.h"
#include "game/General/Task.h"

namespace Nemora
{

const std::vector<std::string>& GeneralConfigSO::SafeBoosts()
{
    static const std::vector<std::string> boosts = {Constants::Boosts::SPEED_UP, Constants::Boosts::CAM_FOV,
                                                    Constants::Boosts::PICKUP_RADIUS};
    return boosts;
}

Corvant::Item GeneralConfigSO::SafePrice()
{
    return Corvant::Item(std::string(Constants::Inv::ResType), std::string(Constants::Inv::Soft), 100, 0);
}

std::shared_ptr<Task> GeneralConfigSO::GeneratePlaygroundBoostTask(int Coef) const
{
    if (AvailableBoosts.empty())
        return nullptr;
    const int index = Engine::Random::Range(0, static_cast<int>(AvailableBoosts.size()));
    const std::string& boost = AvailableBoosts[static_cast<std::size_t>(index)];
    if (boost.empty())
        return nullptr;
    // Both factors are widened before multiplying: 10,000,000 x 300 is 3,000,000,000, too large
    // for an int, and is then clamped to 99,999,999. At the low end, 1000 x 1 is raised to 2000. A
    // zero or negative coefficient also gives 2000.
    const std::int64_t product = static_cast<std::int64_t>(BasePoints) * static_cast<std::int64_t>(Coef);
    const auto target = static_cast<int>(std::clamp<std::int64_t>(product, TargetMin, TargetMax));

    auto task = std::make_shared<Task>();
    task->Reward = Corvant::Item(std::string(Constants::Inv::Powerup), boost, 1, 0);
    // Progress and time both start at 0, with their goal in the last argument, the item's maximum.
    task->Progress = Corvant::Item(std::string(Constants::Inv::ResType), std::string("POINTS"), 0, target);
    task->Time = Corvant::Item(std::string(Constants::Inv::ResType), std::string("TIME"), 0, BaseTime);
    return task;
}

std::shared_ptr<GeneralConfigSO> GeneralConfigSO::FromJson(const nlohmann::json& json,
                                                           const std::string& file)
{
    auto so = std::make_shared<GeneralConfigSO>();
    const ConfigReader r(json, file);
    // The numeric fields already hold their defaults, so only the boosts and the price need
    // filling here.
    if (!r.IsObject())
    {
        so->AvailableBoosts = SafeBoosts();
        so->PowerupPrice = SafePrice();
        return so;
    }

    const std::vector<std::string> listed = r.Strings("AvailableBoosts");
    // Repeats are kept, and each entry has an equal chance in the draw: a boost listed twice among
    // three entries comes up two times in three.
    for (std::size_t i = 0; i < listed.size(); ++i)
    {
        const std::string& boost = listed[i];
        const std::string member = fmt::format("AvailableBoosts[{}]", i);
        if (!Constants::GetBoostImplUID(boost))
            r.Problem(member, "\"" + boost + "\" is no boost", "nothing (left out)");
        else if (boost == Constants::Boosts::FREEZE)
            r.Problem(member, "\"Freeze\" would freeze its own owner", "nothing (left out)");
        else
            so->AvailableBoosts.push_back(boost);
    }
    if (so->AvailableBoosts.empty())
    {
        so->AvailableBoosts = SafeBoosts();
        // The list in this message is written by hand and has to match SafeBoosts.
        if (r.Has("AvailableBoosts"))
            r.Problem("AvailableBoosts", "lists no usable boost",
                      "[\"SpeedUp\", \"CameraFOVInc\", \"PickupRadiusInc\"]");
    }

    // The current value is passed as the fallback, so the defaults stay in the header alone.
    so->BaseTime = r.Int("BaseTime", so->BaseTime, 1, MaxBaseTime);
    so->BasePoints = r.Int("BasePoints", so->BasePoints, 1, MaxBasePoints);
    so->SizeCoeff = r.Float("SizeCoeff", so->SizeCoeff, 0.0f, MaxSizeCoeff, true);

    const Corvant::Item safe = SafePrice();
    const std::string safeText = fmt::format("{} {}", safe.Amount, *safe.UID);
    // Set before reading, so the safe price stands when no item can be read or the one read is
    // refused below.
    so->PowerupPrice = safe;
    if (auto price = r.Item("PowerupPrice", safeText))
    {
        if (price->Type != safe.Type || !price->UID || price->UID->empty() || price->Amount <= 0)
            r.Problem("PowerupPrice",
                      "must be a \"Resource\" item with an identifier and an Amount above 0, got " +
                          price->ToString(),
                      safeText);
        else
            so->PowerupPrice = std::move(price);
    }
    return so;
}

} // namespace Nemora
