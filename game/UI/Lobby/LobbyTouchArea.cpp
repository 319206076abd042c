/*
 * Passes presses and releases on to Target, and drops the event when Target is unset or its object
 * is gone.
 */
#include "game/UI/Lobby/LobbyTouchArea.h"

#include "framework/UI/GeneralHelpers/DragRotateTag.h"

namespace Nemora
{

void LobbyTouchArea::OnPointerDown(Engine::UI::PointerEventData& e)
{
    if (Corvant::DragRotateTag* tag = Target.Get())
        tag->OnPointerDown(e);
}

void LobbyTouchArea::OnPointerUp(Engine::UI::PointerEventData& e)
{
    if (Corvant::DragRotateTag* tag = Target.Get())
        tag->OnPointerUp(e);
}

} // namespace Nemora
