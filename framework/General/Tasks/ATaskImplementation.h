#pragma once
// The game-side logic of one daily task: it turns game events into progress on the task it drives
// (the very task of the player's set). A game derives from it, subscribes to its own events in
// ToggleSubscrptionToEvents and reports progress through UpdateProgress.
//
// Contract: BeginPlay(master) keeps the master and subscribes; EndPlay unsubscribes. Progress counts
// only while the task is NEW, IDLE or COMPLETE: it is added (a negative delta is logged "Negative
// progress? Is it right?" and added all the same), the task becomes COMPLETE once it reaches its
// target, and EventOnTaskProgressChange is raised with the task. A task without Progress counts
// nothing. Main thread only.

#include <functional>
#include <memory>

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "framework/General/Tasks/FTask.h"

namespace Corvant
{

class ATaskMaster;

class ATaskImplementation
{
  public:
    using OnTaskProgressChange = std::function<void(FTask& CurrentProgress)>;

    Engine::Event<FTask&> EventOnTaskProgressChange;
    std::shared_ptr<FTask> CurrentTaskState;
    Engine::Ref<ATaskMaster> MyMaster;

    explicit ATaskImplementation(std::shared_ptr<FTask> TaskState) : CurrentTaskState(std::move(TaskState)) {}
    virtual ~ATaskImplementation() = default;

    virtual void BeginPlay(ATaskMaster* Master);
    virtual void EndPlay();

  protected:
    virtual void UpdateProgress(int Delta);
    // Empty here: a game's implementation subscribes to its game events.
    virtual void ToggleSubscrptionToEvents(bool bSubscribe);
    void IdleStateProgress(int Delta);
};

} // namespace Corvant
