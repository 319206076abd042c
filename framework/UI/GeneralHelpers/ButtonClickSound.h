#pragma once
// Plays the sound "Click" (a random variant, interface channel) on every click of the button on its
// object; silent while no sound service exists.

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

namespace Engine::UI
{
class Button;
}

namespace Corvant
{

class ButtonClickSound : public Engine::Component
{
  public:
    static constexpr const char* ClickSound = "Click";

    Engine::Ref<Engine::UI::Button> Button;

    void Start() override;
    void OnDestroy() override;

  private:
    Engine::HandlerToken clickToken_;
};

} // namespace Corvant
