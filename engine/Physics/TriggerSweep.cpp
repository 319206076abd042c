#include "engine/Physics/TriggerSweep.h"

#include <algorithm>
#include <bit>

namespace Engine
{

TriggerSweep::TriggerSweep(TriggerColliders& colliders, TriggerBroadPhase& broadPhase,
                           TriggerAxisSweep& axisSweep, TriggerPairTable& pairs,
                           const TriggerIgnoreLists& ignores, const TriggerLayerMatrix& layers)
    : colliders_(colliders), broadPhase_(broadPhase), axisSweep_(axisSweep), pairs_(pairs), ignores_(ignores),
      layers_(layers)
{
}

bool TriggerSweep::Collides(ColliderId a, ColliderId b) const
{
    const Hot& ha = colliders_.HotOf(a);
    const Hot& hb = colliders_.HotOf(b);
    if (!layers_.On(ha.layer, hb.layer))
        return false;
    return !(ha.ignores && hb.ignores && ignores_.Ignored(a, b));
}

// Every overlapping pair with at least one dirty collider is found exactly once: from the lower id
// when both are dirty, and in the first cell (lowest x, then y) the two share.
void TriggerSweep::ScanGridCollider(ColliderId i)
{
    const TriggerGrid& grid = broadPhase_.Grid();
    const Hot hi = colliders_.HotOf(i);
    const std::uint32_t mask = layers_.Mask(hi.layer);
    for (std::int32_t cy = hi.cells.y0; cy <= hi.cells.y1; ++cy)
    {
        const bool firstRow = cy == hi.cells.y0;
        for (std::int32_t cx = hi.cells.x0; cx <= hi.cells.x1; ++cx)
        {
            const bool firstCol = cx == hi.cells.x0;
            grid.ForEach(grid.At(grid.Index(cx, cy)), [&](std::uint32_t e)
                         { Candidate(i, hi, mask, cx, cy, firstCol, firstRow, TriggerGrid::EntryId(e)); });
        }
    }
    ScanAgainstLarge(i);
}

void TriggerSweep::ScanAgainstLarge(ColliderId i)
{
    for (const ColliderId j : broadPhase_.Large())
        if (!(colliders_.HotOf(j).dirty && j < i) && Collides(i, j) && colliders_.Test(i, j))
            pairs_.Found(i, j);
}

// A box enters the filter as its bounding circle and gets its exact test behind it.
// The pair's first shared cell is (cx, cy) when j really covers it (not a wrapped alias) and, on
// each axis, this is the first column (row) of i or of j.
// Candidate, RoughHit and SweepPair are inline: Triggers/Ours/20000 1872 vs 1963 us a frame.
inline void TriggerSweep::Candidate(ColliderId i, const Hot& hi, std::uint32_t mask, std::int32_t cx,
                                    std::int32_t cy, bool firstCol, bool firstRow, ColliderId j)
{
    const Hot& hj = colliders_.HotOf(j);
    if (cx < hj.cells.x0 || cx > hj.cells.x1 || cy < hj.cells.y0 || cy > hj.cells.y1)
        return;
    if (!(firstCol || hj.cells.x0 == cx) || !(firstRow || hj.cells.y0 == cy))
        return;
    if (j == i || (hj.dirty && j < i))
        return;
    if (RoughHit(hi, mask, hj))
        Confirm(i, hi, j, hj);
}

// The part of the filter every candidate pays: the layer matrix and the circle test (for a box its
// bounding circle).
inline bool TriggerSweep::RoughHit(const Hot& a, std::uint32_t maskOfA, const Hot& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float rr = a.r + b.r;
    return ((maskOfA >> b.layer) & 1u) != 0 && dx * dx + dy * dy < rr * rr;
}

// Behind the rough filter: the exact test when a box takes part, the ignore pairs, and then the
// pair is current.
void TriggerSweep::Confirm(ColliderId a, const Hot& ha, ColliderId b, const Hot& hb)
{
    if ((ha.box || hb.box) && !colliders_.Test(a, b))
        return;
    if (ha.ignores && hb.ignores && ignores_.Ignored(a, b))
        return;
    pairs_.Found(a, b);
}

// The pass over the whole grid, for steps where most colliders changed: every bucket holding two
// ids or more, every pair inside it with at least one dirty member whose layers collide, each pair
// handled only in the bucket of its first shared cell. Far fewer tests than scanning each
// collider's cells. A bucket is often full of colliders that can never meet each other (a worm's
// segments, a heap of food), so its ids are grouped by layer first and only groups whose layers
// collide are paired: a crowd of one layer costs one look at each member.
void TriggerSweep::SweepGrid()
{
    const TriggerGrid& grid = broadPhase_.Grid();
    constexpr std::size_t Ahead = 8;
    for (std::size_t n = 0; n < grid.SharedBuckets(); ++n)
    {
        // The shared buckets lie anywhere in memory; asking for one a few ahead (and for the
        // first colliders of a nearer one) hides most of the wait: Triggers/Ours/10000 529 vs
        // 589 us a frame.
        if (n + Ahead < grid.SharedBuckets())
            __builtin_prefetch(&grid.SharedAt(n + Ahead));
        if (n + Ahead / 2 < grid.SharedBuckets())
        {
            const TriggerGrid::Bucket& soon = grid.SharedAt(n + Ahead / 2);
            __builtin_prefetch(&colliders_.HotOf(TriggerGrid::EntryId(soon.ids[0])));
            __builtin_prefetch(&colliders_.HotOf(TriggerGrid::EntryId(soon.ids[1])));
        }
        const TriggerGrid::Bucket& bucket = grid.SharedAt(n);
        const std::uint32_t count = bucket.count;
        const std::uint32_t b = grid.SharedIndex(n);
        // Colliding layers present at all? Most crowded buckets answer no at once, from the
        // entries alone.
        std::uint32_t present = 0;
        grid.ForEach(bucket, [&](std::uint32_t e) { present |= 1u << TriggerGrid::EntryLayer(e); });
        std::uint32_t meets = 0;
        for (std::uint32_t rest = present; rest != 0; rest &= rest - 1)
            meets |= layers_.Mask(std::countr_zero(rest)) & present;
        if (meets == 0)
            continue;
        sweepIds_.resize(count);
        std::uint32_t* const entries = sweepIds_.data();
        std::uint32_t k = 0;
        grid.ForEach(bucket, [&](std::uint32_t e) { entries[k++] = e; });
        if ((present & (present - 1)) == 0)
        {
            // One layer that meets itself: every pair is a candidate, no grouping needed.
            const std::uint32_t mask = layers_.Mask(std::countr_zero(present));
            for (std::uint32_t p = 0; p < count; ++p)
            {
                const ColliderId a = TriggerGrid::EntryId(entries[p]);
                const Hot& ha = colliders_.HotOf(a);
                for (std::uint32_t q = p + 1; q < count; ++q)
                    SweepPair(b, a, ha, mask, TriggerGrid::EntryId(entries[q]));
            }
            continue;
        }
        // Group by layer: groupIds_ holds the ids layer by layer, groupStart_ where each begins.
        // Layers meeting none of the others here take no part.
        groupIds_.clear();
        groupLayer_.clear();
        groupStart_.clear();
        for (std::uint32_t rest = meets; rest != 0; rest &= rest - 1)
        {
            const auto layer = static_cast<std::uint8_t>(std::countr_zero(rest));
            groupLayer_.push_back(layer);
            groupStart_.push_back(static_cast<std::uint32_t>(groupIds_.size()));
            for (std::uint32_t j = 0; j < count; ++j)
                if (TriggerGrid::EntryLayer(entries[j]) == layer)
                    groupIds_.push_back(TriggerGrid::EntryId(entries[j]));
        }
        groupStart_.push_back(static_cast<std::uint32_t>(groupIds_.size()));
        const std::size_t groups = groupLayer_.size();
        for (std::size_t g = 0; g < groups; ++g)
        {
            const std::uint32_t mask = layers_.Mask(groupLayer_[g]);
            if ((mask & present) == 0)
                continue;
            for (std::size_t h = g; h < groups; ++h)
            {
                if (((mask >> groupLayer_[h]) & 1u) == 0)
                    continue;
                for (std::uint32_t p = groupStart_[g]; p < groupStart_[g + 1]; ++p)
                {
                    const ColliderId a = groupIds_[p];
                    const Hot& ha = colliders_.HotOf(a);
                    for (std::uint32_t q = h == g ? p + 1 : groupStart_[h]; q < groupStart_[h + 1]; ++q)
                        SweepPair(b, a, ha, mask, groupIds_[q]);
                }
            }
        }
    }
    ConfirmHits();
}

inline void TriggerSweep::SweepPair(std::uint32_t bucket, ColliderId a, const Hot& ha, std::uint32_t mask,
                                    ColliderId b)
{
    const Hot& hb = colliders_.HotOf(b);
    const std::int32_t fx = std::max(ha.cells.x0, hb.cells.x0);
    const std::int32_t fy = std::max(ha.cells.y0, hb.cells.y0);
    // Handled only in the bucket of the pair's first shared cell.
    if (fx <= std::min(ha.cells.x1, hb.cells.x1) && fy <= std::min(ha.cells.y1, hb.cells.y1) &&
        broadPhase_.Grid().Index(fx, fy) == bucket && (ha.dirty || hb.dirty) && RoughHit(ha, mask, hb))
    {
        hits_[hitCount_++] = {a, b};
        if (hitCount_ == HitBatch)
            ConfirmHits();
    }
}

// Rough hits are confirmed in batches, out of the pair loops: Triggers/Ours/20000 1872 vs 1965 us a frame.
void TriggerSweep::ConfirmHits()
{
    for (std::size_t k = 0; k < hitCount_; ++k)
    {
        const SweepHit h = hits_[k];
        Confirm(h.a, colliders_.HotOf(h.a), h.b, colliders_.HotOf(h.b));
    }
    hitCount_ = 0;
}

void TriggerSweep::ScanLargeCollider(ColliderId i)
{
    for (ColliderId j = 0; j < colliders_.Slots(); ++j)
    {
        if (j == i || broadPhase_.PlacementOf(j) == TriggerBroadPhase::Placement::None ||
            (colliders_.HotOf(j).dirty && j < i))
            continue;
        if (Collides(i, j) && colliders_.Test(i, j))
            pairs_.Found(i, j);
    }
}

// The colliders this pass works on: disabled or removed ones may sit in the dirty list.
const std::vector<ColliderId>& TriggerSweep::WorkOrder()
{
    order_.clear();
    for (const ColliderId id : colliders_.Dirty())
        if (colliders_.Alive(id) && colliders_.Enabled(id))
            order_.push_back(id);
    return order_;
}

// Either pass finds the same pairs; switching hands every collider to the other one, dirty.
void TriggerSweep::ChoosePass()
{
    const std::size_t count = colliders_.Count();
    if (small_ && axisSweep_.Crowded())
        crowdedAt_ = std::max<std::size_t>(count, 1);
    else if (crowdedAt_ != 0 && 2 * count <= crowdedAt_)
        crowdedAt_ = 0;
    const bool small = crowdedAt_ == 0 && (small_ ? count <= SmallWorld : 2 * count <= SmallWorld);
    if (small == small_)
        return;
    small_ = small;
    if (small_)
        broadPhase_.Clear();
    else
        axisSweep_.Clear();
    colliders_.MarkAllDirtyLater();
}

void TriggerSweep::RunAxis()
{
    axisHits_.clear();
    axisSweep_.Run(axisHits_);
    for (const auto& [a, b] : axisHits_)
        Confirm(a, colliders_.HotOf(a), b, colliders_.HotOf(b));
}

void TriggerSweep::RunGrid()
{
    const std::vector<ColliderId>& work = WorkOrder();
    broadPhase_.PlaceAll(work);

    // Scanning looks into every cell of each dirty collider; the sweep into every bucket holding
    // two ids or more.
    const TriggerGrid& grid = broadPhase_.Grid();
    const bool sweep = work.size() * grid.Entries() >=
                       grid.SharedBuckets() * std::max<std::size_t>(broadPhase_.GridCount(), 1);
    if (sweep)
        SweepGrid();
    for (const ColliderId id : work)
    {
        if (broadPhase_.PlacementOf(id) == TriggerBroadPhase::Placement::Large)
            ScanLargeCollider(id);
        else if (!sweep)
            ScanGridCollider(id);
        else if (!broadPhase_.Large().empty()) // no call per collider: Triggers/Ours/10000 531 vs 542 us
            ScanAgainstLarge(id);
    }
}

void TriggerSweep::Run(std::vector<TriggerEvent>& out)
{
    ChoosePass();
    colliders_.TakeDeferred();
    if (colliders_.Dirty().empty())
        return;
    pairs_.BeginStep();
    if (small_)
        RunAxis();
    else
        RunGrid();

    // A pair with a dirty member that the pass did not confirm has ended; pairs of two clean
    // colliders keep their state.
    pairs_.EndUnconfirmed([this](ColliderId a, ColliderId b)
                          { return colliders_.HotOf(a).dirty || colliders_.HotOf(b).dirty; });
    colliders_.ClearDirty();
    pairs_.AppendDiff(out);
}

} // namespace Engine
