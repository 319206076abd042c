#pragma once
// SEAM: placeholder for the worm's container of timed effects, which the timed-effects issue fills.
// It holds the operations the worm and the player's controller call and does nothing with them:
// no effect is ever queued or run, so every answer is the neutral one a missing container gives.
// The real container replaces this file whole; the names and signatures are the ones it keeps.
#include <memory>

#include "Core/Component.h"
#include "Core/Event.h"

namespace Nemora
{

class Pawn;
class EffectBase;

class EffectsController : public Engine::Component
{
public:
    // (owner, effect) for every newly activated effect; never raised by this placeholder.
    Engine::Event<Pawn*, EffectBase*> EventOnNewEffect;

    void BeginPlay(Pawn* OwnerToSet);
    void Revive();
    void EndPlay();
    void HandleDeath();
    void ApplyEffect(std::shared_ptr<EffectBase> EBase);
};

} // namespace Nemora
