/*
 * Sequences a popup's show and close as tweens on two separate parts, the background image and the
 * scalable content. One tween or timer per sequence carries the finish: the content punch or the
 * named invoke for a show, the background fade or a delayed call for a close. Close may be held
 * back by bCloseDeferred, which OnShowFinish checks once the show state is cleared. FinishCloseNow
 * stops the animations and takes the same finish path.
 */
#include "framework/UI/Panels/PopupPanel.h"

#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UITweens.h"
#include "framework/ObjectPool/PoolExtensionMethods.h"

namespace Corvant
{

PopupPanel::PopupPanel()
{
    // Invoke in OnShowStart finds the hook by this name, so the two strings must match.
    RegisterInvoke("OnShowFinish", [this] { OnShowFinish(); });
}

void PopupPanel::Start()
{
    if (Engine::UI::Button* button = CloseButton.Get())
        closeToken_ = button->EventOnClick.Add([this] { Close(); });
}

void PopupPanel::OnDestroy()
{
    if (Engine::UI::Button* button = CloseButton.Get(); button && closeToken_)
        button->EventOnClick.Remove(closeToken_);
    // The completions of these tweens capture this, so they are stopped before the component goes.
    if (Engine::UI::RectTransform* rect = ScalableRect.Get())
        Engine::Tweens::Kill(rect->transform());
    if (Engine::UI::Image* background = Background.Get())
        Engine::Tweens::Kill(background);
}

void PopupPanel::SetInnerInput(bool bOn)
{
    if (Engine::UI::CanvasGroup* group = InnerCGroup.Get())
        group->SetBlocksRaycasts(bOn);
}

void PopupPanel::OnShowStart()
{
    Panel::OnShowStart();
    gameObject().SetActive(true);
    SetInnerInput(false);
    if (Engine::UI::Image* background = Background.Get())
    {
        Engine::Tweens::Kill(background);
        background->SetAlpha(0.0f);
        Engine::UI::UITweens::Fade(*background, BackgroundAlpha, BackgroundFadeInSeconds).SetUpdate(true);
    }
    if (Engine::UI::RectTransform* rect = ScalableRect.Get())
    {
        Engine::Tweens::Kill(rect->transform());
        // The last close shrank the content to (0, 0, 1), and one cut short left it in between, so
        // the punch needs a fresh start at full size.
        rect->transform().SetLocalScale(Engine::Vector3(1.0f));
        Engine::Tweens::PunchScale(rect->transform(), Engine::Vector3(0.2f, 0.2f, 0.0f), PunchSeconds, 3,
                                   1.0f)
            .SetUpdate(true)
            .OnComplete([this] { OnShowFinish(); });
    }
    else
    {
        Invoke("OnShowFinish", PunchSeconds);
    }
}

void PopupPanel::Close()
{
    if (DeferCloseDuringShow && IsShowingAnim)
    {
        bCloseDeferred = true;
        return;
    }
    bCloseDeferred = false;
    Panel::Close();
}

void PopupPanel::FinishCloseNow()
{
    // Outside Closing there is no close to finish, and the callback would report a false one.
    if (!IsClosingAnim)
        return;
    Engine::Tweens::Kill(this); // the delayed end of a close without a background
    if (Engine::UI::Image* background = Background.Get())
        Engine::Tweens::Kill(background);
    if (Engine::UI::RectTransform* rect = ScalableRect.Get())
        Engine::Tweens::Kill(rect->transform());
    OnCloseFinish();
}

void PopupPanel::OnShowFinish()
{
    SetInnerInput(true);
    Panel::OnShowFinish();
    // The base hook has cleared IsShowingAnim by now; before that, Close would only defer itself
    // again.
    if (bCloseDeferred)
        Close();
}

void PopupPanel::OnCloseStart()
{
    SetInnerInput(false);
    if (Engine::UI::RectTransform* rect = ScalableRect.Get())
        Engine::Tweens::Kill(rect->transform());
    if (Engine::UI::Image* background = Background.Get())
    {
        Engine::Tweens::Kill(background);
        // The fade carries the finish because it outlasts the shrink, 0.6 s against 0.4 s, so the
        // content is gone before the object is released or deactivated.
        Engine::UI::UITweens::Fade(*background, 0.0f, BackgroundFadeOutSeconds)
            .SetUpdate(true)
            .OnComplete([this] { OnCloseFinish(); });
    }
    else
    {
        // Nothing fades: the close still ends when the fade would have, on the same real time, so
        // a stopped game clock cannot hold it.
        Engine::Tweens::DelayedCall(BackgroundFadeOutSeconds, [this] { OnCloseFinish(); })
            .SetUpdate(true)
            .SetTarget(this);
    }
    if (Engine::UI::RectTransform* rect = ScalableRect.Get())
        Engine::Tweens::Scale(rect->transform(), Engine::Vector3(0.0f, 0.0f, 1.0f), ShrinkSeconds)
            .SetEase(Engine::Ease::InBack)
            .SetUpdate(true);
    Panel::OnCloseStart();
}

void PopupPanel::OnCloseFinish()
{
    Panel::OnCloseFinish();
    if (DeleteOnClose)
        PoolExtensionMethods::ADestroy(&gameObject());
    else
        gameObject().SetActive(false);
}

} // namespace Corvant
