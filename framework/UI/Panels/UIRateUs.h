#pragma once
// The rate-the-app panel: a popup asking whether the player likes the game, with a yes and a no
// button and the popup's close button. The controller binds its three answers with ToggleListeners
// and unbinds them before it closes the panel.
//
// Contract: the bound answers are taken only while the panel is fully shown: during its show (and
// its close) the three buttons are not interactable and a click that still arrives is dropped, so
// no answer is ever saved while the panel cannot close (a close asked for during the show would be
// ignored and leave it up). ToggleListeners(off) removes exactly the listeners it added; a missing
// button or listener is skipped.

#include <functional>

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "framework/UI/Panels/PopupPanel.h"

namespace Engine::UI
{
class Button;
}

namespace Corvant
{

class UIRateUs : public PopupPanel
{
  public:
    using Callback = std::function<void()>;

    Engine::Ref<Engine::UI::Button> YesButton;
    Engine::Ref<Engine::UI::Button> NoButton;
    Callback CurrentYesCallback;
    Callback CurrentNoCallback;
    Callback CurrentCloseCallback;

    void ToggleListeners(bool bOn, Callback Yes, Callback No, Callback CloseCb);
    // ToggleListeners, then Show when showing, else Close.
    void Toggle(bool bShow, Callback Yes, Callback No, Callback CloseCb);
    // Whether a click on an answer is taken now.
    bool TakesAnswers() const { return IsPanelShown && !IsShowingAnim && !IsClosingAnim; }

    void OnShowStart() override;
    void OnShowFinish() override;
    void OnCloseStart() override;
    void OnDestroy() override;

  private:
    struct Binding
    {
        Engine::Ref<Engine::UI::Button> Button;
        Engine::HandlerToken Token;
    };
    void Bind(Binding& Slot, const Engine::Ref<Engine::UI::Button>& Button, const Callback& Answer);
    void Unbind(Binding& Slot);
    void SetButtonsInteractable(bool bOn);

    Binding yes_;
    Binding no_;
    Binding close_;
};

} // namespace Corvant
