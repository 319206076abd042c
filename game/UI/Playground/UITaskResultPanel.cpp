/*
 * Shows the outcome of a goal and offers its reward through an advertisement. BeginPlay fills the
 * panel; the continue button or the advertisement's answer then leads to CloseStep, which starts
 * the reward's flight, calls on the match and closes. Close finally tells the caller through
 * CloseCallback. bCloseStepDone and bCallbackSent keep these last two steps to one run per
 * opening, and opening_ ties an advertisement's answer to its opening.
 */
#include "game/UI/Playground/UITaskResultPanel.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "framework/General/Locale/Locale.h"
#include "framework/Utils/ExtensionMethods.h"
#include "game/General/Constants/Constants.h"
#include "game/General/NGame.h"
#include "game/General/Task.h"
#include "game/Playground/Playground.h"

namespace Nemora
{

UITaskResultPanel::UITaskResultPanel()
{
    DeleteOnClose = false;
    DeferCloseDuringShow = true;
}

const char* UITaskResultPanel::AdPlacement(bool bDone)
{
    return bDone ? "task_reward_double" : "task_reward_get";
}

// The handlers are added once here and serve each opening, so BeginPlay must not add them again.
void UITaskResultPanel::Start()
{
    if (Engine::UI::Button* next = ContinueButton.Get())
        next->EventOnClick.Add([this] { OnContinueClick(); });
    if (Engine::UI::Button* ad = AdButton.Get())
        ad->EventOnClick.Add([this] { OnAdClick(); });
}

bool UITaskResultPanel::BeginPlay(const std::shared_ptr<Task>& CompletedTask, CloseCallbackFn OnCloseCallback)
{
    if (Engine::UI::Image* background = Background.Get())
        background->SetRaycastTarget(true);
    // A refusal comes before the callback, reward and flags are replaced, so an opening that is
    // still fading out keeps its own. The caller sees false and its callback is not kept.
    if (IsClosingAnim || CompletedTask == nullptr)
        return false;

    CloseCallback = std::move(OnCloseCallback);
    TaskReward = CompletedTask->Reward.value_or(Corvant::Item{});
    bTaskDone = CompletedTask->IsDone();
    // An advertisement begun in an earlier opening carries the old number, and its answer is
    // ignored from here on.
    ++opening_;
    bCloseStepDone = false;
    bCallbackSent = false;
    bAdPending = false;

    const std::string uid = TaskReward.UID.value_or("");
    if (Engine::UI::Label* title = TitleText.Get())
    {
        title->SetText(
            Corvant::Locale::GetText(bTaskDone ? "SID_TASK_COMPLETE_TITLE" : "SID_TASK_FAILED_TITLE"));
        title->SetColor(bTaskDone ? WinTitleColor : LoseTitleColor);
    }
    if (Engine::UI::Label* description = RewardDescription.Get())
        description->SetText(Corvant::Locale::GetText("SID_POWERUP_" + uid + "_DESC"));
    if (Engine::GameObject* check = CheckMark.Get())
        check->SetActive(bTaskDone);
    if (Engine::GameObject* cross = CrossMark.Get())
        cross->SetActive(!bTaskDone);
    if (Engine::UI::Label* adText = AdButtonText.Get())
        adText->SetText(Corvant::Locale::GetText(bTaskDone ? "SID_DOUBLE" : "SID_GET"));
    SetAdLock(false);

    Show();
    // The picture loads on the image, which the show has just switched on.
    if (const auto impl = Constants::GetBoostImplUID(uid))
        Corvant::ExtensionMethods::LoadSpriteAsync(TaskRewardImage.Get(), BoostIconPrefix + *impl + ".png");
    return true;
}

void UITaskResultPanel::SetAdLock(bool bLocked)
{
    if (Engine::UI::Button* ad = AdButton.Get())
        ad->SetEnabled(!bLocked);
    if (Engine::UI::Button* next = ContinueButton.Get())
        next->SetInteractable(!bLocked);
}

void UITaskResultPanel::OnContinueClick()
{
    // The panel cannot be left by this button while an advertisement is pending; OnAdResult closes
    // it instead, whatever the answer.
    if (!bAdPending)
        CloseStep();
}

void UITaskResultPanel::OnAdClick()
{
    if (bAdPending || bCloseStepDone)
        return;
    const int opening = opening_;
    const bool bShowing = NGame::ShowAD(
        Ostrel::AdsManager::EAdType::REWARDED, &gameObject(),
        [self = Engine::Ref<UITaskResultPanel>(this), opening](bool bSuccess)
        {
            if (UITaskResultPanel* panel = self.Get(); panel && panel->opening_ == opening)
                panel->OnAdResult(bSuccess);
        },
        AdPlacement(bTaskDone));
    // The answer may have come inside ShowAD, with CloseStep already done. Locking then would
    // leave the buttons locked with no answer still to come that would free them.
    if (bShowing && !bCloseStepDone && opening == opening_)
    {
        bAdPending = true;
        SetAdLock(true);
    }
}

void UITaskResultPanel::OnAdResult(bool bSuccess)
{
    if (bCloseStepDone)
        return;
    bAdPending = false;
    if (bSuccess)
    {
        // Granted before the amount is raised below, so the player receives one lot only. For a
        // reached goal with an amount of 1, this call grants 1 and the flight then shows 2; for a
        // failed goal both are 1.
        if (NGame::Exist() && GrantReward)
            GrantReward(TaskReward);
        // A reached goal's boost was granted when it was reached; this is the second one.
        if (bTaskDone)
            TaskReward.Amount = Corvant::Item::SaturatingAdd(TaskReward.Amount, 1);
    }
    CloseStep();
    SetAdLock(false);
}

void UITaskResultPanel::CloseStep()
{
    if (bCloseStepDone)
        return;
    // Set before the calls below, so that a second click or a late answer cannot repeat the flight
    // or the call on the match.
    bCloseStepDone = true;
    if (ShowResVFXForPowerup)
        ShowResVFXForPowerup(TaskReward);
    if (Playground::Exist())
        Playground::I()->InvulnerabilityAndMoveHint();
    Close();
}

void UITaskResultPanel::Close()
{
    if (Engine::UI::Image* background = Background.Get())
        background->SetRaycastTarget(false);
    // If the entrance animation is still running, the base class only notes the close,
    // IsClosingAnim stays false and the callback below waits for the deferred run.
    PopupPanel::Close();
    // The match goes on as soon as the close has begun (a deferred close tells it when it runs).
    if (IsClosingAnim && !bCallbackSent)
    {
        // Marked before the call, so a Close made from inside the callback does not send it twice.
        bCallbackSent = true;
        if (CloseCallback)
            CloseCallback();
    }
}

} // namespace Nemora
