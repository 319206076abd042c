/*
 * Draws a ring with orbiting beads as child shapes and keeps them at the reach of the followed
 * head's catcher. The first OnEnable builds the children through AddShape, and later ones only
 * restart the clock. LateUpdate reads the radius from the catcher and then calls Apply, which
 * sizes the ring and places the beads from Radius and age_.
 */
#include "game/VFX/RadiusRingLook.h"

#include <cmath>

#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Render/ShapeRenderer.h"
#include "game/Playground/Effects/Follower.h"
#include "game/Playground/Pawn/PickupCatcher.h"

namespace Nemora
{

namespace
{
Engine::ShapeRenderer* AddShape(Engine::World& World, Engine::Transform& Parent, const char* Name,
                                Engine::ShapeKind Kind, const Engine::Color& Colour)
{
    auto* shape = World.CreateGameObject(Name, &Parent)->AddComponent<Engine::ShapeRenderer>();
    shape->SetShape(Kind);
    shape->SetColor(Colour);
    shape->SetSoftness(0.06f);
    shape->SetSortingOrder(1); // over the pickups, under the worms
    return shape;
}
} // namespace

void RadiusRingLook::OnEnable()
{
    // Beads and Colour are read only while building, so they must be set before the first
    // activation.
    if (!ring_)
    {
        Engine::ShapeRenderer* ring =
            AddShape(GetWorld(), transform(), "Ring", Engine::ShapeKind::Ring, Colour);
        ring->SetThickness(0.07f);
        ring_ = Engine::Ref<Engine::GameObject>(&ring->gameObject());
        for (int i = 0; i < Beads; ++i)
        {
            Engine::ShapeRenderer* bead = AddShape(GetWorld(), transform(), "Bead", Engine::ShapeKind::Circle,
                                                   Engine::Colors::WithAlpha(Colour, 0.95f));
            bead->SetRadius(0.09f);
            beads_.emplace_back(&bead->gameObject());
        }
    }
    age_ = 0.0f;
    Apply();
}

void RadiusRingLook::LateUpdate()
{
    age_ += Engine::Time::DeltaTime();
    // Each link may be missing, and then Radius keeps its last value. The catcher's own scale is
    // multiplied in to get head units: a circle of 1.5 on a catcher scaled by 2 reaches 3.
    if (const Follower* follower = GetComponent<Follower>())
        if (Engine::Transform* head = follower->Target())
            if (const PickupCatcher* catcher = head->gameObject().GetComponentInChildren<PickupCatcher>())
                if (const Engine::CircleCollider2D* circle = catcher->MyCollider.Get())
                    Radius = circle->Radius() * catcher->transform().LocalScale().x;
    Apply();
}

void RadiusRingLook::Apply()
{
    if (Engine::GameObject* go = ring_.Get())
        go->GetComponent<Engine::ShapeRenderer>()->SetRadius(Radius);
    const int n = static_cast<int>(beads_.size());
    for (int i = 0; i < n; ++i)
        if (Engine::GameObject* go = beads_[static_cast<std::size_t>(i)].Get())
        {
            // The beads share the circle evenly. With 6 beads at 60 degrees per second, after one
            // second each stands where the next one started.
            const float a =
                Engine::Math::Deg2Rad * (DegreesPerSecond * age_ + 360.0f * static_cast<float>(i) / n);
            go->transform().SetLocalPosition(
                Engine::Vector3(std::cos(a) * Radius, std::sin(a) * Radius, 0.0f));
        }
}

} // namespace Nemora
