#pragma once
// The marker on every pooled object: the pool that owns it (PoolTag), its slot in that pool
// (PoolID, -1 for an object no pool made), when it last became active (seconds since the scene
// loaded), and an optional lifetime after which it returns itself to its pool.
// Contract: the activation time is taken and the lifetime timer restarted on every activation; every
// frame while active with Lifetime() > 0, the frame's scaled time is added to the timer, and the
// object goes back to its pool (PoolDestroy) once the timer reaches the lifetime. A lifetime given
// while the object is in use therefore counts from then on; one given between activations counts
// from the next. An object without a lifetime costs the frame nothing until it is given one.

#include <string>

#include "engine/Core/Component.h"

namespace Corvant
{

class PoolObject : public Engine::Component
{
  public:
    std::string PoolTag;
    int PoolID = -1;
    float ActivationTime = 0.0f;
    // <= 0: no limit.
    float Lifetime() const { return lifetime_; }
    void SetLifetime(float Seconds);

    void Init(std::string TagToSet, int IDToSet);
    // "{PoolTag} {PoolID} Time: {ActivationTime}"
    std::string ToString() const;

    float Timer() const { return timer_; }

    void OnEnable() override;
    void Update() override;

  private:
    float lifetime_ = -1.0f;
    float timer_ = 0.0f;
};

} // namespace Corvant
