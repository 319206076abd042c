#pragma once
// The toast: a one-line localised message that slides in through its show-and-hide element and
// hides itself 1.2 s (unscaled) after its latest show. Showing it again while it is up replaces the
// text and restarts both the slide-in and the countdown. It uses none of the panel state.

#include <string>
#include <string_view>

#include "engine/Core/Coroutine.h"
#include "engine/Core/Object.h"
#include "framework/UI/Panels/Panel.h"

namespace Engine::UI
{
class Label;
}

namespace Corvant
{

class UIShowHideElement;

class UIPopupMessage : public Panel
{
  public:
    static constexpr float HideDelaySeconds = 1.2f;

    Engine::Ref<Engine::UI::Label> Description;
    Engine::Ref<UIShowHideElement> SHE;
    Engine::RoutineHandle HideDelayCroutineHandle;

    using Panel::Show;
    void Show(std::string_view SID);
    void Hide();

  private:
    Engine::Coroutine HideAfter(float Delay);
};

} // namespace Corvant
