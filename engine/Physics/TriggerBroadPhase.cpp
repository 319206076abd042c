#include "engine/Physics/TriggerBroadPhase.h"

#include <algorithm>
#include <limits>

namespace Engine
{

TriggerBroadPhase::TriggerBroadPhase(TriggerColliders& colliders, float cellSize)
    : colliders_(colliders), grid_(cellSize, TriggerGrid::InitialBits)
{
}

void TriggerBroadPhase::Resize(std::size_t slots)
{
    placement_.resize(slots, Placement::None);
    largeSlot_.resize(slots, TriggerGrid::NoIndex);
}

// RangeOf, AddCells, RemoveCells and Place are inline: Triggers/Ours/10000 533 vs 546 us a frame.
inline TriggerGrid::CellRange TriggerBroadPhase::RangeOf(ColliderId id) const
{
    const TriggerColliders::Hot& h = colliders_.HotOf(id);
    if (h.box)
        return grid_.RangeOf(colliders_.SolidOf(id).BoundsOf());
    TriggerSolid p;
    p.x = h.x;
    p.y = h.y;
    p.r = h.r;
    return grid_.RangeOf(p.BoundsOf());
}

// Entries carry the layer the collider has while it is placed: a layer change unplaces it first.
inline void TriggerBroadPhase::AddCells(ColliderId id, const TriggerGrid::CellRange& r,
                                        const TriggerGrid::CellRange* skip)
{
    const std::uint32_t entry = TriggerGrid::EntryOf(id, colliders_.HotOf(id).layer);
    for (std::int32_t y = r.y0; y <= r.y1; ++y)
        for (std::int32_t x = r.x0; x <= r.x1; ++x)
            if (!skip || !skip->Contains(x, y))
                grid_.Add(grid_.Index(x, y), entry);
}

inline void TriggerBroadPhase::RemoveCells(ColliderId id, const TriggerGrid::CellRange& r,
                                           const TriggerGrid::CellRange* keep)
{
    const std::uint32_t entry = TriggerGrid::EntryOf(id, colliders_.HotOf(id).layer);
    for (std::int32_t y = r.y0; y <= r.y1; ++y)
        for (std::int32_t x = r.x0; x <= r.x1; ++x)
            if (!keep || !keep->Contains(x, y))
                grid_.Remove(grid_.Index(x, y), entry);
}

void TriggerBroadPhase::AddLarge(ColliderId id)
{
    largeSlot_[id] = static_cast<std::uint32_t>(large_.size());
    large_.push_back(id);
}

void TriggerBroadPhase::RemoveLarge(ColliderId id)
{
    const std::uint32_t at = largeSlot_[id];
    const ColliderId moved = large_.back();
    large_[at] = moved;
    largeSlot_[moved] = at;
    large_.pop_back();
}

void TriggerBroadPhase::Unplace(ColliderId id)
{
    if (placement_[id] == Placement::Grid)
    {
        RemoveCells(id, colliders_.HotOf(id).cells, nullptr);
        --gridCount_;
    }
    else if (placement_[id] == Placement::Large)
        RemoveLarge(id);
    placement_[id] = Placement::None;
}

inline void TriggerBroadPhase::Place(ColliderId id)
{
    const TriggerGrid::CellRange next = RangeOf(id);
    const bool fits = grid_.Fits(next);
    TriggerColliders::Hot& h = colliders_.HotOf(id);
    switch (placement_[id])
    {
    case Placement::Grid:
        if (fits && next == h.cells)
            return;
        if (fits)
        {
            RemoveCells(id, h.cells, &next);
            AddCells(id, next, &h.cells);
            h.cells = next;
            return;
        }
        RemoveCells(id, h.cells, nullptr);
        --gridCount_;
        break;
    case Placement::Large:
        if (!fits)
            return;
        RemoveLarge(id);
        break;
    case Placement::None:
        break;
    }
    if (fits)
    {
        AddCells(id, next, nullptr);
        h.cells = next;
        placement_[id] = Placement::Grid;
        ++gridCount_;
    }
    else
    {
        AddLarge(id);
        placement_[id] = Placement::Large;
    }
}

void TriggerBroadPhase::Clear()
{
    grid_.Reset(TriggerGrid::InitialBits);
    std::fill(placement_.begin(), placement_.end(), Placement::None);
    large_.clear();
    gridCount_ = 0;
    inUse_ = false;
}

void TriggerBroadPhase::PlaceAll(const std::vector<ColliderId>& work)
{
    inUse_ = true;
    // The span of the cells placed, kept in four locals rather than a range, which the compiler
    // kept in memory: Triggers/Ours/10000 539 vs 553 us a frame.
    std::int32_t x0 = std::numeric_limits<std::int32_t>::max(), y0 = x0;
    std::int32_t x1 = std::numeric_limits<std::int32_t>::min(), y1 = x1;
    for (const ColliderId id : work)
    {
        Place(id);
        if (placement_[id] == Placement::Grid)
        {
            const TriggerGrid::CellRange& c = colliders_.HotOf(id).cells;
            x0 = std::min(x0, c.x0);
            y0 = std::min(y0, c.y0);
            x1 = std::max(x1, c.x1);
            y1 = std::max(y1, c.y1);
        }
    }
    GrowIfCrowded({x0, y0, x1, y1});
}

// More buckets only help when far-apart cells share them. Crowded buckets with many empty ones
// beside them mean dense colliders, not wrapping, so the grid grows when it holds more ids than
// buckets and nearly every bucket is in use, or when the colliders that moved span more cells than
// the torus is wide while holding enough ids for the sharing to cost (a big arena with many
// colliders: every bucket would mix ids from cells far apart).
bool TriggerBroadPhase::Crowded(const TriggerGrid::CellRange& moved) const
{
    if (grid_.Bits() >= TriggerGrid::MaxBits)
        return false;
    if (grid_.Entries() > grid_.BucketCount() && grid_.UsedBuckets() * 8 > grid_.BucketCount() * 7)
        return true;
    const std::int64_t spanX = std::int64_t{moved.x1} - moved.x0 + 1;
    const std::int64_t spanY = std::int64_t{moved.y1} - moved.y0 + 1;
    return std::max(spanX, spanY) > grid_.Side() && grid_.Entries() * 4 > grid_.BucketCount();
}

void TriggerBroadPhase::GrowIfCrowded(const TriggerGrid::CellRange& moved)
{
    while (Crowded(moved))
    {
        grid_.Reset(grid_.Bits() + 1);
        large_.clear();
        gridCount_ = 0;
        for (ColliderId id = 0; id < colliders_.Slots(); ++id)
        {
            if (placement_[id] == Placement::None)
                continue;
            placement_[id] = Placement::None;
            Place(id);
        }
    }
}

void TriggerBroadPhase::Query(const TriggerSolid& q, std::uint32_t layers, std::vector<ColliderId>& out) const
{
    const std::size_t first = out.size();
    auto consider = [&](ColliderId j)
    {
        if ((layers >> colliders_.HotOf(j).layer) & 1u && TriggerSolid::Overlaps(q, colliders_.SolidOf(j)))
            out.push_back(j);
    };
    const TriggerGrid::CellRange r = grid_.RangeOf(q.BoundsOf());
    if (inUse_ && grid_.Fits(r))
    {
        // The grid still holds dirty colliders at their old cells; those are tested directly.
        for (std::int32_t cy = r.y0; cy <= r.y1; ++cy)
            for (std::int32_t cx = r.x0; cx <= r.x1; ++cx)
                grid_.ForEach(grid_.At(grid_.Index(cx, cy)),
                              [&](std::uint32_t e)
                              {
                                  const ColliderId j = TriggerGrid::EntryId(e);
                                  const TriggerColliders::Hot& hj = colliders_.HotOf(j);
                                  if (!hj.dirty && cx == std::max(r.x0, hj.cells.x0) &&
                                      cy == std::max(r.y0, hj.cells.y0) && cx <= hj.cells.x1 &&
                                      cy <= hj.cells.y1)
                                      consider(j);
                              });
        for (const ColliderId j : large_)
            if (!colliders_.HotOf(j).dirty)
                consider(j);
        for (const ColliderId j : colliders_.Dirty())
            if (colliders_.Alive(j) && colliders_.Enabled(j))
                consider(j);
    }
    else
    {
        for (ColliderId j = 0; j < colliders_.Slots(); ++j)
            if (colliders_.Alive(j) && colliders_.Enabled(j))
                consider(j);
    }
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

} // namespace Engine
