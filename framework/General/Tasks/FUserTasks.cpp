/*
 * Lookup and replacement go by a task's Index, not its place in the list, and both step over null
 * entries. Valid decides whether a loaded set may still be used today. The JSON form writes the
 * reward road along with the tasks, but reading restores only Data and Created; the task master
 * attaches a road afterwards.
 */
#include "framework/General/Tasks/FUserTasks.h"

#include "framework/General/Persistence/RecordJson.h"

namespace Corvant
{

// The first task with that Index wins. The caller shares the record, so changes made through the
// pointer change the set.
std::shared_ptr<FTask> FUserTasks::Get(int Index) const
{
    if (!Data)
        return nullptr;
    for (const std::shared_ptr<FTask>& task : *Data)
        if (task && task->Index == Index)
            return task;
    return nullptr;
}

bool FUserTasks::ReplaceTask(int Index, std::shared_ptr<FTask> NewTask)
{
    if (!Data)
        return false;
    for (std::shared_ptr<FTask>& task : *Data)
        if (task && task->Index == Index)
        {
            // The new task's own Index is not checked against the old one, so the caller must have
            // given it the same number to keep it findable.
            task = std::move(NewTask);
            return true;
        }
    return false;
}

bool FUserTasks::Valid(const DateTime& Today) const
{
    // Whole days are compared, not hours: a set created at 23:59 on day 100 is invalid a minute
    // later, on day 101. A Created date later than Today still passes.
    if (!Data || Data->empty() || Created.IsZero() || Created.DayNumber() < Today.DayNumber())
        return false;
    for (const std::shared_ptr<FTask>& task : *Data)
        if (!task || !task->Valid())
            return false;
    return true;
}

void ToJson(nlohmann::ordered_json& j, const FUserTasks& value)
{
    j = nlohmann::ordered_json::object();
    if (value.Data)
    {
        nlohmann::ordered_json tasks = nlohmann::ordered_json::array();
        // A null entry is written as null, not skipped, so the list keeps its length and order.
        for (const std::shared_ptr<FTask>& task : *value.Data)
            tasks.push_back(task ? RecordJson<FTask>::Write(*task) : nlohmann::ordered_json(nullptr));
        j["Data"] = std::move(tasks);
    }
    else
        j["Data"] = nullptr;
    j["Created"] = RecordJson<DateTime>::Write(value.Created);
    if (value.RewardRoad)
        ToJson(j["RewardRoad"], *value.RewardRoad);
    else
        j["RewardRoad"] = nullptr;
}

bool FromJson(const nlohmann::ordered_json& j, FUserTasks& out, std::string& error)
{
    if (!j.is_object())
    {
        error = "a task set must be an object";
        return false;
    }
    FUserTasks set;
    // The outer optional tells an absent list from an empty one; the inner one lets a null entry
    // through.
    std::optional<std::vector<std::optional<FTask>>> tasks;
    if (!ReadJsonMember(j, "Data", tasks, error) || !ReadJsonMember(j, "Created", set.Created, error))
        return false;
    if (tasks)
    {
        set.Data.emplace();
        // Null entries stay null in the set, which Valid then rejects as a whole.
        for (std::optional<FTask>& task : *tasks)
            set.Data->push_back(task ? std::make_shared<FTask>(std::move(*task)) : nullptr);
    }
    out = std::move(set);
    return true;
}

} // namespace Corvant
