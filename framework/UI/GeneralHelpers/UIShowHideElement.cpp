/*
 * Drives the rectangle with up to two parallel tweens, a slide and a scale, that share duration,
 * delay and easing. Awake, Show and Hide get the rectangle through Rect, which looks it up when
 * none is assigned. A hide ends in AfterHideTween, which is reached solely from tween completions.
 */
#include "framework/UI/GeneralHelpers/UIShowHideElement.h"

#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UITweens.h"

namespace Corvant
{

void UIShowHideElement::Awake()
{
    Rect();
}

Engine::UI::RectTransform& UIShowHideElement::Rect()
{
    if (!RectTransform)
        RectTransform = Engine::Ref<Engine::UI::RectTransform>(&Engine::UI::RectTransform::Of(gameObject()));
    return *RectTransform;
}

void UIShowHideElement::OnDestroy()
{
    // Tests the reference instead of calling Rect, so teardown does not look the component up
    // again.
    if (RectTransform)
        Engine::Tweens::Kill(RectTransform->transform());
}

void UIShowHideElement::Show(bool bFromHidden)
{
    Engine::UI::RectTransform& rect = Rect();
    // A hide still in flight must end here, or its completion could deactivate the element just
    // shown.
    Engine::Tweens::Kill(rect.transform());
    gameObject().SetActive(true);
    if (bMove)
    {
        if (bFromHidden)
            rect.SetAnchoredPosition(HiddenPosition);
        Engine::UI::UITweens::MoveAnchored(rect, ShownPosition, Duration)
            .SetDelay(Delay)
            .SetEase(Ease)
            .SetUpdate(true);
    }
    if (bScale)
        Engine::Tweens::Scale(rect.transform(), ShownScale, Duration)
            .SetDelay(Delay)
            .SetEase(Ease)
            .SetUpdate(true);
}

void UIShowHideElement::Hide(bool bFromShown)
{
    Engine::UI::RectTransform& rect = Rect();
    if (bMove)
    {
        // Without the jump the slide starts from wherever the rectangle currently is.
        if (bFromShown)
            rect.SetAnchoredPosition(ShownPosition);
        Engine::UI::UITweens::MoveAnchored(rect, HiddenPosition, Duration)
            .SetDelay(Delay)
            .SetEase(Ease)
            .SetUpdate(true)
            .OnComplete([this] { AfterHideTween(); });
    }
    if (bScale)
        Engine::Tweens::Scale(rect.transform(), HiddenScale, Duration)
            .SetDelay(Delay)
            .SetEase(Ease)
            .SetUpdate(true)
            .OnComplete([this] { AfterHideTween(); });
}

void UIShowHideElement::AfterHideTween()
{
    if (DisableAfterHide)
        gameObject().SetActive(false);
}

} // namespace Corvant
