/*
 * Runs the panel's show and close as fades of one canvas group, with each fade's completion
 * calling the matching finish hook. Input is switched off as either fade begins and on again when
 * the show finishes. Without a group, both sequences run their finish hook immediately, so the
 * panel state still advances.
 */
#include "framework/UI/Panels/BigPanel.h"

#include "engine/Core/GameObject.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/UITweens.h"

namespace Corvant
{

void BigPanel::Start()
{
    if (Engine::UI::Button* button = CloseButton.Get())
        closeToken_ = button->EventOnClick.Add([this] { Close(); });
}

void BigPanel::OnDestroy()
{
    if (Engine::UI::Button* button = CloseButton.Get(); button && closeToken_)
        button->EventOnClick.Remove(closeToken_);
}

void BigPanel::OnShowStart()
{
    Panel::OnShowStart();
    gameObject().SetActive(true);
    Engine::UI::CanvasGroup* group = CGroup.Get();
    if (group == nullptr)
    {
        // The group is required; without one there is nothing to fade, so the show ends at once.
        OnShowFinish();
        return;
    }
    group->SetInteractable(false);
    // A leftover fade would compete for the same alpha, and its completion could call a finish
    // hook at the wrong time.
    Engine::Tweens::Kill(group);
    group->SetAlpha(0.0f);
    Engine::UI::UITweens::Fade(*group, 1.0f, FadeSeconds).OnComplete([this] { OnShowFinish(); });
}

void BigPanel::OnShowFinish()
{
    if (Engine::UI::CanvasGroup* group = CGroup.Get())
        group->SetInteractable(true);
    Panel::OnShowFinish();
}

void BigPanel::OnCloseStart()
{
    Engine::UI::CanvasGroup* group = CGroup.Get();
    if (group == nullptr)
    {
        // The start is reported before the finish here too, as with a fade.
        Panel::OnCloseStart();
        OnCloseFinish();
        return;
    }
    group->SetInteractable(false);
    Engine::Tweens::Kill(group);
    Engine::UI::UITweens::Fade(*group, 0.0f, FadeSeconds).OnComplete([this] { OnCloseFinish(); });
    Panel::OnCloseStart();
}

} // namespace Corvant
