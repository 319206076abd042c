#pragma once
// The daily tasks' master (a singleton manager): holds the player's set of tasks, renews it on the
// first start of a new UTC date, saves it (scrambled, under SaveKey) with its reward road, hands
// every open task to its game-side implementation (made by the game's factory) and passes their
// progress on as EventTaskProgress. Claiming a completed task's reward advances the reward road.
//
// Contract: main thread only. BeginPlay keeps a saved set that is valid today, else makes a new one
// (a first set for a player with nothing saved) without saving it; a set that cannot be generated is
// empty. The master saves on a replacement and a claim, and when a caller calls Save; progress made
// in between lives in memory only. Replacing a task with no prototype to draw keeps the old task.
// Failures are logged (the road's restart at warning level) and answer none or false. On
// destruction every implementation is ended and let go; nothing is saved.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Event.h"
#include "framework/General/AManager.h"
#include "framework/General/Items/Item.h"
#include "framework/General/Tasks/ATaskImplementation.h"
#include "framework/General/Tasks/FTask.h"
#include "framework/General/Tasks/FUserTasks.h"
#include "framework/General/Tasks/TaskConfigSO.h"
#include "framework/General/Tasks/TaskImplementationFactory.h"

namespace Corvant
{

class ATaskMaster : public AManager<ATaskMaster>
{
  public:
    Engine::Event<FTask&> EventTaskProgress;
    std::shared_ptr<const TaskConfigSO> AllTasks;
    std::vector<std::shared_ptr<ATaskImplementation>> ActiveTasks;
    std::optional<FUserTasks> SaveData;

  protected:
    std::shared_ptr<TaskImplementationFactory> Factory;

  public:
    virtual std::string SaveKey() const { return "TaskMasterSaveKey"; }
    virtual void BeginPlay(std::shared_ptr<TaskImplementationFactory> FactoryToSet);
    // A fresh NEW task of the old one's difficulty in its place (same Index), with its
    // implementation, saved; none without a set, a task of that Index, or a prototype to draw.
    virtual std::shared_ptr<FTask> ReplaceTask(int Index);
    // Marks a COMPLETE task REWARD_CLAIMED, advances the road by its reward and saves; answers the
    // reward for the caller to grant, or none (logged when the task is missing or not complete).
    virtual std::optional<Item> ClaimReward(int TaskIndex);
    // Raises the road's claimed reward to Index; true (and the road starts over, logged "Init new
    // reward road!") once the last level's reward is claimed. Saves nothing.
    bool ClaimRewardRoad(int Index);
    virtual void Save();

    // The set saved under the key; none when nothing is saved or it cannot be read.
    static std::optional<FUserTasks> Load(const std::string& SaveKey);

    void OnDestroy() override;

  private:
    void InitRewardRoad();
    void InitTasksImplementations();
    void InitImplementation(const std::shared_ptr<FTask>& Task);
    void EndImplementation(ATaskImplementation& Implementation);
    void Implementation_EventOnTaskProgressChange(FTask& Task);
};

} // namespace Corvant
