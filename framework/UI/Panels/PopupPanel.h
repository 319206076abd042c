#pragma once
// The modal popup every game dialog derives from: showing activates it, fades its dimming
// background in (0.3 s) and punches its content in (0.5 s, which ends the show); closing fades the
// background out (0.6 s, which ends the close) while the content shrinks away (0.4 s). All of it in
// unscaled time. Every part is optional: without a scalable rect the show ends after 0.5 s (scaled
// time), and without a background the close ends after the 0.6 s its fade would take (unscaled
// time, as the fade), so a popup never sticks in Closing, even with the game clock stopped. On a
// finished close a DeleteOnClose popup is released and destroyed, any other is deactivated for the
// next show.

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "framework/UI/Panels/Panel.h"

namespace Engine::UI
{
class Button;
class CanvasGroup;
class Image;
class RectTransform;
} // namespace Engine::UI

namespace Corvant
{

class PopupPanel : public Panel
{
  public:
    static constexpr float BackgroundFadeInSeconds = 0.3f;
    static constexpr float PunchSeconds = 0.5f;
    static constexpr float BackgroundFadeOutSeconds = 0.6f;
    static constexpr float ShrinkSeconds = 0.4f;

    Engine::Ref<Engine::UI::CanvasGroup> InnerCGroup;
    Engine::Ref<Engine::UI::RectTransform> ScalableRect;
    Engine::Ref<Engine::UI::Image> Background;
    Engine::Ref<Engine::UI::Button> CloseButton;
    bool DeleteOnClose = true;
    float BackgroundAlpha = 0.82f;
    // A close asked for during the show animation is kept and runs when the show ends, instead of
    // being ignored (for dialogs whose buttons answer their caller at once).
    bool DeferCloseDuringShow = false;

    PopupPanel();

    bool IsDeleteOnClose() const override { return DeleteOnClose; }
    void Close() override;
    // A close is waiting for the show to end.
    bool IsCloseDeferred() const { return bCloseDeferred; }
    // Ends a running close at once (its animations stop where they are), as its end would.
    void FinishCloseNow();

    // Binds the close button to Close.
    void Start() override;
    void OnDestroy() override;

    void OnShowStart() override;
    void OnShowFinish() override;
    void OnCloseStart() override;
    void OnCloseFinish() override;

  protected:
    // Whether the content takes pointer input (the animations switch it off).
    void SetInnerInput(bool bOn);

  private:
    Engine::HandlerToken closeToken_;
    bool bCloseDeferred = false;
};

} // namespace Corvant
