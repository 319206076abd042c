/*
 * Shows one reward line in a popup and closes it with two parallel endings: the base popup's close
 * and a fade of the canvas group. Showing resets the alpha and the latch, and OnCloseFinish lets
 * just the first ending through.
 */
#include "game/UI/Lobby/NewRewardPanel.h"

#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/UITweens.h"
#include "framework/ObjectPool/PoolExtensionMethods.h"
#include "game/General/NGame.h"
#include "game/UI/Lobby/UILobby.h"
#include "game/UI/Lobby/UIRewardItem.h"

namespace Nemora
{

void NewRewardPanel::Init(const std::vector<Corvant::Item>& Rewards)
{
    Show();
    // An empty list still shows the popup and vibrates; the line is then left as it was.
    if (!Rewards.empty())
        if (Nemora::UIRewardItem* line = UIRewardItem.Get())
            line->SetReward(Rewards.front());
    NGame::PlayHapticPositive();
}

void NewRewardPanel::OnShowStart()
{
    bCloseFinished = false;
    if (Engine::UI::CanvasGroup* group = GetComponent<Engine::UI::CanvasGroup>())
    {
        // A fade left from an earlier close would go on lowering the alpha after the reset, so it
        // is killed first.
        Engine::Tweens::Kill(group);
        group->SetAlpha(1.0f);
    }
    Corvant::PopupPanel::OnShowStart();
}

void NewRewardPanel::OnCloseStart()
{
    Corvant::PopupPanel::OnCloseStart();
    if (Engine::UI::CanvasGroup* group = GetComponent<Engine::UI::CanvasGroup>())
        Engine::UI::UITweens::Fade(*group, 0.0f, FadeOutSeconds).SetUpdate(true).OnComplete([this] {
            OnCloseFinish();
        });
}

void NewRewardPanel::OnCloseFinish()
{
    // Both the background's fade and the popup's own end the close: only the first does.
    if (bCloseFinished)
        return;
    // Set before the base call, so a finish raised from inside it returns at the check above.
    bCloseFinished = true;
    Corvant::PopupPanel::OnCloseFinish();
    if (UILobby* screen = UILobby::Current())
        screen->Despawn(this);
    else
        Corvant::PoolExtensionMethods::ADestroy(&gameObject());
}

} // namespace Nemora
