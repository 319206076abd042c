/*
 * Progress enters through UpdateProgress, which checks the task's state, and goes on to
 * IdleStateProgress, which changes the shared task and raises the event. The subscription hook is
 * called with true at the start and false at the end.
 */
#include "framework/General/Tasks/ATaskImplementation.h"

#include "engine/Core/Log.h"
#include "framework/General/Tasks/ATaskMaster.h"

namespace Corvant
{

void ATaskImplementation::BeginPlay(ATaskMaster* Master)
{
    MyMaster = Engine::Ref<ATaskMaster>(Master);
    ToggleSubscrptionToEvents(true);
}

void ATaskImplementation::EndPlay()
{
    ToggleSubscrptionToEvents(false);
}

void ATaskImplementation::UpdateProgress(int Delta)
{
    // A DISABLED or REWARD_CLAIMED task drops the delta silently.
    if (!CurrentTaskState)
        return;
    const FTask::EState state = CurrentTaskState->State;
    if (state == FTask::EState::NEW || state == FTask::EState::IDLE || state == FTask::EState::COMPLETE)
        IdleStateProgress(Delta);
}

void ATaskImplementation::ToggleSubscrptionToEvents(bool /*bSubscribe*/) {}

void ATaskImplementation::IdleStateProgress(int Delta)
{
    if (Delta < 0)
        Engine::Log::Error("Negative progress? Is it right?");
    if (!CurrentTaskState || !CurrentTaskState->Progress)
        return;
    Item& progress = *CurrentTaskState->Progress;
    progress.Amount = Item::SaturatingAdd(progress.Amount, Delta);
    // With Amount 2 of 3, a delta of 1 gives 3 and completes the task. Amount may go past the
    // target, and a later negative delta does not take COMPLETE back.
    if (progress.Amount >= progress.MaxAmount)
        CurrentTaskState->State = FTask::EState::COMPLETE;
    // Raised after the state is set, so handlers already see COMPLETE.
    EventOnTaskProgressChange.Raise(*CurrentTaskState);
}

} // namespace Corvant
