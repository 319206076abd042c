#pragma once
// The lobby shop's rewarded-advertisement button, the scene's wiring between a button and the
// widget whose offer it pays for (the supply box, the daily gift): a click asks NGame::ShowAD for a
// rewarded advertisement under Placement, for this button's own object, and hands its result to
// OnResult.
//
// Contract: at the click OfferTicket names the offer on show (none: nothing is on offer, nothing is
// asked). The result is handed on once, and only when the offer is still the one clicked: a result
// for a widget that is gone (OfferTicket answers none) or now shows another offer (another ticket)
// is dropped with an info line, never granted. The button takes no click while an advertisement it
// asked for runs.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

namespace Engine::UI
{
class Button;
}

namespace Nemora
{

class ShopAdButton : public Engine::Component
{
  public:
    std::string Placement;
    Engine::Ref<Engine::UI::Button> MyButton;
    std::function<std::optional<std::uint64_t>()> OfferTicket;
    std::function<void(bool bSuccess)> OnResult;

    void Start() override;
    void OnDestroy() override;
    void OnAdClick();
    // An advertisement asked for by this button has not answered yet.
    bool IsWaiting() const { return bWaiting; }

  private:
    void OnFinished(std::uint64_t Ticket, bool bSuccess);
    void SetButtonEnabled(bool bOn);

    Engine::HandlerToken clickToken;
    bool bWaiting = false;
};

} // namespace Nemora
