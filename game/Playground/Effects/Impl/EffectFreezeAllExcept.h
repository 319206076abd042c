#pragma once
// Applies "Freeze" to every other worm of the match (alive or not: a dead worm keeps it queued and
// is frozen when it comes back); the frozen worms end their own freezes. Shows "VFX_FREEZE_ALL"
// behind the owner's head while it runs.
#include <memory>

#include "game/Playground/Effects/EffectBase.h"

namespace Nemora
{

class EffectFreezeAllExcept : public EffectBase
{
public:

    explicit EffectFreezeAllExcept(std::shared_ptr<const FEffect> DataToSet);

    bool Activate(Pawn* OwnerToSet) override;
    bool OnRemove() override;
};

} // namespace Nemora
