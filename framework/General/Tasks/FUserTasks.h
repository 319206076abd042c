#pragma once
// The player's saved set of daily tasks: the tasks (shared with the implementations that drive
// them; an absent element stands for a place without a task), when the set was generated (UTC; the
// zero date-time when unset) and the reward road advanced by claimed tasks.
//
// Saved form: {"Data":[<task> or null, ...] or null,"Created":"<ISO 8601>","RewardRoad":<road> or
// null}, the road written as AProgress writes its state; reading ignores "RewardRoad" (the road is
// restored from its own keys).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/General/Progress/AProgress.h"
#include "framework/General/Tasks/FTask.h"
#include "framework/Utils/DateTime.h"

namespace Corvant
{

class FUserTasks
{
  public:
    std::optional<std::vector<std::shared_ptr<FTask>>> Data;
    DateTime Created;
    std::shared_ptr<AProgress> RewardRoad;

    // The first task whose Index is that number; none without data or a match.
    std::shared_ptr<FTask> Get(int Index) const;
    // Puts NewTask at the list position of the first task whose Index is that number; false when
    // there is none.
    bool ReplaceTask(int Index, std::shared_ptr<FTask> NewTask);
    // Data present and not empty, Created set and not on a UTC date before Today's, and every task
    // present with an identifier and a Progress.
    bool Valid(const DateTime& Today) const;
};

void ToJson(nlohmann::ordered_json& j, const FUserTasks& value);
bool FromJson(const nlohmann::ordered_json& j, FUserTasks& out, std::string& error);

} // namespace Corvant
