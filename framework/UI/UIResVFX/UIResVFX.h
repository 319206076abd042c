#pragma once
// One flying reward icon (a pooled object with an image). Started by its group: hidden for
// SmallDelay x its index, it bursts to a random offset (0.35 s) while growing to 1.5 times its
// scale (DistortDuration), then flies a curved path through a raised midpoint to the target
// (PathDuration) shrinking to EndScale, and lands: the target is punched, the landing sound plays,
// the icon goes back to its pool, and the last icon of a group takes the group back too. All in
// scaled time. With the defaults icon i lands 0.08 i + 0.95 s after the start.
// An icon whose flight ends before it lands (taken back by its pool, or destroyed) stops there and
// hands the group on to the icon of that group that is still in flight and lands last, or, with
// none left in flight, takes the group back itself: a group never stays out of its pool.
// The icon shows its reward's picture or nothing: its image is drawn only while it holds a sprite,
// and a new flight drops the picture of the last one, so an icon whose picture has not arrived (or
// never does) is never drawn as a blank square or as another reward.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Object.h"
#include "framework/ObjectPool/TheObjectPool.h"

namespace Corvant
{

class UIResVFX : public Engine::Component, public TheObjectPool::IPoolObject
{
  public:
    static constexpr float BurstSeconds = 0.35f;
    static constexpr float GrowthFactor = 1.5f;

    Engine::Vector3 DistortRange{180.0f, 150.0f, 0.0f};
    float EndScale = 0.3f;
    float SmallDelay = 0.08f;
    float DistortDuration = 0.35f;
    float PathDuration = 0.6f;
    Engine::Vector3 MiddlePointOffset{-1.0f, 2.0f, 0.0f};
    std::string AudioSound;
    int Idx = 0;
    Engine::Ref<Engine::GameObject> Bunch;

    // Puts the icon under its group at a position (local to the group, or in world space) and a
    // uniform scale, and starts loading its picture on the group: the icon itself is switched off
    // until its burst starts, which would end a load running on it.
    void PlaceInGroup(Engine::Component& Group, const Engine::Vector3& Position, bool bWorldSpace,
                      float Scale, const std::string& IconAddress);
    void SetDistort(int Index, Engine::GameObject* Destination, Engine::GameObject* BunchToReturn);
    // Kills what runs on the target, resets its scale and punches it.
    static void DoPunchScale(Engine::Transform& Target);
    // From SetDistort until it lands or its flight ends early.
    bool IsFlying() const { return bFlying; }

    void LateUpdate() override;
    void PoolBeginPlay() override {}
    // Taken back by the pool before it landed: the flight stops here.
    void PoolEndPlay() override;
    void OnDestroy() override;

  private:
    void SetStarPath();
    void OnStarLanded();
    // The flight is over without a landing: the group goes on with its other icons, or back.
    void EndFlightEarly();

    Engine::Ref<Engine::GameObject> destination_;
    bool bFlying = false;
};

} // namespace Corvant
