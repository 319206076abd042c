/*
 * Raises EventOnClick for pointer clicks while the button is active, enabled and interactable.
 */
#include "engine/UI/Button.h"

namespace Engine::UI
{

void Button::OnPointerClick(PointerEventData&)
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    EventOnClick.Raise();
}

} // namespace Engine::UI
