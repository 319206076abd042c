/*
 * Fades a panel's background and holds back its content's input meanwhile. IsOpened turns true as
 * opening starts, but false only when closing has ended.
 */
#include "game/UI/Lobby/BigPanel.h"

#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/UITweens.h"

namespace Nemora
{

void BigPanel::SetContentInput(bool bOn)
{
    if (Engine::UI::CanvasGroup* inner = InnerCGroup.Get())
        inner->SetBlocksRaycasts(bOn);
}

void BigPanel::Open()
{
    if (IsOpened)
        return;
    SetContentInput(false);
    gameObject().SetActive(true);
    IsOpened = true;
    Engine::UI::CanvasGroup* background = BackgroundCGroup.Get();
    if (background == nullptr)
    {
        // With no background there is no fade whose completion could give the input back, so it
        // returns at once.
        SetContentInput(true);
        return;
    }
    Engine::Tweens::Kill(background);
    background->SetAlpha(0.0f);
    Engine::UI::UITweens::Fade(*background, 1.0f, OpenSeconds).SetUpdate(true).OnComplete([this] {
        SetContentInput(true);
    });
}

void BigPanel::Close()
{
    SetContentInput(false);
    const auto closed = [this] {
        IsOpened = false;
        gameObject().SetActive(false);
        SetContentInput(true);
    };
    Engine::UI::CanvasGroup* background = BackgroundCGroup.Get();
    if (background == nullptr)
    {
        closed();
        return;
    }
    // Close may come during the opening fade; killing that one keeps its completion from turning
    // the input on again while the panel closes.
    Engine::Tweens::Kill(background);
    Engine::UI::UITweens::Fade(*background, 0.0f, CloseSeconds).SetUpdate(true).OnComplete(closed);
}

} // namespace Nemora
