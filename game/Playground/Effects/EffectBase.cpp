/*
 * Supplies what timed effects share: the countdown, the reading of a multiplier and the pooled
 * visual. The constructor copies the duration and the ticking flag out of the row, and Activate
 * stores the owner. Activate has to run before TakeVFX, which needs that owner to attach a visual.
 */
#include "game/Playground/Effects/EffectBase.h"

#include <cmath>
#include <utility>

#include "engine/Core/Transform.h"
#include "framework/ObjectPool/PoolExtensionMethods.h"
#include "framework/ObjectPool/TheObjectPool.h"
#include "game/Playground/Effects/Follower.h"
#include "game/Playground/Pawn/Pawn.h"

namespace Nemora
{

EffectBase::EffectBase(std::shared_ptr<const FEffect> DataToSet) { InitVals(std::move(DataToSet)); }

EffectBase::~EffectBase() = default;

void EffectBase::InitVals(std::shared_ptr<const FEffect> DataToSet)
{
    Data = std::move(DataToSet);
    bTicking = Data != nullptr && Data->bTicking;
    DurationLeft = OverallDuration = Data != nullptr ? Data->Duration : 0.0f;
}

bool EffectBase::Activate(Pawn* OwnerToSet)
{
    Owner = OwnerToSet;
    return true;
}

bool EffectBase::OnAdd(Pawn* /*Owner*/) { return true; }

void EffectBase::Update(float DeltaTime)
{
    // Counting stops once the value is 0 or less: 0.01 s left minus a 0.016 s frame gives -0.006
    // and stays there.
    if (DurationLeft > 0.0f)
        DurationLeft -= DeltaTime;
}

void EffectBase::Tick() {}

void EffectBase::OnPawnDead() {}

bool EffectBase::OnRemove() { return true; }

const std::string& EffectBase::UID() const
{
    static const std::string none;
    // The static empty string lets the method return a reference even without a row.
    return Data != nullptr ? Data->UID : none;
}

float EffectBase::ReadFactor(const FEffect& Row)
{
    if (Row.FVals.empty())
        return 1.0f;
    const float f = Row.FVals[0];
    return std::isfinite(f) && f > 0.0f ? f : 1.0f;
}

void EffectBase::TakeVFX(std::string_view Tag)
{
    // Runs before the owner check, so the old visual goes back even when no new one can be taken.
    ReturnVFX();
    Pawn* owner = Owner.Get();
    if (owner == nullptr)
        return;
    Engine::GameObject* vfx = Corvant::TheObjectPool::Get(Tag, true);
    VFX = vfx;
    if (vfx == nullptr)
        return;
    Engine::Transform* head = owner->TRANS();
    // The offset is worked out once, from the head's present scale: a scale of 2 gives -3 on z,
    // and later growth does not change it.
    if (Follower* f = vfx->GetComponent<Follower>(); f != nullptr && head != nullptr)
        f->Follow(head, Engine::Vector3(0.0f, 0.0f, -1.5f * head->LossyScale().x));
}

void EffectBase::ReturnVFX()
{
    if (Engine::GameObject* vfx = VFX.Get())
        Corvant::PoolExtensionMethods::PoolDestroy(vfx);
    VFX.Reset();
}

} // namespace Nemora
