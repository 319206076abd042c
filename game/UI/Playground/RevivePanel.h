#pragma once
// The revive offer after the player's worm has died: watch a rewarded advertisement within a
// countdown (5 s by default) to come back, or decline. The label counts 5, 4, ... 0 once a second
// (scaled time) while the radial slider drains over 95 % of the time; at 0 the offer declines
// itself. A started advertisement resets the count, locks both buttons, stops the slider and
// suspends the countdown until its result comes; the result then closes the offer.
// Contract: exactly one result per opening reaches the caller (true only for a finished
// advertisement); anything later in that opening, or for an offer already gone, is dropped. A close
// asked for during the entrance animation runs when it ends. Placed in the arena scene and shown
// again and again: it is never deleted on close.

#include <functional>
#include <optional>

#include "engine/Core/Coroutine.h"
#include "engine/Core/Object.h"
#include "framework/General/Items/Item.h"
#include "framework/UI/Panels/PopupPanel.h"

namespace Engine::UI
{
class Button;
class Image;
class Label;
} // namespace Engine::UI

namespace Nemora
{

class RevivePanel : public Corvant::PopupPanel
{
  public:
    using ResultCallback = std::function<void(bool)>;
    static constexpr float SliderShare = 0.95f;

    Engine::Ref<Engine::UI::Button> AdsButton;
    Engine::Ref<Engine::UI::Button> NoButton;
    Engine::Ref<Engine::UI::Image> ReviveSliderImage;
    Engine::Ref<Engine::UI::Label> TimerLabel;
    int ReviveSeconds = 5;
    int ReviveSecondsLeft = -1;
    ResultCallback OnReviveResult;

    RevivePanel();

    // Opens the offer and starts the countdown. The cost is not used: only an advertisement revives.
    void ShowPanel(const std::optional<Corvant::Item>& Cost, ResultCallback a_resultCallback);
    void OnCloseButtonClick();
    void OnReviveCancel();
    void Close() override;
    void OnDisable() override;

    // Whether this opening waits for its advertisement's result.
    bool IsAdPending() const { return bAdPending; }

  private:
    Engine::Coroutine Countdown();
    void OnAdsClick();
    void OnAdResult(bool bSuccess);
    void Decline();
    // Tells the caller once per opening.
    void SendResult(bool bSuccess);
    void SetButtonsInteractable(bool bOn);
    void KillSlider();
    void ShowCount();

    Engine::RoutineHandle countdown_;
    int opening_ = 0;
    bool bResultSent = false;
    bool bAdPending = false;
};

} // namespace Nemora
