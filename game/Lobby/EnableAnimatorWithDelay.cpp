#include "game/Lobby/EnableAnimatorWithDelay.h"

#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Animator.h"

namespace Nemora
{

void EnableAnimatorWithDelay::Awake()
{
    MyAnimator = GetComponent<Engine::UI::Animator>();
    Engine::UI::Animator* animator = MyAnimator.Get();
    if (DelayInSeconds <= 0.0f || animator == nullptr)
        return;
    animator->SetEnabled(false);
    // A delayed call with this component as target: it runs while the object is inactive and
    // dies with the component.
    Engine::Tweens::DelayedCall(DelayInSeconds, [animator = MyAnimator] {
        if (Engine::UI::Animator* a = animator.Get())
            a->SetEnabled(true);
    }).SetTarget(this);
}

} // namespace Nemora
