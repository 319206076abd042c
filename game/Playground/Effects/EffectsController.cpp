#include "Playground/Effects/EffectsController.h"

namespace Nemora
{

// Placeholder bodies: see the header. Nothing is kept, so nothing runs or expires.
void EffectsController::BeginPlay(Pawn* /*OwnerToSet*/) {}
void EffectsController::Revive() {}
void EffectsController::EndPlay() {}
void EffectsController::HandleDeath() {}
void EffectsController::ApplyEffect(std::shared_ptr<EffectBase> /*EBase*/) {}

} // namespace Nemora
