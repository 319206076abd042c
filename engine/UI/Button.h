#pragma once
// A pressable widget: a click (down and up on it, see EventSystem) on an interactable, enabled
// button raises EventOnClick. Game code adds its listeners there.

#include "engine/Core/Event.h"
#include "engine/UI/Selectable.h"

namespace Engine::UI
{

class Button : public Selectable, public IPointerClickHandler
{
public:
    Event<> EventOnClick;

    void OnPointerClick(PointerEventData& e) override;
};

} // namespace Engine::UI
