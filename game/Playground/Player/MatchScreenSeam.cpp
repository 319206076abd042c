/*
 * Passes the player's effect and end-of-play calls on to the running match's screen, looked up
 * anew on each call, so no pointer to a screen is kept.
 */
#include "game/Playground/Player/MatchScreenSeam.h"

#include "game/Playground/Playground.h"
#include "game/UI/Playground/UIPlayground.h"

namespace Nemora
{

namespace
{
UIPlayground* Screen()
{
    return Playground::Exist() ? Playground::I()->PlaygroundUI.Get() : nullptr;
}
} // namespace

void MatchScreenSeam::OnNewPlayerEffect(EffectBase* Effect)
{
    if (UIPlayground* ui = Screen())
        ui->OnNewPlayerEffect(Effect);
}

void MatchScreenSeam::OnPlayerEndPlay()
{
    if (UIPlayground* ui = Screen())
        ui->OnPlayerEndPlay();
}

} // namespace Nemora
