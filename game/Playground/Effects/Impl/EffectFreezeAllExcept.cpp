/*
 * Walks the match's controllers once, at activation, and hands each other worm a "Freeze" of its
 * own. It keeps no record of the worms it reached, so its removal gives back only the visual.
 */
#include "game/Playground/Effects/Impl/EffectFreezeAllExcept.h"

#include <utility>
#include <vector>

#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/PawnController.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundState.h"

namespace Nemora
{

EffectFreezeAllExcept::EffectFreezeAllExcept(std::shared_ptr<const FEffect> DataToSet)
    : EffectBase(std::move(DataToSet))
{
}

bool EffectFreezeAllExcept::Activate(Pawn* OwnerToSet)
{
    if (Playground::Exist() && Playground::I()->NState)
    {
        // Over a copy: each application calls into another worm.
        const std::vector<Engine::Ref<PawnController>> controllers = Playground::I()->NState->AllControllers;
        for (const Engine::Ref<PawnController>& ref : controllers)
        {
            PawnController* c = ref.Get();
            Pawn* worm = c != nullptr ? c->MyPawn.Get() : nullptr;
            // The pointer comparison is what spares the owner. With a null owner it spares no one,
            // and each worm found is frozen.
            if (worm != nullptr && worm != OwnerToSet)
                worm->ApplyEffect("Freeze");
        }
    }
    EffectBase::Activate(OwnerToSet);
    TakeVFX("VFX_FREEZE_ALL");
    return true;
}

bool EffectFreezeAllExcept::OnRemove()
{
    ReturnVFX();
    return true;
}

} // namespace Nemora
