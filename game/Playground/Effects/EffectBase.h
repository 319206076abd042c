#pragma once
// A running timed effect on one worm, built from one row of the effect table and run by the worm's
// EffectsController. The base counts the row's duration down and changes nothing; each effect class
// applies its change in Activate and undoes it in OnRemove.
//
// Contract: the row is shared with the table and never changed. DurationLeft starts at the row's
// Duration and falls by every Update's frame time without a floor; OverallDuration is what it is
// measured against (both grow when a unique effect is extended). An effect object runs once: from
// its application until OnRemove, after which it is dropped. An effect holds at most one pooled
// visual: taking one first returns any it already holds, and removal returns it; when the pool hands
// out nothing the effect runs without one.
#include <memory>
#include <string_view>

#include "engine/Core/GameObject.h"
#include "game/Configs/FEffect.h"

namespace Nemora
{

class Pawn;

class EffectBase
{
public:
    std::shared_ptr<const FEffect> Data;
    Engine::Ref<Pawn> Owner;
    bool bTicking = false;
    float DurationLeft = 0.0f;
    float OverallDuration = 1.0f;

    // Without a row the effect has no duration and is never kept.
    explicit EffectBase(std::shared_ptr<const FEffect> DataToSet);
    virtual ~EffectBase();
    EffectBase(const EffectBase&) = delete;
    EffectBase& operator=(const EffectBase&) = delete;

    virtual bool Activate(Pawn* OwnerToSet);
    virtual bool OnAdd(Pawn* Owner);
    virtual void Update(float DeltaTime);
    virtual void Tick();
    virtual void OnPawnDead();
    virtual bool OnRemove();

    // The row's identifier; empty without a row.
    const std::string& UID() const;
    // The visual this effect holds, or null.
    Engine::GameObject* GetVFX() const { return VFX.Get(); }

    // The factor a multiplier row gives: FVals[0], or 1 when the list is empty or the value is not
    // a positive finite number (so an undo by its reciprocal is always defined).
    static float ReadFactor(const FEffect& Row);

protected:
    // Called once, from the constructor (so the multiplier classes read their factor in theirs).
    void InitVals(std::shared_ptr<const FEffect> DataToSet);
    // Takes a visual from the pool under Tag (position and rotation reset) and, when it carries a
    // Follower, makes it follow the owner's head 1.5 head-scales behind it on z.
    void TakeVFX(std::string_view Tag);
    // Returns the held visual to its pool when it still exists.
    void ReturnVFX();

    Engine::Ref<Engine::GameObject> VFX;
};

} // namespace Nemora
