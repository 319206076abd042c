#pragma once
// SEAM: what the player's controller tells the match screen (its active-effects row), which the
// match and HUD issues provide. Until they exist no match exists, and the controller's calls do
// nothing, as the design says they do without a match.
namespace Nemora
{

class EffectBase;

class MatchScreenSeam
{
public:
    static void OnNewPlayerEffect(EffectBase* /*Effect*/) {}
    static void OnPlayerEndPlay() {}
};

} // namespace Nemora
