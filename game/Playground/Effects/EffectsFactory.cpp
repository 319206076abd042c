/*
 * Compares the row's implementation text with the known identifiers in turn and builds the effect
 * class of the first match. The raw-pointer overload copies the row into shared ownership and then
 * takes the same path, so a new effect class needs its branch in the first overload only.
 */
#include "game/Playground/Effects/EffectsFactory.h"

#include <utility>

#include "game/Configs/EffectsConfigSO.h"
#include "game/Playground/Effects/Impl/EffectCamFOVMF.h"
#include "game/Playground/Effects/Impl/EffectFreeze.h"
#include "game/Playground/Effects/Impl/EffectFreezeAllExcept.h"
#include "game/Playground/Effects/Impl/EffectInvulnerability.h"
#include "game/Playground/Effects/Impl/EffectPickupRadiusMF.h"
#include "game/Playground/Effects/Impl/EffectSpeedMF.h"

namespace Nemora
{

std::shared_ptr<EffectBase> EffectsFactory::GetImplementation(std::shared_ptr<const FEffect> Data)
{
    if (!Data)
        return nullptr;
    // Refers to text inside the row, so it is read before a branch moves Data into the new effect;
    // each branch returns at once after that.
    const std::string& impl = Data->ImplUID;
    if (impl == EffectsConfigSO::SPEED_MF)
        return std::make_shared<EffectSpeedMF>(std::move(Data));
    if (impl == EffectsConfigSO::INVULNERABILITY)
        return std::make_shared<EffectInvulnerability>(std::move(Data));
    if (impl == EffectsConfigSO::PICKUP_RADIUS_MF)
        return std::make_shared<EffectPickupRadiusMF>(std::move(Data));
    if (impl == EffectsConfigSO::CAM_FOV_MF)
        return std::make_shared<EffectCamFOVMF>(std::move(Data));
    if (impl == EffectsConfigSO::FREEZE)
        return std::make_shared<EffectFreeze>(std::move(Data));
    if (impl == EffectsConfigSO::FREEZE_ALL_EXCEPT)
        return std::make_shared<EffectFreezeAllExcept>(std::move(Data));
    // EffectsController::ApplyEffect ignores a null effect, so this result can be passed to it
    // directly.
    return nullptr;
}

std::shared_ptr<EffectBase> EffectsFactory::GetImplementation(const FEffect* Data)
{
    if (Data == nullptr)
        return nullptr;
    return GetImplementation(std::make_shared<const FEffect>(*Data));
}

} // namespace Nemora
