/*
 * Runs the popup's opening and closing as paired tweens on the background's alpha and the inner
 * part's scale. Both directions kill their targets' running tweens first, so a close during an
 * opening continues from the current values. The object itself is switched off only when the
 * closing has ended.
 */
#include "game/UI/Lobby/UIModes.h"

#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Image.h"
#include "engine/UI/UITweens.h"

namespace Nemora
{

void UIModes::Show()
{
    gameObject().SetActive(true);
    if (Engine::UI::Image* background = Background.Get())
    {
        Engine::Tweens::Kill(background);
        // Starting from zero makes the fade run its full course whatever alpha an earlier close
        // left.
        background->SetAlpha(0.0f);
        Engine::UI::UITweens::Fade(*background, BackgroundAlpha, Seconds);
    }
    if (Engine::GameObject* inner = InnerPart.Get())
    {
        Engine::Tweens::Kill(inner->transform());
        inner->transform().SetLocalScale(Engine::Vector3(0.0f));
        Engine::Tweens::Scale(inner->transform(), Engine::Vector3(1.0f), Seconds).SetEase(Engine::Ease::OutBack);
    }
}

void UIModes::Hide()
{
    if (Engine::UI::Image* background = Background.Get())
    {
        Engine::Tweens::Kill(background);
        Engine::UI::UITweens::Fade(*background, 0.0f, Seconds);
    }
    Engine::Tween shrink;
    if (Engine::GameObject* inner = InnerPart.Get())
    {
        Engine::Tweens::Kill(inner->transform());
        shrink = Engine::Tweens::Scale(inner->transform(), Engine::Vector3(0.0f), Seconds).SetEase(Engine::Ease::InBack);
    }
    // Holds a Ref instead of a bare this, because the popup may be destroyed before the callback
    // runs.
    const auto deactivate = [self = Engine::Ref<UIModes>(this)] {
        if (UIModes* modes = self.Get())
            modes->gameObject().SetActive(false);
    };
    // Without an inner part there is no shrink to wait for, so a timer of the same length gives
    // the background time to fade.
    if (shrink.IsActive())
        shrink.OnComplete(deactivate);
    else
        Engine::Tweens::DelayedCall(Seconds, deactivate).SetTarget(this);
}

} // namespace Nemora
