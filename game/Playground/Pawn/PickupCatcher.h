#pragma once
// The circle below the head that catches pickups: a pickup whose trigger meets it calls OnPickup,
// which raises EventOnItemCatch for the worm.
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"

namespace Engine
{
class CircleCollider2D;
}

namespace Nemora
{

class PickupItem;

class PickupCatcher : public Engine::Component
{
public:
    Engine::Event<PickupItem*> EventOnItemCatch;
    Engine::Ref<Engine::CircleCollider2D> MyCollider; // found at creation

    void Awake() override;
    void OnPickup(PickupItem* Item);
    // Multiplies the catch circle's radius (the pickup-radius effect and its undo).
    void MfColliderRadius(float MFCoef);
};

} // namespace Nemora
