#pragma once
// Raises EventOnClick on every click on its object.

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/UI/EventHandlers.h"

namespace Corvant
{

class ClickListener : public Engine::Component, public Engine::UI::IPointerClickHandler
{
  public:
    Engine::Event<> EventOnClick;

    void OnPointerClick(Engine::UI::PointerEventData& /*eventData*/) override { EventOnClick.Raise(); }
};

} // namespace Corvant
