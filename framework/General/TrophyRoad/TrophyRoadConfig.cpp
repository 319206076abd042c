/*
 * Answers what a level pays and which progress range it spans, and reads and writes the asset as
 * JSON. The road queries it with a level number on each level change, and both bounds come from
 * the same curve.
 */
#include "framework/General/TrophyRoad/TrophyRoadConfig.h"

#include <cmath>
#include <limits>

#include "framework/General/Persistence/RecordJson.h"

namespace Corvant
{

namespace
{
int RoundHalfEven(float value)
{
    // Relies on the default rounding mode: 2.5 becomes 2 and 3.5 becomes 4.
    const float rounded = std::nearbyint(value);
    // The negated test catches NaN as well, which is then mapped to 0 rather than to the maximum.
    if (!(rounded < 2147483648.0f))
        return std::isnan(rounded) ? 0 : std::numeric_limits<int>::max();
    if (rounded <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}
} // namespace

const Item* TrophyRoadConfig::GetRewardForLevel(int InLevelIndex) const
{
    // The level is the index itself, so a road climbing from level 0 first asks for element 1.
    if (!Rewards || InLevelIndex < 0 || static_cast<std::size_t>(InLevelIndex) >= Rewards->size())
        return nullptr;
    return &(*Rewards)[static_cast<std::size_t>(InLevelIndex)];
}

glm::ivec2 TrophyRoadConfig::GetLevelBounds(int InLevel) const
{
    const float level = static_cast<float>(InLevel);
    // With A = 10, B = 0 and C = 0, level 3 spans 90 to 160.
    return {RoundHalfEven(Requirements.Value(level)), RoundHalfEven(Requirements.Value(level + 1.0f))};
}

glm::ivec3 TrophyRoadConfig::GetLevelBoundsVec3(int InLevel) const
{
    const glm::ivec2 bounds = GetLevelBounds(InLevel);
    return {bounds.x, bounds.x, bounds.y};
}

void ToJson(nlohmann::ordered_json& j, const TrophyRoadConfig& value)
{
    j = nlohmann::ordered_json::object();
    j["SaveKey"] = value.SaveKey;
    j["Rewards"] = RecordJson<std::optional<std::vector<Item>>>::Write(value.Rewards);
    j["Requirements"] = RecordJson<QuadraticFunction>::Write(value.Requirements);
}

bool FromJson(const nlohmann::ordered_json& j, TrophyRoadConfig& out, std::string& error)
{
    if (!j.is_object())
    {
        error = "a trophy road configuration must be an object";
        return false;
    }
    TrophyRoadConfig config;
    if (!ReadJsonMember(j, "SaveKey", config.SaveKey, error) || !ReadJsonMember(j, "Rewards", config.Rewards, error) ||
        !ReadJsonMember(j, "Requirements", config.Requirements, error))
        return false;
    out = std::move(config);
    return true;
}

} // namespace Corvant
