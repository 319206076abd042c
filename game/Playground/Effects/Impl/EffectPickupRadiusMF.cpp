/*
 * Scales the pickup catcher's radius at activation and by the reciprocal at removal, keeping only
 * the factor and not the radius from before.
 */
#include "game/Playground/Effects/Impl/EffectPickupRadiusMF.h"

#include <utility>

#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/Pawn/PickupCatcher.h"

namespace Nemora
{

EffectPickupRadiusMF::EffectPickupRadiusMF(std::shared_ptr<const FEffect> DataToSet)
    : EffectBase(std::move(DataToSet))
{
    // Without a row the factor stays 1, so applying and undoing it both leave the radius as it is.
    if (Data)
        MF = ReadFactor(*Data);
}

bool EffectPickupRadiusMF::Activate(Pawn* OwnerToSet)
{
    if (OwnerToSet != nullptr)
        if (PickupCatcher* catcher = OwnerToSet->PickCatcher())
            catcher->MfColliderRadius(MF);
    EffectBase::Activate(OwnerToSet);
    TakeVFX("VFX_PICKUP_RADIUS");
    return true;
}

bool EffectPickupRadiusMF::OnRemove()
{
    // A factor of 2 is undone by 0.5. The division relies on MF never being zero.
    if (Pawn* owner = Owner.Get())
        if (PickupCatcher* catcher = owner->PickCatcher())
            catcher->MfColliderRadius(1.0f / MF);
    ReturnVFX();
    return true;
}

} // namespace Nemora
