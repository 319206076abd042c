/*
 * Runs a virtual callback periodically in a coroutine, with a handle that guards against a second
 * start and a flag that the loop checks before each tick.
 */
#include "framework/Utils/WithTickingCoroutine.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"

namespace Corvant
{

void WithTickingCoroutine::ToggleTickCoroutine(bool bRun, float InitialDelayInSec)
{
    InitialDelayTimeInSec = InitialDelayInSec;
    if (bRun)
    {
        if (TickCoroutineHandle.IsRunning())
        {
            Engine::Log::Error("Coroutine is already running!", gameObject().Name());
            return;
        }
        // The period and the flag are set before the start because TickLoop reads them; later
        // changes to TickDeltaTimeInSec wait for the next start.
        TickDelta = TickDeltaTimeInSec;
        bTickCoroutineIsRunning = true;
        TickCoroutineHandle = StartCoroutine(TickLoop(InitialDelayTimeInSec));
        return;
    }
    if (TickCoroutineHandle.IsRunning())
    {
        bTickCoroutineIsRunning = false;
        TickCoroutineHandle.Stop();
    }
}

Engine::Coroutine WithTickingCoroutine::TickLoop(float InitialDelay)
{
    co_await Engine::WaitForSeconds{InitialDelay};
    while (bTickCoroutineIsRunning)
    {
        TickRoutine();
        co_await Engine::WaitForSeconds{TickDelta};
    }
    // Reached when the flag is cleared without Stop; dropping the handle marks the routine as
    // finished.
    TickCoroutineHandle = Engine::RoutineHandle();
}

} // namespace Corvant
