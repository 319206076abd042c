#pragma once
// The pickup-radius ring: a soft ring with beads orbiting on it, drawn exactly where the followed
// head's catch circle reaches, so the player sees how far food now flies to the worm. The object
// is expected to carry a Follower aimed at a worm's head (the ring's units are the head's).
//
// Contract: every frame the ring's radius is the catch circle's radius (the head's PickupCatcher
// collider, in head units); without a followed head or catcher the last radius stays.
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/Color.h"

namespace Nemora
{

class RadiusRingLook : public Engine::Component
{
  public:
    int Beads = 6;
    float DegreesPerSecond = 60.0f;
    Engine::Color Colour{1.0f, 0.55f, 0.5f, 0.6f};
    float Radius = 1.5f; // the radius drawn, updated from the catcher

    void OnEnable() override;
    void LateUpdate() override;

  private:
    void Apply();
    Engine::Ref<Engine::GameObject> ring_;
    std::vector<Engine::Ref<Engine::GameObject>> beads_;
    float age_ = 0.0f;
};

} // namespace Nemora
