/*
 * Turns a press into a held effect, blink and scream, and the release into their removal, with
 * bHeld pairing the two.
 */
#include "game/UI/Playground/Boosts/UISpeedUpButton.h"

#include "game/Playground/Effects/EffectsController.h"
#include "game/Playground/Pawn/HeadScream.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/UI/Playground/UIPlayground.h"

namespace Nemora
{

void UISpeedUpButton::OnPointerDown()
{
    Pawn* worm = UIPlayground::PlayerWorm();
    if (worm == nullptr)
        return;
    // Set only once a worm is found, so a release undoes nothing that a press did not start.
    bHeld = true;
    worm->ApplyEffect(EffectUID);
    worm->Blink(BlinkColor, BlinkTime, false);
    if (HeadScream* scream = HScream.Get())
        scream->Toggle(true);
}

void UISpeedUpButton::OnPointerUp()
{
    if (!bHeld)
        return;
    bHeld = false;
    // The worm may be gone by the time of release; the scream is still switched off below.
    if (Pawn* worm = UIPlayground::PlayerWorm())
    {
        if (EffectsController* fx = worm->Effects.Get())
            fx->RemoveEffect(EffectUID);
        worm->StopBlink();
    }
    if (HeadScream* scream = HScream.Get())
        scream->Toggle(false);
}

} // namespace Nemora
