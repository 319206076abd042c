#pragma once
// The part of the lobby screen over the preview worm (the whole screen behind the other widgets):
// presses and releases on it go to the preview's drag-to-rotate control, which lives on the
// worm's 3D object where the interface cannot reach it.

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/UI/EventHandlers.h"

namespace Corvant
{
class DragRotateTag;
}

namespace Nemora
{

class LobbyTouchArea : public Engine::Component,
                       public Engine::UI::IPointerDownHandler,
                       public Engine::UI::IPointerUpHandler
{
  public:
    Engine::Ref<Corvant::DragRotateTag> Target;

    void OnPointerDown(Engine::UI::PointerEventData& e) override;
    void OnPointerUp(Engine::UI::PointerEventData& e) override;
};

} // namespace Nemora
