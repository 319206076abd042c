/*
 * Ties a click subscription to the component's active state through one token; a subclass that
 * replaces the enable or disable routine must call the base one to keep this.
 */
#include "framework/UI/GeneralHelpers/UIButtonClick.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/UI/Button.h"

namespace Corvant
{

void UIButtonClick::OnAwakeRoutine()
{
    MyButton = Engine::Ref<Engine::UI::Button>(GetComponent<Engine::UI::Button>());
}

void UIButtonClick::OnEnableRoutine()
{
    if (Engine::UI::Button* button = MyButton.Get(); button && !clickToken_)
        clickToken_ = button->EventOnClick.Add([this] { OnButtonClick(); });
}

void UIButtonClick::OnDisableRoutine()
{
    if (Engine::UI::Button* button = MyButton.Get(); button && clickToken_)
        button->EventOnClick.Remove(clickToken_);
    // An empty token lets the next activation subscribe again, exactly once.
    clickToken_ = {};
}

void UIButtonClick::OnButtonClick()
{
    Engine::Log::Warning(NotImplementedWarning);
}

} // namespace Corvant
