#pragma once
// General tuning: the points goals (reward boosts, time per goal, points per goal reached), the
// daily gift's bigger start and the hot-deal price. Read once from the general configuration file.
//
// Contract: BaseTime in [1, MaxBaseTime], BasePoints in [1, MaxBasePoints], SizeCoeff in
// (0, MaxSizeCoeff], every AvailableBoosts entry a boost identifier other than "Freeze" (which
// would freeze its own owner), PowerupPrice a "Resource" item with a positive Amount. A file value
// that breaks this is logged and replaced by the default below; a missing or empty boost list gets
// SafeBoosts, a missing or bad price SafePrice().

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/General/Items/Item.h"

namespace Nemora
{

class Task;

class GeneralConfigSO
{
  public:
    static constexpr int MaxBaseTime = 3600;
    static constexpr int MaxBasePoints = 10'000'000;
    static constexpr float MaxSizeCoeff = 10.0f;
    static constexpr int TargetMin = 2000;
    static constexpr int TargetMax = 99'999'999;
    static const std::vector<std::string>& SafeBoosts();
    static Corvant::Item SafePrice();

    std::vector<std::string> AvailableBoosts;
    int BaseTime = 30;
    int BasePoints = 1000;
    float SizeCoeff = 2.0f;
    std::optional<Corvant::Item> PowerupPrice;

    // A new goal for the coefficient (the goals reached so far): a reward drawn uniformly from
    // AvailableBoosts, a target of BasePoints x Coef clamped to [TargetMin, TargetMax] (computed in
    // 64 bits, so no coefficient wraps it negative), BaseTime seconds. Null when there is no boost to
    // draw or the drawn one is empty.
    std::shared_ptr<Task> GeneratePlaygroundBoostTask(int Coef) const;

    static std::shared_ptr<GeneralConfigSO> FromJson(const nlohmann::json& json, const std::string& file);
};

} // namespace Nemora
