/*
 * Flips a flag on each click and passes it to the match state's ToggleMove; the click handler
 * lives from Awake to OnDestroy.
 */
#include "game/UI/Playground/UITestEffectButton.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundState.h"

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
    // Flipped even when no match exists, so such a click still changes what the next one sends.
    bPause = !bPause;
    if (Playground::Exist())
        if (PlaygroundState* state = Playground::I()->NState.get())
            state->ToggleMove(bPause);
}

} // namespace Nemora
