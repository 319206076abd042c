#include "game/Playground/Effects/Impl/EffectFreeze.h"

#include <utility>

#include "game/Playground/Pawn/Move2D.h"
#include "game/Playground/Pawn/Pawn.h"

namespace Nemora
{

EffectFreeze::EffectFreeze(std::shared_ptr<const FEffect> DataToSet) : EffectBase(std::move(DataToSet)) {}

bool EffectFreeze::Activate(Pawn* OwnerToSet)
{
    if (OwnerToSet != nullptr)
        if (Move2D* move = OwnerToSet->Move.Get())
            move->SetEnabled(false);
    // The frozen worm blinks cyan, a quarter of a second each way, until it thaws.
    if (OwnerToSet != nullptr)
        OwnerToSet->Blink(Engine::Color(0.0f, 1.0f, 1.0f, 1.0f), 0.25f, false);
    EffectBase::Activate(OwnerToSet);
    TakeVFX("VFX_FREEZE");
    return true;
}

bool EffectFreeze::OnRemove()
{
    // Movement comes back even while the controller holds the worm still: a held worm then crawls
    // straight on until it is released.
    if (Pawn* owner = Owner.Get())
    {
        if (Move2D* move = owner->Move.Get())
            move->SetEnabled(true);
        owner->StopBlink();
    }
    ReturnVFX();
    return true;
}

} // namespace Nemora
