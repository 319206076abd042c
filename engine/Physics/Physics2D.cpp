/*
 * Keeps the trigger world in step with the collider components and turns its events into enter and
 * exit callbacks. Step syncs changed colliders, runs the pass and delivers its events in order;
 * disabling, removing, ignoring or changing layer delivers exits at once instead. byId_ and
 * synced_ are indexed by collider id, while active_ and activeIds_ run in parallel in registration
 * order. Callbacks can call back into this class, so lists being walked and cached references must
 * survive that.
 */
#include "engine/Physics/Physics2D.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Layers.h"

namespace Engine
{

Physics2D::Physics2D() = default;
Physics2D::~Physics2D() = default;

void Physics2D::Attach(World& world) { world.AddFrameWork(FrameStep::Triggers, [this] { Step(); }); }

void Physics2D::SetLayerCollision(int a, int b, bool collide) { world_.SetLayerCollision(a, b, collide); }

void Physics2D::SetLayerCollision(std::string_view a, std::string_view b, bool collide)
{
    const int la = Layers::NameToLayer(a), lb = Layers::NameToLayer(b);
    // An unknown name comes back as -1, and then the rule is left unchanged.
    if (la >= 0 && lb >= 0)
        world_.SetLayerCollision(la, lb, collide);
}

void Physics2D::Register(Collider2D& c)
{
    const int layer = c.gameObject().Layer();
    c.id_ = world_.Add(layer, c.WorldShape(), true);
    c.registered_ = true;
    ++c.generation_;
    // The shape was read just now, so the generations are made equal; otherwise the first enter
    // would be dropped as stale.
    c.syncedGeneration_ = c.generation_;
    // Ids are used as indices, so the tables must reach the new one: id 7 with five entries grows
    // them to eight.
    if (byId_.size() <= c.id_)
    {
        byId_.resize(c.id_ + 1, nullptr);
        synced_.resize(c.id_ + 1);
    }
    byId_[c.id_] = &c;
    Synced& s = synced_[c.id_];
    s.object = &c.gameObject();
    s.transform = &c.transform();
    // Remembers the slot in active_ so that Unregister can find it without a search.
    s.activeAt = static_cast<std::uint32_t>(active_.size());
    s.layer = layer;
    s.transformVersion = c.transform().WorldVersion();
    s.shapeDirty = false;
    s.enabled = true;
    active_.push_back(&c);
    activeIds_.push_back(c.id_);
}

void Physics2D::Unregister(Collider2D& c)
{
    if (!c.registered_)
        return;
    exits_.clear();
    world_.Remove(c.id_, exits_);
    std::vector<TriggerEvent> exits;
    // Moved to a local list because an exit callback may unregister another collider, which clears
    // and refills exits_.
    exits.swap(exits_);
    DeliverImmediateExits(exits, &c);
    // Checked again after the callbacks, which may have changed the tables. Until here the
    // collider is still registered, so callbacks can look it up.
    if (c.id_ < byId_.size() && byId_[c.id_] == &c)
    {
        // Its place in the sync order is left empty; the next Step closes the gaps.
        const std::uint32_t at = synced_[c.id_].activeAt;
        if (at < active_.size() && active_[at] == &c)
        {
            // Erasing would shift later entries, and this can run inside Step's sync loop when an
            // exit callback destroys a collider.
            active_[at] = nullptr;
            activeIds_[at] = InvalidCollider;
            ++activeGaps_;
        }
        byId_[c.id_] = nullptr;
        synced_[c.id_] = {};
    }
    c.registered_ = false;
    // Cleared last, as DeliverImmediateExits recognises the removed collider by its id.
    c.id_ = InvalidCollider;
}

void Physics2D::SetEnabled(Collider2D& c, bool enabled)
{
    // Makes an enter still waiting for delivery stale when the collider is disabled in the
    // meantime.
    ++c.generation_;
    std::vector<TriggerEvent> exits;
    // Step skips disabled colliders, so layer, transform and shape changes made meanwhile are
    // caught up before the collider takes part again.
    if (enabled)
        Sync(c);
    world_.SetEnabled(c.id_, enabled, exits);
    synced_[c.id_].enabled = world_.IsEnabled(c.id_);
    DeliverImmediateExits(exits, nullptr);
}

void Physics2D::ShapeChanged(const Collider2D& c)
{
    // Only a flag is set, so several setters between two passes cost one shape update.
    if (c.id_ < synced_.size() && byId_[c.id_] == &c)
        synced_[c.id_].shapeDirty = true;
}

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore)
{
    if (!a.registered_ || !b.registered_)
    {
        Log::Error("Physics2D.IgnoreCollision: both colliders must have been enabled once");
        return;
    }
    std::vector<TriggerEvent> exits;
    world_.IgnorePair(a.id_, b.id_, ignore, exits);
    DeliverImmediateExits(exits, nullptr);
}

bool Physics2D::IsIgnored(const Collider2D& a, const Collider2D& b) const
{
    return a.registered_ && b.registered_ && world_.IsIgnored(a.id_, b.id_);
}

void Physics2D::CloseActiveGaps()
{
    if (activeGaps_ == 0)
        return;
    // Compacts in place and keeps the order: [A, empty, C] becomes [A, C], and C's activeAt goes
    // from 2 to 1. Without that update Unregister would look in the wrong slot.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active_.size(); ++i)
    {
        if (active_[i] == nullptr)
            continue;
        active_[kept] = active_[i];
        activeIds_[kept] = activeIds_[i];
        synced_[activeIds_[kept]].activeAt = static_cast<std::uint32_t>(kept);
        ++kept;
    }
    active_.resize(kept);
    activeIds_.resize(kept);
    activeGaps_ = 0;
}

bool Physics2D::NeedsSync(ColliderId id) const
{
    // Layer and transform changes are found by comparing with the last synced values. The id must
    // be registered, because the cached object and transform are dereferenced.
    const Synced& s = synced_[id];
    return s.shapeDirty || s.object->Layer() != s.layer || s.transform->WorldVersion() != s.transformVersion;
}

void Physics2D::Sync(Collider2D& c)
{
    const int layer = c.gameObject().Layer();
    if (layer != synced_[c.id_].layer)
    {
        std::vector<TriggerEvent> exits;
        world_.SetLayer(c.id_, layer, exits);
        // Stored before the exits go out, so a callback that syncs this collider again does not
        // repeat the layer change.
        synced_[c.id_].layer = layer;
        DeliverImmediateExits(exits, nullptr);
        if (!c.registered_) // destroyed by an exit callback
            return;
    }
    // Taken only after the callbacks: one of them may register a collider and resize synced_,
    // which would leave an earlier reference dangling.
    Synced& s = synced_[c.id_];
    const std::uint32_t v = c.transform().WorldVersion();
    if (s.shapeDirty || v != s.transformVersion)
    {
        world_.SetShape(c.id_, c.WorldShape());
        s.transformVersion = v;
        s.shapeDirty = false;
    }
    c.syncedGeneration_ = c.generation_;
}

void Physics2D::Step()
{
    // A collider whose layer, transform and shape are as last synced is left alone: its
    // generation can only have moved with a shape change, or with an enable, which syncs at once.
    CloseActiveGaps();
    // Colliders, their objects and transforms lie scattered across the heap: each is asked of the
    // processor a few places ahead, so the misses overlap instead of coming one by one.
    // Fetch ahead: 100-worm stress match 1.030 vs 1.051 ms median frame.
    constexpr std::size_t FetchAhead = 8;
    // The size is read on each turn, so colliders registered by an exit callback during this loop
    // are visited too.
    for (std::size_t i = 0; i < active_.size(); ++i)
    {
        if (i + FetchAhead < active_.size())
            if (const ColliderId later = activeIds_[i + FetchAhead];
                later != InvalidCollider && synced_[later].enabled)
            {
                const Synced& s = synced_[later];
                __builtin_prefetch(s.object);
                __builtin_prefetch(s.transform);
                __builtin_prefetch(active_[i + FetchAhead]);
            }
        const ColliderId id = activeIds_[i];
        if (id != InvalidCollider && synced_[id].enabled && NeedsSync(id))
            Sync(*active_[i]);
    }
    events_.clear();
    world_.Step(events_);
    // From here until the loop ends, EnterPending can tell which enters are still undelivered.
    dispatching_ = true;
    for (std::size_t i = 0; i < events_.size(); ++i)
    {
        dispatchIndex_ = i;
        const TriggerEvent ev = events_[i];
        // Looked up for each event, since an earlier callback may have unregistered either side.
        Collider2D* a = At(ev.a);
        Collider2D* b = At(ev.b);
        if (!a || !b)
            continue;
        // Only enters are tested for staleness. If one enter callback moves a collider, its
        // transform version no longer matches, and its later enters in this list are dropped.
        // Exits go out as long as both sides are still found.
        if (ev.enter)
        {
            // Still the pair the pass measured? Otherwise drop it and let the next pass decide.
            const bool stale = !world_.IsTouching(ev.a, ev.b) || a->generation_ != a->syncedGeneration_ ||
                               b->generation_ != b->syncedGeneration_ ||
                               a->transform().WorldVersion() != synced_[ev.a].transformVersion ||
                               b->transform().WorldVersion() != synced_[ev.b].transformVersion;
            if (stale)
            {
                // A pair left touching here would count as a contact whose enter was never
                // delivered.
                if (world_.IsTouching(ev.a, ev.b))
                    world_.ForgetPair(ev.a, ev.b);
                ++dropped_;
                continue;
            }
        }
        Deliver(*a, *b, ev.enter);
    }
    dispatching_ = false;
}

bool Physics2D::EnterPending(ColliderId a, ColliderId b) const
{
    if (!dispatching_)
        return false;
    // The search expects the lower id first in an event. With events (1,2) and (1,3) and the first
    // being delivered, a query for (3,1) becomes (1,3) and is found.
    if (a > b)
        std::swap(a, b);
    for (std::size_t i = dispatchIndex_ + 1; i < events_.size(); ++i)
        if (events_[i].enter && events_[i].a == a && events_[i].b == b)
            return true;
    return false;
}

void Physics2D::DeliverImmediateExits(const std::vector<TriggerEvent>& exits, Collider2D* removed)
{
    // A pair whose enter has not been delivered yet gets no exit either; its enter is stale and
    // will be dropped when its turn comes.
    for (const TriggerEvent& e : exits)
    {
        if (EnterPending(e.a, e.b))
            continue;
        // The removed collider is used directly; the other side is looked up, and the pair is
        // skipped if it is gone.
        Collider2D* a = (removed && e.a == removed->id_) ? removed : At(e.a);
        Collider2D* b = (removed && e.b == removed->id_) ? removed : At(e.b);
        if (a && b)
            Deliver(*a, *b, false);
    }
}

void Physics2D::Deliver(Collider2D& a, Collider2D& b, bool enter)
{
    // Counts pairs, not callbacks: one delivery serves both objects.
    ++delivered_;
    // Capture liveness before the first callback: a callback may destroy either side.
    auto send = [enter](GameObject& go, Collider2D& other) {
        // An inactive object gets no enter but still gets its exits, since deactivating it is one
        // of the things that raise them.
        if (!go.ActiveInHierarchy() && enter)
            return;
        // Components added by a callback do not receive this event, and the second bound stops the
        // loop if the list shrinks. With three at the start, a fourth added midway is not called.
        const std::size_t n = go.Components().size();
        for (std::size_t i = 0; i < n && i < go.Components().size(); ++i)
        {
            Component* c = go.Components()[i].get();
            if (!c->WasAwoken())
                continue;
            if (enter)
                c->OnTriggerEnter2D(other);
            else
                c->OnTriggerExit2D(other);
        }
    };
    send(a.gameObject(), b);
    send(b.gameObject(), a);
}

void Physics2D::OverlapCircle(const Vector2& center, float radius, int layer, std::vector<Collider2D*>& out) const
{
    TriggerShape s;
    s.kind = TriggerShape::Kind::Circle;
    s.center = center;
    s.radius = radius;
    std::vector<ColliderId> ids;
    // Tests the shapes as last synced, so a move since then is not seen. Results are appended to
    // out without clearing it.
    world_.Query(s, layer, ids);
    for (ColliderId id : ids)
        if (Collider2D* c = At(id))
            out.push_back(c);
}


} // namespace Engine
