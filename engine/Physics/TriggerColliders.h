#pragma once
// Every collider's records, by id: its shape as last set, the compact record the pair tests read
// for every candidate (Hot) and a box's rotation part beside it, whether it is alive and enabled,
// and the list of colliders changed since the last Step.
// Contract: ids are small dense integers, reused after Remove (the most recently freed first).
// Add() takes a layer in range and a sanitised shape. A collider is marked dirty at most once until
// ClearDirty(); the dirty list may name colliders since disabled or removed (and even reused ids).

#include <cstdint>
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
    void SetEnabled(ColliderId id, bool enabled) { enabled_[id] = enabled ? 1 : 0; }

    Hot& HotOf(ColliderId id) { return hot_[id]; }
    const Hot& HotOf(ColliderId id) const { return hot_[id]; }

    const TriggerShape& Shape(ColliderId id) const { return shapes_[id]; }
    void StoreShape(ColliderId id, const TriggerShape& shape)
    {
        shapes_[id] = shape;
        const TriggerSolid p = TriggerSolid::Of(shape);
        Hot& h = hot_[id];
        h.x = p.x;
        h.y = p.y;
        h.r = p.box ? p.BoundingRadius() : p.r;
        h.box = p.box;
        boxes_[id] = {p.hx, p.hy, p.c, p.s};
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
            dirty_.push_back(id);
        }
    }
    // Every enabled collider is marked dirty by the next TakeDeferred().
    void MarkAllDirtyLater() { allDirty_ = true; }
    void TakeDeferred();
    const std::vector<ColliderId>& Dirty() const { return dirty_; }
    void ClearDirty();

  private:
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
    std::vector<ColliderId> dirty_;
    bool allDirty_ = false;
};

} // namespace Engine
