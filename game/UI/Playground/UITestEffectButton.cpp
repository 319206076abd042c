/*
 * Turns clicks on the button beside it into an alternating flag that is passed to the running
 * match's state.
 */
#include "UI/Playground/UITestEffectButton.h"

#include "Core/GameObject.h"
#include "Playground/Playground.h"
#include "Playground/PlaygroundState.h"
#include "UI/Button.h"

namespace Nemora
{

void UITestEffectButton::Awake()
{
    if (auto* button = gameObject().GetComponent<Engine::UI::Button>())
        button->EventOnClick.Add(this, &UITestEffectButton::OnClick);
}

void UITestEffectButton::OnDestroy()
{
    if (auto* button = gameObject().GetComponent<Engine::UI::Button>())
        button->EventOnClick.Remove(this, &UITestEffectButton::OnClick);
}

void UITestEffectButton::OnClick()
{
    // Flipped before the call, so the first click passes true; the flag changes even when no match
    // is there to receive it.
    bPause = !bPause;
    if (Playground::Exist())
        if (PlaygroundState* state = Playground::I()->NState.get())
            state->ToggleMove(bPause);
}

} // namespace Nemora
