/*
 * Fades the curtain with one coroutine at a time and answers each caller's callback. The three
 * public requests share a path: Begin cancels what runs and readies the object, then the callback
 * goes both into pending_ and into the new coroutine. The coroutine answers when a fade finishes,
 * CancelRunning when it is cut short, and whichever comes first clears pending_ before calling.
 */
#include "game/UI/Loading/UILoaderBetween.h"

#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/UITweens.h"

namespace Nemora
{

void UILoaderBetween::Awake()
{
    transform().SetAsLastSibling();
}

void UILoaderBetween::SetTimeToShowHide()
{
    // Only a negative time is unset; a 0 is kept.
    if (timeToShowHide < 0.0f)
        timeToShowHide = DefaultTimeToShowHide;
}

void UILoaderBetween::Begin(bool bHint)
{
    // Cancelling comes first because a cancelled callback may itself switch the content; the lines
    // below then have the last word.
    CancelRunning();
    if (Engine::GameObject* normal = NormalObject.Get())
        normal->SetActive(!bHint);
    if (Engine::GameObject* hint = HintObject.Get())
        hint->SetActive(bHint);
    // A finished Hide or overlay left the object inactive.
    gameObject().SetActive(true);
}

void UILoaderBetween::KillFades()
{
    for (const auto& image : LoaderBcgrImages)
        if (Engine::UI::Image* i = image.Get())
            Engine::Tweens::Kill(i);
    if (Engine::UI::CanvasGroup* group = CanvasGroup.Get())
        Engine::Tweens::Kill(group);
}

void UILoaderBetween::CancelRunning()
{
    // A cancelled callback may ask for a fade of its own; the request being made overtakes that
    // one too, so every callback still comes once and the last request decides how the curtain ends.
    while (routine_.IsRunning() || pending_)
    {
        routine_.Stop();
        // The tweens run apart from the coroutine, so stopping only that would leave an old fade
        // working against the new one.
        KillFades();
        FinishCallback cancelled = std::move(pending_);
        // A moved-from function has an unspecified state; this reset is what lets the loop's test
        // end.
        pending_ = nullptr;
        // Say Hide cancels a Show whose callback asks for another Show: the nested one becomes
        // pending, the next pass cancels and answers it, and Hide then proceeds.
        if (cancelled)
            cancelled();
    }
}

void UILoaderBetween::Show(FinishCallback OnShown, bool bHint)
{
    Begin(bHint);
    pending_ = std::move(OnShown);
    // The coroutine gets its own copy, which survives when it clears pending_.
    routine_ = StartCoroutine(ShowRoutine(pending_));
}

void UILoaderBetween::Hide(FinishCallback OnHidden, bool bHint)
{
    Begin(bHint);
    pending_ = std::move(OnHidden);
    routine_ = StartCoroutine(HideRoutine(pending_));
}

void UILoaderBetween::ShowHideOverlay(FinishCallback ActionBetween, bool bHint)
{
    Begin(bHint);
    pending_ = std::move(ActionBetween);
    routine_ = StartCoroutine(OverlayRoutine(pending_));
}

void UILoaderBetween::EnableFakeText()
{
    if (Engine::GameObject* text = UIWaitForPlayersText.Get())
        text->SetActive(true);
}

Engine::Coroutine UILoaderBetween::CurtainIn()
{
    SetTimeToShowHide();
    for (const auto& image : LoaderBcgrImages)
    {
        Engine::UI::Image* i = image.Get();
        if (i == nullptr || !i->gameObject().ActiveSelf())
            continue;
        // The images start again from clear, while the group below fades from the alpha it has.
        i->SetAlpha(0.0f);
        transform().SetAsLastSibling();
        Engine::UI::UITweens::Fade(*i, 1.0f, timeToShowHide);
    }
    if (Engine::UI::CanvasGroup* group = CanvasGroup.Get())
        Engine::UI::UITweens::Fade(*group, 1.0f, timeToShowHide);
    // Waits for the time and not for the tweens, so a curtain with no image or group still answers
    // its caller.
    co_await Engine::WaitForSeconds{timeToShowHide};
}

Engine::Coroutine UILoaderBetween::CurtainOut()
{
    SetTimeToShowHide();
    for (const auto& image : LoaderBcgrImages)
    {
        Engine::UI::Image* i = image.Get();
        if (i == nullptr)
            continue;
        i->SetAlpha(1.0f);
        Engine::UI::UITweens::Fade(*i, 0.0f, timeToShowHide);
    }
    if (Engine::UI::CanvasGroup* group = CanvasGroup.Get())
        Engine::UI::UITweens::Fade(*group, 0.0f, timeToShowHide);
    co_await Engine::WaitForSeconds{timeToShowHide};
}

Engine::Coroutine UILoaderBetween::ShowRoutine(FinishCallback OnShown)
{
    co_await CurtainIn();
    // Cleared before the call, so a callback that requests another fade is not called again by
    // CancelRunning.
    pending_ = nullptr;
    if (OnShown)
        OnShown();
}

Engine::Coroutine UILoaderBetween::HideRoutine(FinishCallback OnHidden)
{
    co_await CurtainOut();
    pending_ = nullptr;
    // Deactivated before the callback; the other way round would switch off a curtain that the
    // callback had just shown again.
    gameObject().SetActive(false);
    if (OnHidden)
        OnHidden();
}

Engine::Coroutine UILoaderBetween::OverlayRoutine(FinishCallback ActionBetween)
{
    co_await CurtainIn();
    // From here the caller counts as answered, so a request during the way out cancels it without
    // running the action again.
    pending_ = nullptr;
    if (ActionBetween)
        ActionBetween();
    co_await CurtainOut();
    gameObject().SetActive(false);
}

} // namespace Nemora
