/*
 * Places an amount on a list of rising thresholds and reads that list from JSON. The lookups
 * change nothing and take either an amount or a level index. Both readers fill a local record and
 * move it out only once its members have been read, so a failed read leaves the caller's object as
 * it was.
 */
#include "framework/General/Progress/ProgressConfigSO.h"

#include "framework/General/Persistence/RecordJson.h"

namespace Corvant
{

int ProgressConfigSO::GetLevel(int CurrentProgress, int& CurrentRequired, int& NextRequired) const
{
    CurrentRequired = 0;
    NextRequired = NoNextRequired;
    const int count = static_cast<int>(Levels.size());
    // With thresholds 0, 100 and 250, an amount of 120 stops at i = 2 and returns level 1, with
    // 100 and 250 as its bounds. An amount equal to a threshold has reached it.
    for (int i = 0; i < count; ++i)
    {
        const int required = Levels[static_cast<std::size_t>(i)].Required;
        if (CurrentProgress < required)
        {
            NextRequired = required;
            return i - 1;
        }
        CurrentRequired = required;
    }
    return count - 1; // -1 with no levels
}

std::optional<std::pair<int, int>> ProgressConfigSO::GetExpValesForLevel(int Level) const
{
    // The last level has no pair, since Level + 1 must exist too. The sign test can't be dropped:
    // -1 would cast to the largest size, and adding 1 would wrap it to 0 and pass the bound.
    if (Level < 0 || static_cast<std::size_t>(Level) + 1 >= Levels.size())
        return std::nullopt;
    const auto i = static_cast<std::size_t>(Level);
    return std::make_pair(Levels[i].Required, Levels[i + 1].Required);
}

std::optional<Item> ProgressConfigSO::GetReward(int LevelIndex) const
{
    if (LevelIndex < 0 || static_cast<std::size_t>(LevelIndex) >= Levels.size())
        return std::nullopt;
    return Levels[static_cast<std::size_t>(LevelIndex)].Reward;
}

bool FromJson(const nlohmann::ordered_json& j, AProgress::Level& out, std::string& error)
{
    if (!j.is_object())
    {
        error = "a level must be an object";
        return false;
    }
    AProgress::Level level;
    if (!ReadJsonMember(j, "Required", level.Required, error) ||
        !ReadJsonMember(j, "Reward", level.Reward, error))
        return false;
    out = std::move(level);
    return true;
}

bool FromJson(const nlohmann::ordered_json& j, ProgressConfigSO& out, std::string& error)
{
    if (!j.is_object())
    {
        error = "a progress configuration must be an object";
        return false;
    }
    ProgressConfigSO config;
    if (!ReadJsonMember(j, "Key", config.Key, error) ||
        !ReadJsonMember(j, "ProgressItem", config.ProgressItem, error) ||
        !ReadJsonMember(j, "Levels", config.Levels, error))
        return false;
    out = std::move(config);
    return true;
}

} // namespace Corvant
