#pragma once
// The world's trigger physics: the collision matrix by layer, persistent ignore pairs between
// colliders, and the per-frame trigger pass that turns pair changes into callbacks.
// Dispatch is safe against callbacks that change the world: an enter computed in this pass whose
// collider has since been disabled, moved, resized or deactivated is dropped (and reconsidered by
// the next pass), never delivered.

#include <string_view>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Physics/TriggerWorld.h"

namespace Engine
{

class Collider2D;
class GameObject;
class Transform;
class World;

class Physics2D
{
public:
    Physics2D();
    ~Physics2D();
    // Registers the triggers step (the world calls it when it makes the service).
    void Attach(World& world);

    void SetLayerCollision(int layerA, int layerB, bool collide);
    void SetLayerCollision(std::string_view a, std::string_view b, bool collide);
    bool LayersCollide(int a, int b) const { return world_.LayersCollide(a, b); }
    void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    bool IsIgnored(const Collider2D& a, const Collider2D& b) const;

    // The frame's triggers step.
    void Step();

    // Colliders overlapping a circle (enabled ones, on layers colliding with `layer`; -1 = any).
    void OverlapCircle(const Vector2& center, float radius, int layer, std::vector<Collider2D*>& out) const;

    TriggerWorld& Raw() { return world_; }
    std::size_t ColliderCount() const { return world_.ColliderCount(); }
    std::uint64_t EventsDelivered() const { return delivered_; }
    std::uint64_t EventsDropped() const { return dropped_; }

private:
    friend class Collider2D;
    void Register(Collider2D& c);
    void Unregister(Collider2D& c);
    void SetEnabled(Collider2D& c, bool enabled);
    void ShapeChanged(const Collider2D& c);
    // True when the collider's layer, transform or shape changed since it was last synced.
    bool NeedsSync(ColliderId id) const;
    void Sync(Collider2D& c);
    // Drops the places of unregistered colliders from the sync order, keeping the order.
    void CloseActiveGaps();
    // Exits raised at once (disable, remove, ignore, layer change).
    void DeliverImmediateExits(const std::vector<TriggerEvent>& exits, Collider2D* removed);
    bool EnterPending(ColliderId a, ColliderId b) const;
    void Deliver(Collider2D& a, Collider2D& b, bool enter);
    Collider2D* At(ColliderId id) const { return id < byId_.size() ? byId_[id] : nullptr; }

    TriggerWorld world_;
    std::vector<Collider2D*> byId_;
    std::vector<Collider2D*> active_; // registered colliders, for the per-frame sync (null: gone)
    // Beside active_, so that the sync finds out which colliders changed without touching them:
    // each one's id, and by id what the last sync saw. The object and the transform are kept
    // here so that reading the layer and the transform's version chases no pointer of the
    // collider's own.
    std::vector<ColliderId> activeIds_;
    struct Synced
    {
        const GameObject* object = nullptr;
        const Transform* transform = nullptr;
        std::uint32_t activeAt = 0; // place in active_
        int layer = -1;
        std::uint32_t transformVersion = 0;
        bool shapeDirty = false;
        bool enabled = false;
    };
    std::vector<Synced> synced_;
    std::size_t activeGaps_ = 0;
    std::vector<TriggerEvent> events_;
    std::vector<TriggerEvent> exits_;
    std::size_t dispatchIndex_ = 0;
    bool dispatching_ = false;
    std::uint64_t delivered_ = 0;
    std::uint64_t dropped_ = 0;
};

} // namespace Engine
