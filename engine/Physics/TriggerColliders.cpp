/*
 * Hands out collider ids and keeps each id's records in parallel vectors, where a freed slot stays
 * in place until Add refills it.
 */
#include "engine/Physics/TriggerColliders.h"

namespace Engine
{

ColliderId TriggerColliders::Add(std::uint8_t layer, const TriggerShape& shape, bool enabled)
{
    ColliderId id;
    if (!freeIds_.empty())
    {
        id = freeIds_.back();
        freeIds_.pop_back();
    }
    else
    {
        id = static_cast<ColliderId>(alive_.size());
        shapes_.emplace_back();
        boxes_.emplace_back();
        alive_.push_back(0);
        enabled_.push_back(0);
        hot_.emplace_back();
        // One slot per id, because MarkDirty writes by index and doesn't grow the list.
        dirty_.push_back(InvalidCollider);
    }
    ++aliveCount_;
    alive_[id] = 1;
    enabled_[id] = enabled ? 1 : 0;
    enables_ += enabled ? 1 : 0;
    Hot& h = hot_[id];
    const bool listed = h.dirty; // a reused id may still be in the dirty list from before its Remove
    h = Hot{};
    // If the flag were lost, MarkDirty would list the id twice and the list could outgrow its
    // slots.
    h.dirty = listed;
    h.layer = layer;
    StoreShape(id, shape);
    if (enabled)
        MarkDirty(id);
    return id;
}

void TriggerColliders::Remove(ColliderId id)
{
    // The dirty flag is left alone, since the id may still be listed.
    hot_[id].ignores = false;
    alive_[id] = 0;
    enabled_[id] = 0;
    --aliveCount_;
    ++disables_;
    freeIds_.push_back(id);
}

void TriggerColliders::StoreBox(ColliderId id)
{
    const TriggerSolid p = TriggerSolid::Of(shapes_[id]);
    Hot& h = hot_[id];
    h.x = p.x;
    h.y = p.y;
    h.r = p.BoundingRadius();
    h.box = true;
    boxes_[id] = {p.hx, p.hy, p.c, p.s};
}

void TriggerColliders::TakeDeferred()
{
    if (!allDirty_)
        return;
    allDirty_ = false;
    for (ColliderId id = 0; id < alive_.size(); ++id)
        if (alive_[id] && enabled_[id])
            MarkDirty(id);
}

void TriggerColliders::ClearDirty()
{
    // Flags go before the count: Dirty() spans dirtyCount_ entries, so with zero none would be
    // reset and MarkDirty would skip those colliders from then on.
    for (const ColliderId id : Dirty())
        hot_[id].dirty = false;
    dirtyCount_ = 0;
}

} // namespace Engine
