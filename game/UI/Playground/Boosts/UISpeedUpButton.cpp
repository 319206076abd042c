/*
 * Ties the release to an accepted press: OnPointerDown sets bHeld only once a player's worm is
 * found, and OnPointerUp undoes its work only while that flag is set.
 */
#include "UI/Playground/Boosts/UISpeedUpButton.h"

#include "Playground/Effects/EffectsController.h"
#include "Playground/Pawn/HeadScream.h"
#include "Playground/Pawn/Pawn.h"
#include "UI/Playground/UIPlayground.h"

namespace Nemora
{

void UISpeedUpButton::OnPointerDown()
{
    Pawn* worm = UIPlayground::PlayerWorm();
    if (worm == nullptr)
        return;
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
    // The worm is looked up again because it may be gone by now; the scream ends either way.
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
