#pragma once
// Every collider's records, by id: its shape as last set, the compact record the pair tests read
// for every candidate (Hot) and a box's rotation part beside it, whether it is alive and enabled,
// and the list of colliders changed since the last Step.
// Contract: ids are small dense integers, reused after Remove (the most recently freed first).
// Add() takes a layer in range and a sanitised shape. A collider is marked dirty at most once until
// ClearDirty(); the dirty list may name colliders since disabled or removed (and even reused ids).

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Physics/TriggerGrid.h"
#include "engine/Physics/TriggerSolid.h"
#include "engine/Physics/TriggerWorld.h"

namespace Engine
{

class TriggerColliders
{
  public:
    // What the pair tests read for every candidate, packed two to a cache line.
    struct Hot
    {
        float x = 0.0f, y = 0.0f;     // centre
        float r = 0.0f;               // radius; for a box a widened bounding radius
        TriggerGrid::CellRange cells; // cells the collider is bucketed in (while placed in the grid)
        std::uint8_t layer = 0;
        bool box = false;
        bool dirty = false;   // changed since the last Step
        bool ignores = false; // takes part in at least one ignore pair
    };
    static_assert(sizeof(Hot) == 32);

    ColliderId Add(std::uint8_t layer, const TriggerShape& shape, bool enabled);
    // The caller has already taken the collider out of the pairs, the broad phase and the ignore lists.
    void Remove(ColliderId id);

    // Ids handed out so far, alive or not: every id is below it.
    std::size_t Slots() const { return alive_.size(); }
    std::size_t Count() const { return aliveCount_; }
    bool Valid(ColliderId id) const { return id < alive_.size() && alive_[id]; }
    bool Alive(ColliderId id) const { return alive_[id] != 0; }
    bool Enabled(ColliderId id) const { return enabled_[id] != 0; }
    void SetEnabled(ColliderId id, bool enabled)
    {
        enabled_[id] = enabled ? 1 : 0;
        ++(enabled ? enables_ : disables_);
    }
    // How many times a collider was added enabled or enabled, and disabled or removed: a pass that
    // sees neither count move need not look for colliders it has to take in or drop.
    std::uint64_t Enables() const { return enables_; }
    std::uint64_t Disables() const { return disables_; }

    Hot& HotOf(ColliderId id) { return hot_[id]; }
    const Hot& HotOf(ColliderId id) const { return hot_[id]; }

    // Field by field, never in wider pieces: a shape that its caller has just written field by
    // field is otherwise read before those writes have landed (Triggers/Ours/250 2.97 vs 2.55 us a
    // frame, with SetShape reading its argument so too). `From` may be volatile-qualified.
    template <class From> static void CopyFields(TriggerShape& to, From& from)
    {
        to.kind = from.kind;
        to.center.x = from.center.x;
        to.center.y = from.center.y;
        to.radius = from.radius;
        to.halfExtents.x = from.halfExtents.x;
        to.halfExtents.y = from.halfExtents.y;
        to.angle = from.angle;
    }

    const TriggerShape& Shape(ColliderId id) const { return shapes_[id]; }
    void StoreShape(ColliderId id, const TriggerShape& shape)
    {
        CopyFields(shapes_[id], shape);
        if (shape.kind == TriggerShape::Kind::Box) [[unlikely]]
            return StoreBox(id);
        Hot& h = hot_[id];
        h.x = shape.center.x;
        h.y = shape.center.y;
        h.r = std::fabs(shape.radius);
        h.box = false;
    }
    TriggerSolid SolidOf(ColliderId id) const
    {
        const Hot& h = hot_[id];
        const BoxPart& b = boxes_[id];
        TriggerSolid p;
        p.x = h.x;
        p.y = h.y;
        p.r = h.r;
        p.box = h.box;
        p.hx = b.hx;
        p.hy = b.hy;
        p.c = b.c;
        p.s = b.s;
        return p;
    }

    // The exact test between two colliders as stored.
    bool Test(ColliderId a, ColliderId b) const
    {
        const Hot& ha = hot_[a];
        const Hot& hb = hot_[b];
        if (!ha.box && !hb.box)
            return TriggerSolid::CirclesOverlap(ha.x, ha.y, ha.r, hb.x, hb.y, hb.r);
        return TriggerSolid::Overlaps(SolidOf(a), SolidOf(b));
    }

    void MarkDirty(ColliderId id)
    {
        Hot& h = hot_[id];
        if (!h.dirty)
        {
            h.dirty = true;
            dirty_[dirtyCount_++] = id;
        }
    }
    // Every enabled collider is marked dirty by the next TakeDeferred().
    void MarkAllDirtyLater() { allDirty_ = true; }
    void TakeDeferred();
    std::span<const ColliderId> Dirty() const { return {dirty_.data(), dirtyCount_}; }
    void ClearDirty();

  private:
    // A box's rotation costs a sine and a cosine; out of line, the circles' path saves no registers
    // for it: Triggers/Ours/250 2.28 vs 2.42 us, Triggers/Ours/1000 14.2 vs 14.9 us a frame.
    [[gnu::noinline]] void StoreBox(ColliderId id);

    struct BoxPart
    {
        float hx = 0.0f, hy = 0.0f, c = 1.0f, s = 0.0f;
    };

    std::vector<TriggerShape> shapes_;
    std::vector<BoxPart> boxes_;
    std::vector<std::uint8_t> alive_;
    std::vector<std::uint8_t> enabled_;
    std::vector<Hot> hot_;
    std::vector<ColliderId> freeIds_;
    std::size_t aliveCount_ = 0;
    std::uint64_t enables_ = 0;
    std::uint64_t disables_ = 0;
    // As long as the ids: a collider is listed at most once, so the list never grows on a Step's
    // path (Triggers/Ours/250 2.27 vs 2.38 us a frame with a push_back).
    std::vector<ColliderId> dirty_;
    std::size_t dirtyCount_ = 0;
    bool allDirty_ = false;
};

} // namespace Engine
