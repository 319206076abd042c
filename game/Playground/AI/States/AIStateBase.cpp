/*
 * Binds a state to its controller's blackboard and runs down the lifetime, which is stored on the
 * blackboard and not in the state.
 */
#include "game/Playground/AI/States/AIStateBase.h"

#include "game/Playground/AI/AIBlackBoard.h"
#include "game/Playground/AI/AIController.h"

namespace Nemora
{

void AIStateBase::BeginPlay(AIController* CtrToSet)
{
    Controller = CtrToSet;
    bActive = true;
    BB = CtrToSet != nullptr ? CtrToSet->BB : nullptr;
    bDone = false;
}

void AIStateBase::Tick(float DeltaTime)
{
    // A lifetime that starts at 0 or below sets no time limit.
    if (!BB || !(BB->CurrentStatelifetime > 0.0f))
        return;
    BB->CurrentStatelifetime -= DeltaTime;
    if (BB->CurrentStatelifetime < 0.0f)
        bDone = true;
}

void AIStateBase::Coroutine()
{
}

void AIStateBase::EndPlay()
{
    bActive = false;
    bDone = true;
}

} // namespace Nemora
