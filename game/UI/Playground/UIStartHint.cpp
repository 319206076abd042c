/*
 * Holds the hint up until the player's first input, which arrives by touch or by keyboard. A touch
 * goes through down, drag and up, each passed on to the joystick, while a key caught in Update
 * releases the worm and hides the hint at once.
 */
#include "game/UI/Playground/UIStartHint.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Joystick.h"
#include "game/Playground/Player/PlayerController.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundState.h"

namespace Nemora
{

void UIStartHint::Show()
{
    if (Engine::GameObject* visual = Visual.Get())
        visual->SetActive(true);
    gameObject().SetActive(true);
}

void UIStartHint::Hide()
{
    gameObject().SetActive(false);
}

void UIStartHint::ReleasePlayersWorm()
{
    // A controller whose worm is gone has nothing to release.
    if (Playground::Exist())
        if (const PlaygroundState* state = Playground::I()->NState.get())
            if (PlayerController* player = state->PController.Get(); player != nullptr && player->MyPawn)
                player->ToggleMove(true);
}

void UIStartHint::Update()
{
    const Engine::Vector2 keys = PlayerController::GetKeyboardInput();
    if (keys.x == 0.0f && keys.y == 0.0f)
        return;
    ReleasePlayersWorm();
    Hide();
}

void UIStartHint::OnPointerDown(Engine::UI::PointerEventData& e)
{
    ReleasePlayersWorm();
    if (Engine::UI::Joystick* stick = MyJoystick.Get())
        stick->OnPointerDown(e);
    // Only the picture goes; the object itself stays active to receive the drag and up events of
    // this gesture. OnPointerUp switches it off, and Show later turns both on again.
    if (Engine::GameObject* visual = Visual.Get())
        visual->SetActive(false);
}

void UIStartHint::OnDrag(Engine::UI::PointerEventData& e)
{
    if (Engine::UI::Joystick* stick = MyJoystick.Get())
        stick->OnDrag(e);
}

void UIStartHint::OnPointerUp(Engine::UI::PointerEventData& e)
{
    if (Engine::UI::Joystick* stick = MyJoystick.Get())
        stick->OnPointerUp(e);
    Hide();
}

} // namespace Nemora
