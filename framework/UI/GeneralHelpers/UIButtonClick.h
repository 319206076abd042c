#pragma once
// Base of behaviours that react to the click of the button on their own object: the button is found
// on creation, the click listener is added on every activation and removed on every deactivation.
// Without a button nothing is added or removed. Subclasses override OnButtonClick.

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"

namespace Engine::UI
{
class Button;
}

namespace Corvant
{

class UIButtonClick : public Engine::Component
{
  public:
    static constexpr const char* NotImplementedWarning = "Implement method in inherited scripts...";

    Engine::Ref<Engine::UI::Button> MyButton;

    void Awake() override { OnAwakeRoutine(); }
    void OnEnable() override { OnEnableRoutine(); }
    void OnDisable() override { OnDisableRoutine(); }

    virtual void OnEnableRoutine();
    virtual void OnDisableRoutine();
    virtual void OnAwakeRoutine();
    virtual void OnButtonClick();

  private:
    Engine::HandlerToken clickToken_;
};

} // namespace Corvant
