/*
 * Switches an animator off during a press and back on after the release, so that it does not run
 * alongside the button's own scale animation. bIsOn gates both handlers, and TurnOn can start the
 * loop again.
 */
#include "framework/UI/GeneralHelpers/NeedClickButton.h"

#include "engine/UI/Animator.h"
#include "framework/UI/GeneralHelpers/ButtonAnimation.h"

namespace Corvant
{

void NeedClickButton::SetAnimatorEnabled(bool bEnabled)
{
    if (Engine::UI::Animator* animator = ButtonAnimator.Get())
        animator->SetEnabled(bEnabled);
}

void NeedClickButton::TurnOn()
{
    SetAnimatorEnabled(true);
    bIsOn = true;
}

void NeedClickButton::TurnOffForever()
{
    bIsOn = false;
    // A restart still waiting from an earlier release would otherwise enable the animator again,
    // as the coroutine does not check bIsOn.
    StopAllCoroutines();
    SetAnimatorEnabled(false);
}

void NeedClickButton::OnButtonDown(Engine::UI::PointerEventData& /*eventData*/)
{
    if (bIsOn)
        SetAnimatorEnabled(false);
}

void NeedClickButton::OnButtonUp(Engine::UI::PointerEventData& /*eventData*/)
{
    if (!bIsOn)
        return;
    const Corvant::ButtonAnimation* animation = ButtonAnimation.Get();
    StartCoroutine(EnableAnimatorLater(animation ? animation->releaseDurationSec : 0.0f));
}

Engine::Coroutine NeedClickButton::EnableAnimatorLater(float Seconds)
{
    co_await Engine::WaitForSeconds{Seconds};
    SetAnimatorEnabled(true);
}

} // namespace Corvant
