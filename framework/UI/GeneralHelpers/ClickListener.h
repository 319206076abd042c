#pragma once
// Raises EventOnClick on every click on its object.

#include "Core/Component.h"
#include "Core/Event.h"
#include "UI/EventHandlers.h"

namespace Corvant
{

class ClickListener : public Engine::Component, public Engine::UI::IPointerClickHandler
{
  public:
    Engine::Event<> EventOnClick;

    void OnPointerClick(Engine::UI::PointerEventData& /*eventData*/) override { EventOnClick.Raise(); }
};

} // namespace Corvant
