#include "game/Playground/Effects/Impl/EffectCamFOVMF.h"

#include <utility>

#include "game/Playground/Camera/PlaygroundCameraController.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/Playground.h"

namespace Nemora
{

namespace
{
// The match's camera, or none without a match (never creates the match).
PlaygroundCameraController* MatchCamera()
{
    return Playground::Exist() ? Playground::I()->CamController.Get() : nullptr;
}
} // namespace

EffectCamFOVMF::EffectCamFOVMF(std::shared_ptr<const FEffect> DataToSet) : EffectBase(std::move(DataToSet))
{
    if (Data)
        MF = ReadFactor(*Data);
}

bool EffectCamFOVMF::Activate(Pawn* OwnerToSet)
{
    // The camera follows the player's worm only, so a rival's camera-view boost has nothing to widen.
    if (OwnerToSet != nullptr && OwnerToSet->ID == 0)
        if (PlaygroundCameraController* cam = MatchCamera())
        {
            cam->UpdateCamFOVMF(MF, OwnerToSet->Score());
            bApplied = true;
        }
    EffectBase::Activate(OwnerToSet);
    return true;
}

bool EffectCamFOVMF::OnRemove()
{
    // Only a factor the camera took is given back, so the camera's product returns to what it was.
    if (bApplied)
        if (const Pawn* owner = Owner.Get())
            if (PlaygroundCameraController* cam = MatchCamera())
                cam->UpdateCamFOVMF(1.0f / MF, owner->Score());
    bApplied = false;
    return true;
}

} // namespace Nemora
