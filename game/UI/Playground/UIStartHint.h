#pragma once
// The start hint: a touch overlay over the whole screen, shown while the player's worm is held
// still. The first touch anywhere on it releases the player's worm and begins a joystick gesture
// there (down, drag and up are passed on to the joystick); lifting the finger removes the hint.
// A press of W, A, S or D (or an arrow key), the joystick's keyboard fallback, is a first
// deflection too: it releases the worm and removes the hint. Without a match, a player's
// controller or its worm the touch still reaches the joystick.
#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/UI/EventHandlers.h"

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Joystick;
}

namespace Nemora
{

class UIStartHint : public Engine::Component,
                    public Engine::UI::IPointerDownHandler,
                    public Engine::UI::IDragHandler,
                    public Engine::UI::IPointerUpHandler
{
  public:
    Engine::Ref<Engine::UI::Joystick> MyJoystick;
    Engine::Ref<Engine::GameObject> Visual;

    // Visual on, then the hint's own object.
    void Show();
    void Hide();

    void Update() override;
    void OnPointerDown(Engine::UI::PointerEventData& e) override;
    void OnDrag(Engine::UI::PointerEventData& e) override;
    void OnPointerUp(Engine::UI::PointerEventData& e) override;
    bool UseDragThreshold() const override { return false; }

  private:
    static void ReleasePlayersWorm();
};

} // namespace Nemora
