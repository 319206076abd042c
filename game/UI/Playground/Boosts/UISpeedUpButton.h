#pragma once
// The hold-to-speed button: while it is held the player's worm runs the effect "SpeedUpButton"
// (until release or until the effect's own duration ends), blinks continuously in BlinkColor and,
// with a HeadScream set, screams. Release removes the effect, stops the blink and ends the scream.
// Without a match or a player's worm a press does nothing, and so does its release.
#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Render/Color.h"
#include "engine/UI/EventHandlers.h"

namespace Nemora
{

class HeadScream;

class UISpeedUpButton : public Engine::Component,
                        public Engine::UI::IPointerDownHandler,
                        public Engine::UI::IPointerUpHandler
{
  public:
    static constexpr const char* EffectUID = "SpeedUpButton";
    static constexpr float BlinkTime = 0.25f;

    Engine::Ref<HeadScream> HScream;
    Engine::Color BlinkColor{1.0f, 0.85f, 0.2f, 1.0f};

    void OnPointerDown();
    void OnPointerUp();
    void OnPointerDown(Engine::UI::PointerEventData&) override { OnPointerDown(); }
    void OnPointerUp(Engine::UI::PointerEventData&) override { OnPointerUp(); }

  private:
    bool bHeld = false;
};

} // namespace Nemora
