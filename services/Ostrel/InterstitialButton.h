#pragma once
// A sample interstitial button (not placed by the game): a click disables the button and asks the
// facade for the interstitial "inter_placement"; shown, it stays disabled until the dismissal; any
// other answer is logged (the cooldown with the seconds left) and the button is enabled again.
#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

namespace Engine::UI
{
class Button;
}

namespace Ostrel
{

class InterstitialButton : public Engine::Component
{
  public:
    Engine::Ref<Engine::UI::Button> MyButton;

    void Start() override;
    void OnClick();
    void OnInterDismissed(bool bShown);
};

} // namespace Ostrel
