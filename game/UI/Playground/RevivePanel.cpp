/*
 * Runs one revive offer at a time. ShowPanel rearms the flags, shows the panel and starts
 * Countdown; the offer then ends either through Decline (the no button, a cancel or the count
 * reaching 0) or through the advertisement's answer in OnAdResult. Both ends pass through
 * SendResult and then Close, with bResultSent making the first one win. opening_ numbers the
 * openings so that an advertisement's answer can be matched to the offer that started it.
 */
#include "game/UI/Playground/RevivePanel.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/UITweens.h"
#include "game/General/Constants/Constants.h"
#include "game/General/NGame.h"

namespace Nemora
{

RevivePanel::RevivePanel()
{
    DeleteOnClose = false;
    DeferCloseDuringShow = true;
}

void RevivePanel::ShowPanel(const std::optional<Corvant::Item>& /*Cost*/, ResultCallback a_resultCallback)
{
    // A new offer while the last one still fades out would be ignored by the show, and the end of
    // that fade would stop its countdown: end the fade first.
    FinishCloseNow();
    if (Engine::UI::Image* background = Background.Get())
        background->SetRaycastTarget(true);
    if (Engine::UI::Button* ads = AdsButton.Get())
    {
        // ShowPanel runs for each opening on the same buttons, so the old handlers go first;
        // otherwise one click would call OnAdsClick once per past opening.
        ads->EventOnClick.Clear();
        ads->EventOnClick.Add([this] { OnAdsClick(); });
    }
    if (Engine::UI::Button* no = NoButton.Get())
    {
        no->EventOnClick.Clear();
        no->EventOnClick.Add([this] { OnCloseButtonClick(); });
    }
    if (Engine::UI::CanvasGroup* inner = InnerCGroup.Get())
        inner->SetAlpha(1.0f);
    OnReviveResult = std::move(a_resultCallback);
    // Answers to earlier openings stop matching here: an advertisement started in opening 3 that
    // reports after opening 4 has begun compares 3 with 4 and is dropped.
    ++opening_;
    bResultSent = false;
    bAdPending = false;

    Show();
    countdown_.Stop();
    countdown_ = StartCoroutine(Countdown());
    SetButtonsInteractable(true);
}

void RevivePanel::ShowCount()
{
    if (Engine::UI::Label* label = TimerLabel.Get())
        label->SetText(std::to_string(ReviveSecondsLeft));
}

// With ReviveSeconds at 5 the label shows 5 at once, 4 after one second and 0 after five; the test
// at the top of the loop then declines without a further wait. A value of 0 declines on the first
// pass.
Engine::Coroutine RevivePanel::Countdown()
{
    ReviveSecondsLeft = ReviveSeconds;
    ShowCount();
    if (Engine::UI::Image* slider = ReviveSliderImage.Get())
    {
        KillSlider();
        slider->SetFillAmount(1.0f);
        // At 5 seconds the drain takes 5 * 0.95 = 4.75 s, so the slider is empty a quarter of a
        // second before the count reaches 0.
        Engine::UI::UITweens::FillAmount(*slider, 0.0f, static_cast<float>(ReviveSeconds) * SliderShare)
            .SetEase(Engine::Ease::Linear);
    }
    while (true)
    {
        if (ReviveSecondsLeft <= 0)
        {
            // Decline stops countdown_, which is this very routine, so nothing may follow it but
            // the return.
            Decline();
            co_return;
        }
        co_await Engine::WaitForSeconds{1.0f};
        // The count stands still while the advertisement runs; its result ends the offer.
        if (bAdPending)
            co_return;
        --ReviveSecondsLeft;
        if (Engine::UI::Label* label = TimerLabel.Get())
            Engine::Tweens::PunchScale(label->transform(), Engine::Vector3(0.3f), 0.7f, 1, 0.0f);
        ShowCount();
    }
}

void RevivePanel::OnAdsClick()
{
    if (bResultSent || bAdPending)
        return;
    const int opening = opening_;
    const bool bShowing = NGame::ShowAD(
        Ostrel::AdsManager::EAdType::REWARDED, &gameObject(),
        [self = Engine::Ref<RevivePanel>(this), opening](bool bSuccess)
        {
            // An offer gone, or a later opening, has no use for this result.
            if (RevivePanel* panel = self.Get(); panel && panel->opening_ == opening)
                panel->OnAdResult(bSuccess);
        },
        Constants::ADPlacement::REVIVE);
    // The callback can run before ShowAD returns. Setting bAdPending after that would leave a
    // finished offer, or a newer one, waiting for an answer that has already been used.
    if (!bShowing || bResultSent || opening != opening_)
        return; // nothing to show (the toast said so), or the result came already
    bAdPending = true;
    ReviveSecondsLeft = ReviveSeconds;
    ShowCount();
    SetButtonsInteractable(false);
    KillSlider();
}

void RevivePanel::OnAdResult(bool bSuccess)
{
    // OnReviveCancel can decline while the advertisement runs, since Decline does not test
    // bAdPending; the answer that follows then stops at bResultSent.
    bAdPending = false;
    if (bResultSent)
        return;
    SendResult(bSuccess);
    Close();
}

void RevivePanel::OnCloseButtonClick()
{
    Decline();
}

void RevivePanel::OnReviveCancel()
{
    Decline();
}

void RevivePanel::Decline()
{
    if (bResultSent)
        return;
    SetButtonsInteractable(false);
    KillSlider();
    SendResult(false);
    Close();
}

void RevivePanel::SendResult(bool bSuccess)
{
    // Set before the callback runs, so that a decline or an advertisement's answer arriving from
    // inside it finds the offer settled. The test itself is left to the callers.
    bResultSent = true;
    countdown_.Stop();
    if (OnReviveResult)
        OnReviveResult(bSuccess);
}

void RevivePanel::Close()
{
    if (Engine::UI::Image* background = Background.Get())
        background->SetRaycastTarget(false);
    PopupPanel::Close();
}

void RevivePanel::OnDisable()
{
    if (Engine::UI::Label* label = TimerLabel.Get())
        Engine::Tweens::Kill(label->transform());
}

void RevivePanel::SetButtonsInteractable(bool bOn)
{
    if (Engine::UI::Button* ads = AdsButton.Get())
        ads->SetInteractable(bOn);
    if (Engine::UI::Button* no = NoButton.Get())
        no->SetInteractable(bOn);
}

void RevivePanel::KillSlider()
{
    if (Engine::UI::Image* slider = ReviveSliderImage.Get())
        Engine::Tweens::Kill(slider);
}

} // namespace Nemora
