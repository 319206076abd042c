/*
 * Ties three answer callbacks to the buttons and gates them by the panel's state. ToggleListeners
 * stores the callbacks and fills or empties one Binding slot per button; Toggle does the same and
 * then shows or closes. The show and close hooks switch the buttons' interactable state around the
 * popup's own animations, while the listeners check TakesAnswers again at click time.
 */
#include "framework/UI/Panels/UIRateUs.h"

#include "engine/UI/Button.h"

namespace Corvant
{

void UIRateUs::Bind(Binding& Slot, const Engine::Ref<Engine::UI::Button>& Button, const Callback& Answer)
{
    Engine::UI::Button* button = Button.Get();
    if (button == nullptr || !Answer)
        return;
    // Rebinding replaces the slot's listener; otherwise one click would give two answers.
    Unbind(Slot);
    // The slot remembers the button the token belongs to, so Unbind works even if the button field
    // is reassigned later.
    Slot.Button = Button;
    Slot.Token = button->EventOnClick.Add(
        [self = Engine::Ref<UIRateUs>(this), Answer]
        {
            // A click during the show or the close (the event system, or a scripted click) is dropped.
            if (UIRateUs* panel = self.Get(); panel != nullptr && panel->TakesAnswers())
                Answer();
        });
}

void UIRateUs::Unbind(Binding& Slot)
{
    if (Engine::UI::Button* button = Slot.Button.Get(); button != nullptr && Slot.Token)
        button->EventOnClick.Remove(Slot.Token);
    Slot = Binding{};
}

void UIRateUs::ToggleListeners(bool bOn, Callback Yes, Callback No, Callback CloseCb)
{
    if (bOn)
    {
        CurrentYesCallback = std::move(Yes);
        CurrentNoCallback = std::move(No);
        CurrentCloseCallback = std::move(CloseCb);
        Bind(yes_, YesButton, CurrentYesCallback);
        Bind(no_, NoButton, CurrentNoCallback);
        Bind(close_, CloseButton, CurrentCloseCallback);
        return;
    }
    Unbind(yes_);
    Unbind(no_);
    // Removal by token leaves PopupPanel's own Close listener on this same button in place.
    Unbind(close_);
}

void UIRateUs::Toggle(bool bShow, Callback Yes, Callback No, Callback CloseCb)
{
    ToggleListeners(bShow, std::move(Yes), std::move(No), std::move(CloseCb));
    if (bShow)
        Show();
    else
        Close();
}

void UIRateUs::SetButtonsInteractable(bool bOn)
{
    for (const Engine::Ref<Engine::UI::Button>* button : {&YesButton, &NoButton, &CloseButton})
        if (Engine::UI::Button* b = button->Get())
            b->SetInteractable(bOn);
}

void UIRateUs::OnShowStart()
{
    SetButtonsInteractable(false);
    PopupPanel::OnShowStart();
}

void UIRateUs::OnShowFinish()
{
    PopupPanel::OnShowFinish();
    SetButtonsInteractable(true);
}

void UIRateUs::OnCloseStart()
{
    SetButtonsInteractable(false);
    PopupPanel::OnCloseStart();
}

void UIRateUs::OnDestroy()
{
    ToggleListeners(false, nullptr, nullptr, nullptr);
    PopupPanel::OnDestroy();
}

} // namespace Corvant
