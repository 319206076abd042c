#pragma once
// Multiplies the radius of the worm's pickup catcher by the row's factor while it runs and divides
// it back on removal; shows the "VFX_PICKUP_RADIUS" visual behind the head.
#include <memory>

#include "game/Playground/Effects/EffectBase.h"

namespace Nemora
{

class EffectPickupRadiusMF : public EffectBase
{
public:
    float MF = 1.0f; // FVals[0], always positive and finite

    explicit EffectPickupRadiusMF(std::shared_ptr<const FEffect> DataToSet);

    bool Activate(Pawn* OwnerToSet) override;
    bool OnRemove() override;
};

} // namespace Nemora
