#pragma once
// Holds the worm in place while it runs by switching its head's movement off, and switches it back
// on at removal; shows the "VFX_FREEZE" visual behind the head.
#include <memory>

#include "game/Playground/Effects/EffectBase.h"

namespace Nemora
{

class EffectFreeze : public EffectBase
{
public:

    explicit EffectFreeze(std::shared_ptr<const FEffect> DataToSet);

    bool Activate(Pawn* OwnerToSet) override;
    bool OnRemove() override;
};

} // namespace Nemora
