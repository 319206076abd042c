#pragma once
// Widens the match camera's view by the row's factor while it runs, for the player's worm (ID 0)
// only and only while a match exists; on any other worm it runs and expires without a change.
#include <memory>

#include "game/Playground/Effects/EffectBase.h"

namespace Nemora
{

class EffectCamFOVMF : public EffectBase
{
public:
    float MF = 1.0f; // FVals[0], always positive and finite
    bool bApplied = false; // the camera took the factor, so removal owes it the reciprocal

    explicit EffectCamFOVMF(std::shared_ptr<const FEffect> DataToSet);

    bool Activate(Pawn* OwnerToSet) override;
    bool OnRemove() override;
};

} // namespace Nemora
