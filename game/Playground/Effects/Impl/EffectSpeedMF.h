#pragma once
// Multiplies the worm's speed by the row's factor while it runs and divides it back on removal;
// shows the "VFX_SPEED_MF" visual behind the head.
#include <memory>

#include "game/Playground/Effects/EffectBase.h"

namespace Nemora
{

class EffectSpeedMF : public EffectBase
{
public:
    float SpeedMF = 1.0f; // FVals[0], always positive and finite

    explicit EffectSpeedMF(std::shared_ptr<const FEffect> DataToSet);

    bool Activate(Pawn* OwnerToSet) override;
    bool OnRemove() override;
};

} // namespace Nemora
