/*
 * Binds a named call once in the constructor, schedules it on activation and cancels it on
 * deactivation, so that a call left over from one activation cannot end the next one early.
 */
#include "framework/Utils/DisableAfterPlay.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/ParticleSystem.h"
#include "framework/ObjectPool/PoolExtensionMethods.h"

namespace Corvant
{

DisableAfterPlay::DisableAfterPlay()
{
    RegisterInvoke(DisableCall, [this] { DisableMe(); });
}

void DisableAfterPlay::OnEnable()
{
    if (const Engine::UI::ParticleSystem* ps = PS.Get())
        Invoke(DisableCall, ps->Main().duration + Delay);
}

void DisableAfterPlay::OnDisable()
{
    CancelInvoke(DisableCall);
}

void DisableAfterPlay::DisableMe()
{
    if (bDestroy)
        PoolExtensionMethods::PoolDestroy(&gameObject());
    else
        gameObject().SetActive(false);
}

} // namespace Corvant
