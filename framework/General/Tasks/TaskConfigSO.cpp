/*
 * Builds playable tasks out of authored prototypes. OnEnable derives two things from AllTasks, a
 * table for look-ups and a pool for random draws, and must run before any generation. The public
 * generators pick a prototype from one or the other and pass it to GenerateNewFromProto, which
 * copies it, draws its numbers and stamps it as new. FromJson fills a local configuration, runs
 * OnEnable on it and hands it over last, so a failed read leaves the caller's object as it was.
 */
#include "framework/General/Tasks/TaskConfigSO.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "framework/General/Persistence/RecordJson.h"

namespace Corvant
{

namespace
{
// max(1, round(factor x a draw in [Min, Max))), the product in single precision rounded half to even.
int Scaled(float factor, int Min, int Max)
{
    // Ties go to the even neighbour: a factor of 1.5 with a draw of 3 gives 4.5 and so 4, while a
    // draw of 5 gives 7.5 and so 8.
    const int drawn = Engine::Random::Range(Min, Max);
    const float rounded = std::nearbyint(factor * static_cast<float>(drawn));
    // Casting a float beyond the int range is undefined, so the limit is tested first. The negated
    // comparison also sends NaN here.
    if (!(rounded < 2147483648.0f))
        return 2147483647;
    // The inner max keeps the cast in range; the outer one lifts zero and negatives to 1, so 0.1 x
    // 3 = 0.3 rounds to 0 and ends as 1.
    return std::max(1, static_cast<int>(std::max(rounded, -2147483648.0f)));
}
} // namespace

void TaskConfigSO::OnEnable()
{
    if (AllTasks.empty())
    {
        Engine::Log::Error("Tasks config is empty!");
        return;
    }
    // A repeated call starts from a fresh table and pool. With an empty AllTasks the return above
    // leaves both as they were.
    DataTable.emplace();
    AvailableTasks.clear();
    for (const FTask& proto : AllTasks)
    {
        // Prototypes without a UID share the empty key, which Get refuses, so only a random draw
        // can reach them.
        const std::string uid = proto.UID.value_or("");
        if (!DataTable->emplace(uid, proto).second)
            Engine::Log::Error("Duplicated Tasks! " + uid);
        if (proto.State != FTask::EState::DISABLED)
            AvailableTasks.push_back(proto);
    }
}

// The pointer aims into DataTable, so it must not be kept across another OnEnable, which replaces
// the table.
const FTask* TaskConfigSO::Get(const std::string& UID) const
{
    if (UID.empty() || !DataTable)
        return nullptr;
    auto it = DataTable->find(UID);
    return it != DataTable->end() ? &it->second : nullptr;
}

std::optional<FTask> TaskConfigSO::GenerateByDifficulty(FTask::EDifficulty Difficulty, int Index) const
{
    if (AvailableTasks.empty())
        return std::nullopt;
    const int drawn = Engine::Random::Range(0, static_cast<int>(AvailableTasks.size()));
    return GenerateNewFromProto(&AvailableTasks[static_cast<std::size_t>(drawn)], Difficulty, Index);
}

std::optional<FTask> TaskConfigSO::GenerateByDifficulty(const std::string& UID, FTask::EDifficulty Difficulty,
                                                        int Index) const
{
    // The table also holds DISABLED prototypes, so naming one still generates it; only the random
    // fallback leaves them out.
    if (const FTask* proto = Get(UID))
        return GenerateNewFromProto(proto, Difficulty, Index);
    return GenerateByDifficulty(Difficulty, Index);
}

std::optional<std::vector<FTask>> TaskConfigSO::GenerateNewTasks() const
{
    if (TasksDifficultiesBlueprint.empty())
    {
        Engine::Log::Error("Unable to generate new tasks!");
        return std::nullopt;
    }
    std::vector<FTask> tasks;
    // With a blueprint but an empty pool each position fails, and the result is a present, empty
    // list rather than nullopt.
    for (std::size_t i = 0; i < TasksDifficultiesBlueprint.size(); ++i)
        if (std::optional<FTask> task = GenerateByDifficulty(TasksDifficultiesBlueprint[i], static_cast<int>(i)))
            tasks.push_back(std::move(*task));
    return tasks;
}

std::vector<FTask> TaskConfigSO::GenerateForNewUser() const
{
    std::vector<FTask> tasks;
    for (std::size_t i = 0; i < FirstTasksPack.size(); ++i)
        if (std::optional<FTask> task =
                GenerateByDifficulty(FirstTasksPack[i], FTask::EDifficulty::EASY, static_cast<int>(i)))
            tasks.push_back(std::move(*task));
    return tasks;
}

std::optional<FTask> TaskConfigSO::GenerateNewFromProto(const FTask* Proto, FTask::EDifficulty Difficulty,
                                                        int Index) const
{
    if (Proto == nullptr)
    {
        Engine::Log::Error("Unable to generate task!");
        return std::nullopt;
    }
    const auto d = static_cast<std::size_t>(Difficulty);
    // A difficulty without a multiplier gets (0, 0), which Scaled turns into a target and a reward
    // of 1.
    const Engine::Vector2 m = d < DifficultyMultipliers.size() ? DifficultyMultipliers[d] : Engine::Vector2(0.0f);
    FTask task = Proto->CopyWithItems();
    // In a prototype, Amount and MaxAmount are the ends of the draw, so both draws must come
    // before the fields are overwritten. With m.x = 2 and a range of 5 to 10, a draw of 7 gives a
    // task at 0 of 14.
    const int target = Scaled(m.x, task.Progress->Amount, task.Progress->MaxAmount);
    const int reward = Scaled(m.y, task.Reward->Amount, task.Reward->MaxAmount);
    task.Progress->Amount = 0;
    task.Progress->MaxAmount = target;
    task.Reward->Amount = reward;
    task.Reward->MaxAmount = reward;
    task.State = FTask::EState::NEW;
    task.Difficulty = Difficulty;
    task.Index = Index;
    return task;
}

namespace
{
bool ReadMultiplier(const nlohmann::ordered_json& j, Engine::Vector2& out, std::string& error)
{
    if (!j.is_object())
    {
        error = "a multiplier must be an object with x and y";
        return false;
    }
    Engine::Vector2 m(0.0f);
    if (!ReadJsonMember(j, "x", m.x, error) || !ReadJsonMember(j, "y", m.y, error))
        return false;
    out = m;
    return true;
}
} // namespace

bool FromJson(const nlohmann::ordered_json& j, TaskConfigSO& out, std::string& error)
{
    if (!j.is_object())
    {
        error = "a task configuration must be an object";
        return false;
    }
    TaskConfigSO config;
    // Read as plain integers so that each can be range-checked before it becomes an EDifficulty.
    std::vector<int> blueprint;
    if (!ReadJsonMember(j, "AllTasks", config.AllTasks, error) ||
        !ReadJsonMember(j, "TasksDifficultiesBlueprint", blueprint, error) ||
        !ReadJsonMember(j, "FirstTasksPack", config.FirstTasksPack, error))
        return false;
    for (int d : blueprint)
    {
        if (d < 0 || d > static_cast<int>(FTask::EDifficulty::VERY_HARD))
        {
            error = "TasksDifficultiesBlueprint: not a difficulty: " + std::to_string(d);
            return false;
        }
        config.TasksDifficultiesBlueprint.push_back(static_cast<FTask::EDifficulty>(d));
    }
    if (auto m = j.find("DifficultyMultipliers"); m != j.end() && !m->is_null())
    {
        if (!m->is_array())
        {
            error = "DifficultyMultipliers: expected an array";
            return false;
        }
        for (const nlohmann::ordered_json& e : *m)
        {
            Engine::Vector2 v(0.0f);
            if (!ReadMultiplier(e, v, error))
            {
                error = "DifficultyMultipliers: " + error;
                return false;
            }
            config.DifficultyMultipliers.push_back(v);
        }
    }
    // An absent or null road leaves RewardRoadConfig null instead of pointing at a default
    // configuration.
    if (auto road = j.find("RewardRoadConfig"); road != j.end() && !road->is_null())
    {
        config.RewardRoadConfig = std::make_shared<ProgressConfigSO>();
        if (!ReadJsonMember(j, "RewardRoadConfig", *config.RewardRoadConfig, error))
            return false;
    }
    config.OnEnable();
    out = std::move(config);
    return true;
}

} // namespace Corvant
