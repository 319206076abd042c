/*
 * Shows one loot box according to its state. The setters store a copy in MyBox and switch the
 * object on or off, while UpdateProgress chooses between the ready animation, a running countdown
 * and hiding. OnEnable runs the same update, so a view switched on again rebuilds its face from
 * the stored box.
 */
#include "game/UI/Lobby/Shop/UIBoxView.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Animator.h"
#include "framework/Utils/ExtensionMethods.h"
#include "game/General/NGame.h"
#include "game/UI/Lobby/Shop/BoxCountdown.h"

namespace Nemora
{

using EState = Corvant::FLootBox::EState;

void UIBoxView::OnEnable()
{
    UpdateProgress();
}

void UIBoxView::SetSupply(const Corvant::FLootBox& Box)
{
    // Stored before SetActive, because OnEnable reads MyBox.
    MyBox = Box;
    gameObject().SetActive(Box.State == EState::READY_TO_OPEN);
}

void UIBoxView::SetBox(const Corvant::FLootBox& Box, int SlotIndex)
{
    Index = SlotIndex;
    Refresh(Box);
    gameObject().SetActive(true);
}

void UIBoxView::Refresh(const Corvant::FLootBox& Box)
{
    MyBox = Box;
    gameObject().SetActive(Box.State == EState::OPENING || Box.State == EState::READY_TO_OPEN);
    UpdateProgress();
}

void UIBoxView::UpdateProgress()
{
    if (Engine::UI::Animator* animator = ReadyAnimator.Get())
        animator->SetEnabled(false);
    // The old countdown stops before another can start, so repeated refreshes leave at most one
    // writing to StateText.
    StopAllCoroutines();
    if (MyBox && MyBox->State == EState::READY_TO_OPEN)
    {
        if (Engine::UI::Animator* animator = ReadyAnimator.Get())
            animator->SetEnabled(true);
        return;
    }
    if (MyBox && MyBox->State == EState::OPENING)
    {
        // A view under an inactive parent starts no countdown here; OnEnable starts it later.
        if (gameObject().ActiveInHierarchy())
        {
            const Engine::Ref<UIBoxView> self(this);
            StartCoroutine(BoxCountdown::Run(
                [self]() -> const Corvant::FLootBox*
                {
                    const UIBoxView* view = self.Get();
                    return view != nullptr && view->MyBox ? &*view->MyBox : nullptr;
                },
                StateText));
        }
        return;
    }
    // Reached with no box, or with one neither opening nor ready.
    gameObject().SetActive(false);
}

void UIBoxView::BoxAction()
{
    if (!NGame::Exist() || !MyBox || Corvant::ExtensionMethods::IsEmpty(&*MyBox))
        return;
    if (MyBox->State == EState::READY_TO_OPEN)
    {
        gameObject().SetActive(false);
        StopAllCoroutines();
    }
}

} // namespace Nemora
