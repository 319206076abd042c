/*
 * Supplies the task's copy, validity test, names and JSON form. Writing and reading use the same
 * member names, with state and difficulty as plain numbers, and reading works on a separate task
 * so that a refusal leaves the caller's object as it was.
 */
#include "framework/General/Tasks/FTask.h"

#include "framework/General/Persistence/RecordJson.h"

namespace Corvant
{

// Code that works on the copy can dereference both items without testing for them; this task
// itself is not changed.
FTask FTask::CopyWithItems() const
{
    FTask copy = *this;
    copy.Progress = Progress.value_or(Item());
    copy.Reward = Reward.value_or(Item());
    return copy;
}

// FUserTasks::Valid asks this of each task, so a single task without a UID or Progress makes the
// whole saved set invalid.
bool FTask::Valid() const
{
    return UID && !UID->empty() && Progress.has_value();
}

std::string FTask::ToString() const
{
    // The namespace is spelled out because the member ToString hides the free functions of that
    // name inside the class.
    return "Task " + std::to_string(Index) + " " + UID.value_or("") + " [" + Corvant::ToString(State) + "]";
}

const char* ToString(FTask::EState State)
{
    switch (State)
    {
    case FTask::EState::DISABLED:
        return "DISABLED";
    case FTask::EState::NEW:
        return "NEW";
    case FTask::EState::IDLE:
        return "IDLE";
    case FTask::EState::COMPLETE:
        return "COMPLETE";
    case FTask::EState::REWARD_CLAIMED:
        return "REWARD_CLAIMED";
    }
    // Reached when a number outside the listed values was cast to the enum.
    return "?";
}

const char* ToString(FTask::EDifficulty Difficulty)
{
    switch (Difficulty)
    {
    case FTask::EDifficulty::EASY:
        return "EASY";
    case FTask::EDifficulty::MEDIUM:
        return "MEDIUM";
    case FTask::EDifficulty::HARD:
        return "HARD";
    case FTask::EDifficulty::VERY_HARD:
        return "VERY_HARD";
    }
    return "?";
}

void ToJson(nlohmann::ordered_json& j, const FTask& value)
{
    j = nlohmann::ordered_json::object();
    j["Index"] = value.Index;
    j["UID"] = RecordJson<std::optional<std::string>>::Write(value.UID);
    j["ImplUID"] = RecordJson<std::optional<std::string>>::Write(value.ImplUID);
    // The number itself is the saved form, so renumbering the enum would change the meaning of
    // sets already saved.
    j["State"] = static_cast<int>(value.State);
    j["Difficulty"] = static_cast<int>(value.Difficulty);
    j["Progress"] = RecordJson<std::optional<Item>>::Write(value.Progress);
    j["Reward"] = RecordJson<std::optional<Item>>::Write(value.Reward);
}

bool FromJson(const nlohmann::ordered_json& j, FTask& out, std::string& error)
{
    if (!j.is_object())
    {
        error = "a task must be an object";
        return false;
    }
    FTask task;
    // The chain stops at the first failure, whose reason is left in error. The enum arguments name
    // the highest value accepted: REWARD_CLAIMED lets a State up to 4 through, so a value added
    // after it needs this bound moved.
    if (!ReadJsonMember(j, "Index", task.Index, error) || !ReadJsonMember(j, "UID", task.UID, error) ||
        !ReadJsonMember(j, "ImplUID", task.ImplUID, error) ||
        !ReadJsonEnum(j, "State", FTask::EState::REWARD_CLAIMED, task.State, error) ||
        !ReadJsonEnum(j, "Difficulty", FTask::EDifficulty::VERY_HARD, task.Difficulty, error) ||
        !ReadJsonMember(j, "Progress", task.Progress, error) || !ReadJsonMember(j, "Reward", task.Reward, error))
        return false;
    out = std::move(task);
    return true;
}

} // namespace Corvant
