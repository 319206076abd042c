#include "engine/Physics/TriggerAxisSweep.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/Physics/TriggerSolid.h"

namespace Engine
{
namespace
{

using Floats = float __attribute__((vector_size(16)));
using Masks = std::int32_t __attribute__((vector_size(16)));

Floats Load(const float* p)
{
    Floats v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

bool Any(Masks m)
{
#if defined(__SSE__)
    // One instruction for the four signs: Triggers/Ours/1000 14.3 vs 15.7 us a frame.
    return __builtin_ia32_movmskps(reinterpret_cast<Floats>(m)) != 0;
#else
    std::uint64_t halves[2];
    std::memcpy(halves, &m, sizeof halves);
    return (halves[0] | halves[1]) != 0;
#endif
}

} // namespace

TriggerAxisSweep::TriggerAxisSweep(const TriggerColliders& colliders, const TriggerLayerMatrix& layers)
    : colliders_(colliders), layers_(layers)
{
}

void TriggerAxisSweep::Clear()
{
    for (std::size_t k = 0; k < count_; ++k)
        listed_[id_[k]] = 0;
    count_ = 0;
    crowded_ = false;
    // The next Run takes in every dirty collider.
    enables_ = colliders_.Enables() - 1;
}

void TriggerAxisSweep::Run(Hits& hits)
{
    // A newcomer starts at the end; the sort moves it into place.
    if (colliders_.Enables() != enables_)
    {
        enables_ = colliders_.Enables();
        for (const ColliderId id : colliders_.Dirty())
            if (colliders_.Enabled(id) && !listed_[id])
            {
                listed_[id] = 1;
                if (id_.size() <= count_)
                    id_.resize(count_ + 1);
                id_[count_++] = id;
            }
    }
    const std::size_t size = count_ + Padding;
    if (lo_.size() < size)
    {
        for (std::vector<float>* v : {&lo_, &hi_, &x_, &y_, &r_})
            v->resize(size);
        id_.resize(size);
    }
    Refresh();
    Sweep(hits);
}

// Takes every span's bounds afresh, drops the spans of colliders since disabled or removed, and
// restores the order with an insertion sort, which costs about one comparison per span when little
// moved. Three passes rather than one: the first has no branch that waits on its own results, the
// rare drop is skipped in a Step without one, and the scan for spans out of order leaves moving
// them to MoveBack: Triggers/Ours/250 2.25 vs 2.44 us, Triggers/Ours/1000 14.0 vs 15.0 us a frame.
void TriggerAxisSweep::Refresh()
{
    constexpr float Far = std::numeric_limits<float>::infinity();
    for (std::size_t k = 0; k < count_; ++k)
    {
        const ColliderId id = id_[k];
        const TriggerColliders::Hot& h = colliders_.HotOf(id);
        TriggerSolid::Bounds b;
        if (h.box) [[unlikely]]
        {
            b = colliders_.SolidOf(id).BoundsOf();
        }
        else
        {
            TriggerSolid p;
            p.x = h.x;
            p.y = h.y;
            p.r = h.r;
            b = p.BoundsOf();
        }
        // A non-finite shape meets nothing; its span goes first, where it holds up no one's sweep.
        lo_[k] = std::max(-Far, b.minX);
        hi_[k] = std::max(-Far, b.maxX);
        x_[k] = h.x;
        y_[k] = h.y;
        r_[k] = h.r;
    }
    if (colliders_.Disables() != disables_) [[unlikely]]
    {
        disables_ = colliders_.Disables();
        std::size_t kept = 0;
        for (std::size_t k = 0; k < count_; ++k)
        {
            if (!colliders_.Enabled(id_[k]))
            {
                listed_[id_[k]] = 0;
                continue;
            }
            Move(k, kept++);
        }
        count_ = kept;
    }
    // The scan alone stays in the loop; the rare span out of order is moved back out of line.
    for (std::size_t k = 1; k < count_; ++k)
        if (lo_[k - 1] > lo_[k]) [[unlikely]]
            MoveBack(k);
    // Past the end, spans that no one reaches (not even a span reaching to infinity: no bound
    // compares with NaN) and that reach no one.
    for (std::size_t k = count_; k < count_ + Padding; ++k)
    {
        lo_[k] = std::numeric_limits<float>::quiet_NaN();
        hi_[k] = -Far;
        x_[k] = 0.0f;
        y_[k] = 0.0f;
        r_[k] = 0.0f;
    }
}

// Moves the span at k back to its place among the sorted ones before it; the slot past the end
// holds it while the others move up.
void TriggerAxisSweep::MoveBack(std::size_t k)
{
    Move(k, count_);
    std::size_t at = k;
    for (; at > 0 && lo_[at - 1] > lo_[count_]; --at)
        Move(at - 1, at);
    Move(count_, at);
}

void TriggerAxisSweep::Move(std::size_t from, std::size_t to)
{
    lo_[to] = lo_[from];
    hi_[to] = hi_[from];
    x_[to] = x_[from];
    y_[to] = y_[from];
    r_[to] = r_[from];
    id_[to] = id_[from];
}

// Each span against the spans starting before it ends: every pair whose bounds on x overlap is met
// once, from the one starting first. Four spans at once, each against its d-th successor for d = 1,
// 2, ... until none of the four reaches that far: Triggers/Ours/250 2.24 vs 3.45 us,
// Triggers/Ours/1000 14.0 vs 22.6 us a frame against one span and one successor at a time.
void TriggerAxisSweep::Sweep(Hits& hits)
{
    const float* const lo = lo_.data();
    const float* const xs = x_.data();
    const float* const ys = y_.data();
    const float* const rs = r_.data();
    std::size_t met = 0;
    for (std::size_t k = 0; k < count_; k += Lanes)
    {
        const Floats hi = Load(hi_.data() + k);
        const Floats ax = Load(xs + k);
        const Floats ay = Load(ys + k);
        const Floats ar = Load(rs + k);
        // Whether any of the four reaches its d-th successor, and which of those it overlaps.
        const auto reach = [&](std::size_t d)
        {
            const std::size_t b = k + d;
            const Masks in = Load(lo + b) <= hi;
            const Floats dx = Load(xs + b) - ax;
            const Floats dy = Load(ys + b) - ay;
            const Floats rr = Load(rs + b) + ar;
            const Masks hit = in & (dx * dx + dy * dy < rr * rr);
            if (Any(hit)) [[unlikely]]
                for (std::size_t j = 0; j < Lanes; ++j)
                    if (hit[j] != 0)
                        Emit(k + j, b + j, hits);
            return Any(in);
        };
        // The first successors are looked at whether or not they are reached, which is cheaper
        // than the mispredicted end of the loop it saves: Triggers/Ours/250 2.27 vs 2.52 us a frame.
        reach(1);
        reach(2);
        reach(3);
        reach(4);
        std::size_t d = 5;
        while (reach(d))
            ++d;
        met += Lanes * d;
    }
    // The grid does better only when most of the spans met on x lie far apart on y (colliders
    // strung along a vertical line); against crowds spread on both axes, a packed heap or an
    // arena's worms and food (14 to 33 spans a collider), the sweep stays ahead. Measured with
    // 2,000 drifting circles: a 4 x 400 strip, 984 spans a collider, grid 568 vs sweep 993 us a
    // step; a 20 x 400 strip, 256 spans, 219 vs 243 us; a 24 x 24 heap, 215 spans, 1789 vs
    // 1534 us; a 100 x 100 arena, 51 spans, 177 vs 134 us.
    crowded_ = met > 256 * count_ + 64;
}

// A rough geometric hit, passed on when a member is dirty and the layers collide, and rechecked on
// its own so that it is decided as in the grid's pass.
void TriggerAxisSweep::Emit(std::size_t a, std::size_t b, Hits& hits) const
{
    const TriggerColliders::Hot& ha = colliders_.HotOf(id_[a]);
    const TriggerColliders::Hot& hb = colliders_.HotOf(id_[b]);
    if (!(ha.dirty || hb.dirty) || ((layers_.Mask(ha.layer) >> hb.layer) & 1u) == 0)
        return;
    if (TriggerSolid::CirclesOverlap(x_[a], y_[a], r_[a], x_[b], y_[b], r_[b]))
        hits.emplace_back(id_[a], id_[b]);
}

} // namespace Engine
