#pragma once
// An attention loop on a button: while on, pressing the button stops its animator and releasing it
// starts the animator again once the button's release animation has had its time (scaled).
// TurnOffForever stops the loop for good.

#include "engine/Core/Component.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Object.h"

namespace Engine::UI
{
class Animator;
struct PointerEventData;
} // namespace Engine::UI

namespace Corvant
{

class ButtonAnimation;

class NeedClickButton : public Engine::Component
{
  public:
    Engine::Ref<Engine::UI::Animator> ButtonAnimator;
    Engine::Ref<Corvant::ButtonAnimation> ButtonAnimation;
    bool bIsOn = true;

    void TurnOn();
    void TurnOffForever();
    // Bound to the button's pointer down and up.
    void OnButtonDown(Engine::UI::PointerEventData& eventData);
    void OnButtonUp(Engine::UI::PointerEventData& eventData);

  private:
    Engine::Coroutine EnableAnimatorLater(float Seconds);
    void SetAnimatorEnabled(bool bEnabled);
};

} // namespace Corvant
