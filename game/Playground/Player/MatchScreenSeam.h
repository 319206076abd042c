#pragma once
// What the player's controller tells the match screen (its active-effects row): forwarded to the
// running match's screen; nothing without a match or a screen.
namespace Nemora
{

class EffectBase;

class MatchScreenSeam
{
public:
    static void OnNewPlayerEffect(EffectBase* Effect);
    static void OnPlayerEndPlay();
};

} // namespace Nemora
