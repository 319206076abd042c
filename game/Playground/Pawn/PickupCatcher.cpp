/*
 * Relays caught pickups to listeners and scales the catch circle.
 */
#include "game/Playground/Pawn/PickupCatcher.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Physics/Collider2D.h"

namespace Nemora
{

void PickupCatcher::Awake()
{
    MyCollider = GetComponent<Engine::CircleCollider2D>();
    if (!MyCollider)
        Engine::Log::Error("Unable to find pickup catcher collider!", gameObject().Name());
}

void PickupCatcher::OnPickup(PickupItem* Item) { EventOnItemCatch.Raise(Item); }

void PickupCatcher::MfColliderRadius(float MFCoef)
{
    // Factors build up on the current radius: 1.5 times 2 gives 3, and undoing it takes 0.5. A
    // factor of zero cannot be undone.
    if (Engine::CircleCollider2D* c = MyCollider.Get())
        c->SetRadius(c->Radius() * MFCoef);
}

} // namespace Nemora
