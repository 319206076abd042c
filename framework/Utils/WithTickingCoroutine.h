#pragma once
// A base for behaviours that tick on a period: ToggleTickCoroutine(true, d) waits d seconds of
// scaled time, then calls TickRoutine every TickDeltaTimeInSec seconds (the period taken when the
// routine starts) until ToggleTickCoroutine(false, ...) stops it. Starting it while it runs logs
// "Coroutine is already running!" and keeps the running one. The routine stops with the component.

#include "engine/Core/Component.h"
#include "engine/Core/Coroutine.h"

namespace Corvant
{

class WithTickingCoroutine : public Engine::Component
{
  public:
    float InitialDelayTimeInSec = 0.0f;
    float TickDeltaTimeInSec = 1.0f;
    Engine::RoutineHandle TickCoroutineHandle;
    float TickDelta = 0.0f; // the period of the running routine
    bool bTickCoroutineIsRunning = false;

    void ToggleTickCoroutine(bool bRun, float InitialDelayInSec);

  protected:
    virtual void TickRoutine() {}

  private:
    Engine::Coroutine TickLoop(float InitialDelay);
};

} // namespace Corvant
