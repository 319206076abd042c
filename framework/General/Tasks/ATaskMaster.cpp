/*
 * Start-up runs in a fixed order: load or generate the set, attach the reward road to it, then
 * start one implementation for each open task. The FTask records are shared between the set and
 * the implementations, so progress made by an implementation shows up in the set at once and is
 * what Save writes. Progress events pass from an implementation through the master to
 * EventTaskProgress. Replacing a task swaps both its record and its implementation.
 */
#include "framework/General/Tasks/ATaskMaster.h"

#include <spdlog/fmt/fmt.h>

#include "engine/Core/Log.h"
#include "framework/General/Persistence/Persistence.h"
#include "framework/General/Progress/AProgress.h"
#include "framework/General/Progress/ProgressConfigSO.h"
#include "framework/Utils/DateTime.h"

namespace Corvant
{

void ATaskMaster::BeginPlay(std::shared_ptr<TaskImplementationFactory> FactoryToSet)
{
    Factory = std::move(FactoryToSet);
    SaveData = Load(SaveKey());
    // One reading of the clock serves both the validity test and the Created stamp, so the two
    // cannot fall on different dates.
    const DateTime now = DateTime::UtcNow(GetWorld());
    if (!SaveData || !SaveData->Valid(now))
    {
        // Three cases: no configuration leaves the list empty, an outdated or invalid saved set
        // leads to a normal new one, and a player with nothing saved gets the first-user set.
        std::vector<FTask> tasks;
        if (!AllTasks)
            Engine::Log::Error("[ERROR] The task master has no task configuration: the set is empty",
                               gameObject().Name());
        else if (SaveData)
            tasks = AllTasks->GenerateNewTasks().value_or(std::vector<FTask>());
        else
            tasks = AllTasks->GenerateForNewUser();
        FUserTasks fresh;
        fresh.Data.emplace();
        for (FTask& task : tasks)
            fresh.Data->push_back(std::make_shared<FTask>(std::move(task)));
        fresh.Created = now;
        SaveData = std::move(fresh);
    }
    // The road is stored inside SaveData, so this must follow the choice of set above; it comes
    // before the implementations so that the road exists when they start.
    InitRewardRoad();
    InitTasksImplementations();
}

void ATaskMaster::InitRewardRoad()
{
    if (!SaveData)
    {
        Engine::Log::Error("Unablt to init Reward Road for tasks!", gameObject().Name());
        return;
    }
    auto road = std::make_shared<AProgress>();
    road->Config = AllTasks ? AllTasks->RewardRoadConfig : nullptr;
    road->Init(0);
    road->Load();
    const int levels = road->Config ? static_cast<int>(road->Config->Levels.size()) : 0;
    // ClaimedReward is the index of the last claimed level, with -1 for none. With 5 levels, 4 + 1
    // == 5 means that the whole road was claimed before the save, so it starts over here.
    if (road->ClaimedReward + 1 == levels)
    {
        road->Init(0);
        road->ClaimedReward = -1;
    }
    SaveData->RewardRoad = std::move(road);
}

void ATaskMaster::InitTasksImplementations()
{
    // Ends what an earlier BeginPlay started, so that old implementations do not keep reporting
    // beside the new ones.
    for (const std::shared_ptr<ATaskImplementation>& implementation : ActiveTasks)
        EndImplementation(*implementation);
    ActiveTasks.clear();
    if (!SaveData || !SaveData->Data)
        return;
    // A copy: an implementation's start may report progress, whose handlers may change the set.
    const std::vector<std::shared_ptr<FTask>> tasks = *SaveData->Data;
    for (const std::shared_ptr<FTask>& task : tasks)
        InitImplementation(task);
}

void ATaskMaster::InitImplementation(const std::shared_ptr<FTask>& Task)
{
    // Only open tasks get an implementation; one loaded as COMPLETE or REWARD_CLAIMED has none in
    // ActiveTasks.
    if (!Task || (Task->State != FTask::EState::NEW && Task->State != FTask::EState::IDLE) || !Factory)
        return;
    std::shared_ptr<ATaskImplementation> implementation = Factory->GetImplementation(Task);
    if (!implementation)
        return;
    ActiveTasks.push_back(implementation);
    implementation->BeginPlay(this);
    implementation->EventOnTaskProgressChange.Add(this, &ATaskMaster::Implementation_EventOnTaskProgressChange);
}

// Undoes InitImplementation's start and handler; taking the implementation out of ActiveTasks is
// left to the caller.
void ATaskMaster::EndImplementation(ATaskImplementation& Implementation)
{
    Implementation.EndPlay();
    Implementation.EventOnTaskProgressChange.Remove(this, &ATaskMaster::Implementation_EventOnTaskProgressChange);
}

void ATaskMaster::Implementation_EventOnTaskProgressChange(FTask& Task)
{
    EventTaskProgress.Raise(Task);
}

std::shared_ptr<FTask> ATaskMaster::ReplaceTask(int Index)
{
    if (!SaveData)
        return nullptr;
    // Held by its own pointer, so the old task can still be named in the log lines after the set
    // has let it go.
    const std::shared_ptr<FTask> old = SaveData->Get(Index);
    if (!old)
        return nullptr;
    // Drawn before anything is taken down, so that a failed draw can leave the set and the
    // implementation as they were.
    std::optional<FTask> drawn = AllTasks ? AllTasks->GenerateByDifficulty(old->Difficulty, Index) : std::nullopt;
    if (!drawn)
    {
        // With nothing to draw the old task, and its implementation, stay as they are.
        Engine::Log::Error(fmt::format("[ERROR] No task to draw in place of {}: it stays", old->ToString()),
                           gameObject().Name());
        return nullptr;
    }
    bool bEnded = false;
    for (auto it = ActiveTasks.begin(); it != ActiveTasks.end(); ++it)
        if ((*it)->CurrentTaskState && (*it)->CurrentTaskState->Index == Index)
        {
            // This copy keeps the implementation alive once erase has dropped the list's pointer.
            // The loop stops right after, because the erase has invalidated the iterator.
            const std::shared_ptr<ATaskImplementation> ended = *it;
            ActiveTasks.erase(it);
            EndImplementation(*ended);
            bEnded = true;
            break;
        }
    // Also reached for a task that had no implementation, such as one already complete at loading;
    // the replacement goes on regardless.
    if (!bEnded)
        Engine::Log::Error(fmt::format("Unable to remove task implementatino for: {}", old->ToString()));
    auto task = std::make_shared<FTask>(std::move(*drawn));
    if (!SaveData->ReplaceTask(Index, task))
        Engine::Log::Error(fmt::format("Uanble to replace task! {}", old->ToString()));
    InitImplementation(task);
    Save();
    return task;
}

std::optional<Item> ATaskMaster::ClaimReward(int TaskIndex)
{
    if (!SaveData)
        return std::nullopt;
    const std::shared_ptr<FTask> task = SaveData->Get(TaskIndex);
    if (!task)
    {
        Engine::Log::Error(fmt::format("Unable to claim reward on task Index: {}", TaskIndex));
        return std::nullopt;
    }
    if (task->State != FTask::EState::COMPLETE)
    {
        Engine::Log::Error(fmt::format("Unable to get reward! Wrong state: {}", ToString(task->State)));
        return std::nullopt;
    }
    // Set before the road and the save, so a second claim of the same task fails the state check
    // above and the saved set records the claim.
    task->State = FTask::EState::REWARD_CLAIMED;
    // The road advances by the reward's Amount, whatever its type: a reward of 10 reports 10, a
    // task without a reward reports 0.
    if (SaveData->RewardRoad)
        SaveData->RewardRoad->ReportProgress(task->Reward ? task->Reward->Amount : 0);
    Save();
    return task->Reward;
}

bool ATaskMaster::ClaimRewardRoad(int Index)
{
    if (!SaveData || !SaveData->RewardRoad)
        return false;
    AProgress& road = *SaveData->RewardRoad;
    road.ClaimReward(Index);
    const int levels = road.Config ? static_cast<int>(road.Config->Levels.size()) : 0;
    // False covers both a refused call and a claim below the last level. With 3 levels, only a
    // ClaimedReward of 2 passes.
    if (road.ClaimedReward + 1 != levels)
        return false;
    Engine::Log::Warning("Init new reward road!");
    road.Init(0);
    road.ClaimedReward = -1;
    return true;
}

void ATaskMaster::Save()
{
    if (!SaveData)
        return;
    // The set and the road are saved by separate calls. The road that counts after a restart is
    // the one InitRewardRoad loads, not the copy inside the set's record.
    Persistence::SaveEncrypted(GetWorld(), SaveKey(), *SaveData);
    if (SaveData->RewardRoad)
        SaveData->RewardRoad->Save();
}

std::optional<FUserTasks> ATaskMaster::Load(const std::string& SaveKey)
{
    return Persistence::GetEncryptedKeepingUnreadable<FUserTasks>(SaveKey);
}

void ATaskMaster::OnDestroy()
{
    for (const std::shared_ptr<ATaskImplementation>& implementation : ActiveTasks)
        EndImplementation(*implementation);
    ActiveTasks.clear();
    // The base class's teardown comes last, after the implementations have been ended and their
    // handlers removed.
    AManager<ATaskMaster>::OnDestroy();
}

} // namespace Corvant
