/*
 * Scales the owner's speed at activation and by the reciprocal at removal, remembering only the
 * factor: 1.25 is undone by 0.8.
 */
#include "game/Playground/Effects/Impl/EffectSpeedMF.h"

#include <utility>

#include "game/Playground/Pawn/Pawn.h"

namespace Nemora
{

EffectSpeedMF::EffectSpeedMF(std::shared_ptr<const FEffect> DataToSet) : EffectBase(std::move(DataToSet))
{
    // Without a row the factor stays 1 and the speed does not change.
    if (Data)
        SpeedMF = ReadFactor(*Data);
}

bool EffectSpeedMF::Activate(Pawn* OwnerToSet)
{
    if (OwnerToSet != nullptr)
        OwnerToSet->SpeedMF(SpeedMF);
    EffectBase::Activate(OwnerToSet);
    TakeVFX("VFX_SPEED_MF");
    return true;
}

bool EffectSpeedMF::OnRemove()
{
    if (Pawn* owner = Owner.Get())
        owner->SpeedMF(1.0f / SpeedMF);
    ReturnVFX();
    return true;
}

} // namespace Nemora
