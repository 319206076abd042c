#pragma once
// Raises EventDoubleClick for a click that comes within ClickDelay (scaled seconds) of a previous
// click that did not itself complete a double click.

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/UI/EventHandlers.h"

namespace Corvant
{

class DoubleClickListener : public Engine::Component, public Engine::UI::IPointerClickHandler
{
  public:
    Engine::Event<> EventDoubleClick;
    float ClickDelay = 0.5f;
    float ClickDelayRemained = 0.0f;
    int ClickCount = 0;

    void Update() override;
    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;
    // The click step, for callers that have no pointer event.
    void Click();
};

} // namespace Corvant
