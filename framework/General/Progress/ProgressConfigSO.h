#pragma once
// The ladder of a progression, authored as a configuration asset: the save-key prefix, the item
// that names what is counted, and the levels (level 0 first, Required expected to rise; not
// validated: the level search stops at the first threshold above the amount).

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/General/Items/Item.h"
#include "framework/General/Progress/AProgress.h"

namespace Corvant
{

class ProgressConfigSO
{
  public:
    // Stands for the missing next threshold above the last level.
    static constexpr int NoNextRequired = 999999999;

    std::string Key;
    Item ProgressItem;
    std::vector<AProgress::Level> Levels;

    // The level an amount reaches (-1 below the first level or with no levels), with the thresholds
    // of that level and of the next one (0 and NoNextRequired where there is none).
    int GetLevel(int CurrentProgress, int& CurrentRequired, int& NextRequired) const;
    // (Required of Level, Required of Level + 1); none when Level < 0 or Level + 1 is past the end.
    std::optional<std::pair<int, int>> GetExpValesForLevel(int Level) const;
    // The level's reward; none outside the list or when it has none.
    std::optional<Item> GetReward(int LevelIndex) const;
};

// Authored form: {"Key":"...","ProgressItem":<item>,"Levels":[{"Required":n,"Reward":<item> or null}]},
// every member optional; false with the reason on a member of the wrong type.
bool FromJson(const nlohmann::ordered_json& j, ProgressConfigSO& out, std::string& error);
bool FromJson(const nlohmann::ordered_json& j, AProgress::Level& out, std::string& error);

} // namespace Corvant
