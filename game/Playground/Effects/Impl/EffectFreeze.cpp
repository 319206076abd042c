#include "Playground/Effects/Impl/EffectFreeze.h"

#include <utility>

#include "Playground/Pawn/Move2D.h"
#include "Playground/Pawn/Pawn.h"

namespace Nemora
{

EffectFreeze::EffectFreeze(std::shared_ptr<const FEffect> DataToSet) : EffectBase(std::move(DataToSet)) {}

bool EffectFreeze::Activate(Pawn* OwnerToSet)
{
    if (OwnerToSet != nullptr)
        if (Move2D* move = OwnerToSet->Move.Get())
            move->SetEnabled(false);
    // The cyan tint blink (0, 1, 1, 1) every 0.25 s joins here once the worm's visuals give the worm
    // its Blink and StopBlink.
    EffectBase::Activate(OwnerToSet);
    TakeVFX("VFX_FREEZE");
    return true;
}

bool EffectFreeze::OnRemove()
{
    // Movement comes back even while the controller holds the worm still: a held worm then crawls
    // straight on until it is released.
    if (Pawn* owner = Owner.Get())
        if (Move2D* move = owner->Move.Get())
            move->SetEnabled(true);
    ReturnVFX();
    return true;
}

} // namespace Nemora
