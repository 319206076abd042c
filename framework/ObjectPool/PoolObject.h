#pragma once
// The marker on every pooled object: the pool that owns it (PoolTag), its slot in that pool
// (PoolID, -1 for an object no pool made), when it last became active (seconds since the scene
// loaded), and an optional lifetime after which it returns itself to its pool.
// Contract: the activation time is taken and the lifetime timer restarted on every activation; while
// active with Lifetime > 0, the object goes back to its pool (PoolDestroy) once Lifetime seconds of
// scaled time have passed since then. The lifetime is read on the first frame after each
// activation: one set later in that activation counts from the next one.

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
    float Lifetime = -1.0f; // <= 0: no limit

    void Init(std::string TagToSet, int IDToSet);
    // "{PoolTag} {PoolID} Time: {ActivationTime}"
    std::string ToString() const;

    float Timer() const { return timer_; }

    void OnEnable() override;
    void Update() override;

  private:
    float timer_ = 0.0f;
};

} // namespace Corvant
