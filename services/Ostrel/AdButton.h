#pragma once
// A ready-made rewarded-advertisement button placed in a scene: a click disables the button and asks
// the facade for a rewarded advertisement under Placement; the answer and the result are logged and
// the button is enabled again. Callback is for the scene's wiring; the button never invokes it.
#include <functional>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

namespace Engine::UI
{
class Button;
}

namespace Ostrel
{

class AdButton : public Engine::Component
{
  public:
    std::string Placement = "revive_hero";
    Engine::Ref<Engine::UI::Button> MyButton;
    std::function<void(bool)> Callback;

    void Start() override;
    void OnAdClick();
    void OnFinishAds(bool bFinished);
};

} // namespace Ostrel
