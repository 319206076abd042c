#include "engine/Physics/TriggerWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include <glm/common.hpp>

#include "engine/Core/Log.h"

// How it is laid out: a compact record per collider for the pair tests (Hot), a power-of-two torus
// of grid buckets holding ids, an open-addressing table for the current pairs, and per collider the
// sorted list of the colliders it ignores.
// A Step first re-buckets the changed ("dirty") colliders, touching only the cells that changed,
// then finds their overlapping pairs, collider by collider when few changed or in one sweep over
// all buckets when most did, and last ends the pairs of dirty colliders that were not found again.

namespace Engine
{
namespace
{

constexpr std::uint32_t NoIndex = 0xFFFFFFFFu;

// A grid entry carries the collider's layer beside its id, so that sorting a bucket's ids by
// layer (most buckets hold only layers that never meet) reads nothing but the bucket. Ids stay
// far below 2^27: every collider costs well over a hundred bytes.
constexpr int EntryLayerShift = 27;
constexpr std::uint32_t EntryIdMask = (1u << EntryLayerShift) - 1u;
static_assert(MaxLayers <= (1 << (32 - EntryLayerShift)));

inline std::uint32_t EntryOf(ColliderId id, std::uint8_t layer)
{
    return id | (std::uint32_t{layer} << EntryLayerShift);
}
inline ColliderId EntryId(std::uint32_t entry)
{
    return entry & EntryIdMask;
}
inline std::uint8_t EntryLayer(std::uint32_t entry)
{
    return static_cast<std::uint8_t>(entry >> EntryLayerShift);
}

std::uint64_t PairKey(ColliderId a, ColliderId b)
{
    return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}
ColliderId KeyFirst(std::uint64_t k)
{
    return static_cast<ColliderId>(k >> 32);
}
ColliderId KeySecond(std::uint64_t k)
{
    return static_cast<ColliderId>(k & 0xFFFFFFFFu);
}

// A shape as the exact tests see it: a box carries its rotation as cosine and sine, computed once
// per shape change rather than once per test.
struct Solid
{
    float x = 0.0f, y = 0.0f, r = 0.0f;
    float hx = 0.0f, hy = 0.0f, c = 1.0f, s = 0.0f;
    bool box = false;
};

Solid Prepare(const TriggerShape& shape)
{
    Solid p;
    p.x = shape.center.x;
    p.y = shape.center.y;
    p.r = std::fabs(shape.radius);
    p.box = shape.kind == TriggerShape::Kind::Box;
    if (p.box)
    {
        p.hx = std::fabs(shape.halfExtents.x);
        p.hy = std::fabs(shape.halfExtents.y);
        p.c = std::cos(shape.angle);
        p.s = std::sin(shape.angle);
    }
    return p;
}

inline bool CircleCircle(float ax, float ay, float ar, float bx, float by, float br)
{
    const float dx = bx - ax;
    const float dy = by - ay;
    const float rr = ar + br;
    return dx * dx + dy * dy < rr * rr;
}

// Overlap when the centre lies strictly inside the box, or the distance from the centre to the
// box is strictly below the radius.
bool CircleBox(float px, float py, float r, const Solid& b)
{
    const float dx = px - b.x;
    const float dy = py - b.y;
    const float ax = std::fabs(b.c * dx + b.s * dy);
    const float ay = std::fabs(-b.s * dx + b.c * dy);
    if (ax < b.hx && ay < b.hy)
        return true;
    const float ex = std::max(ax - b.hx, 0.0f);
    const float ey = std::max(ay - b.hy, 0.0f);
    return ex * ex + ey * ey < r * r;
}

// Separating axes of two oriented boxes, seen from a's frame. Touching projections separate.
bool BoxBoxFrom(const Solid& a, const Solid& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float r00 = std::fabs(a.c * b.c + a.s * b.s);
    const float r01 = std::fabs(-a.c * b.s + a.s * b.c);
    const float r10 = std::fabs(-a.s * b.c + a.c * b.s);
    const float r11 = std::fabs(a.s * b.s + a.c * b.c);
    if (!(std::fabs(a.c * dx + a.s * dy) < a.hx + b.hx * r00 + b.hy * r01))
        return false;
    if (!(std::fabs(-a.s * dx + a.c * dy) < a.hy + b.hx * r10 + b.hy * r11))
        return false;
    if (!(std::fabs(b.c * dx + b.s * dy) < b.hx + a.hx * r00 + a.hy * r10))
        return false;
    if (!(std::fabs(-b.s * dx + b.c * dy) < b.hy + a.hx * r01 + a.hy * r11))
        return false;
    return true;
}

// Symmetric in its arguments, also under rounding, so the answer never depends on which id was
// scanned first.
bool SolidsOverlap(const Solid& a, const Solid& b)
{
    if (!a.box && !b.box)
        return CircleCircle(a.x, a.y, a.r, b.x, b.y, b.r);
    if (!a.box)
        return CircleBox(a.x, a.y, a.r, b);
    if (!b.box)
        return CircleBox(b.x, b.y, b.r, a);
    return BoxBoxFrom(a, b) && BoxBoxFrom(b, a);
}

struct Bounds
{
    float minX, minY, maxX, maxY;
};

// Widened by some eight float ulps of the coordinates, so that the grid never separates two shapes
// the exact test (with its own rounding) would call overlapping.
inline Bounds BoundsOf(const Solid& p)
{
    float ex = p.r;
    float ey = p.r;
    if (p.box)
    {
        ex = std::fabs(p.c) * p.hx + std::fabs(p.s) * p.hy;
        ey = std::fabs(p.s) * p.hx + std::fabs(p.c) * p.hy;
    }
    const float margin = 1e-6f * (std::max(ex, ey) + std::fabs(p.x) + std::fabs(p.y)) + 1e-30f;
    ex += margin;
    ey += margin;
    return {p.x - ex, p.y - ey, p.x + ex, p.y + ey};
}

// Cell coordinates are clamped so that far or non-finite values stay representable; clamped
// shapes share border cells, which costs time, never correctness.
inline std::int32_t CellOf(float v, float inv)
{
    constexpr float Limit = 1073741824.0f; // 2^30
    float f = v * inv;
    if (!(f >= -Limit)) // also catches NaN
        f = -Limit;
    if (f > Limit)
        f = Limit;
    const auto t = static_cast<std::int32_t>(f); // truncates towards zero; step down for negatives
    return t - static_cast<std::int32_t>(f < static_cast<float>(t));
}

struct CellRange
{
    std::int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool operator==(const CellRange&) const = default;
    bool Contains(std::int32_t x, std::int32_t y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

bool SameShape(const TriggerShape& a, const TriggerShape& b)
{
    return a.kind == b.kind && a.center == b.center && a.radius == b.radius &&
           a.halfExtents == b.halfExtents && a.angle == b.angle;
}

bool Finite(const TriggerShape& s)
{
    return std::isfinite(s.center.x) && std::isfinite(s.center.y) && std::isfinite(s.radius) &&
           std::isfinite(s.halfExtents.x) && std::isfinite(s.halfExtents.y) && std::isfinite(s.angle);
}

// A set of pair keys: open addressing with linear probing (deletion by backward shift, so no
// tombstones pile up in the steady state) over a dense array that is cheap to sweep.
class PairTable
{
  public:
    struct Entry
    {
        std::uint64_t key;
        std::uint32_t stamp;
    };

    std::size_t Size() const { return entries_.size(); }
    Entry& At(std::size_t i) { return entries_[i]; }
    const Entry& At(std::size_t i) const { return entries_[i]; }

    // Brings the key's home slot towards the cache ahead of a Find.
    void Prefetch(std::uint64_t key) const
    {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[Home(key)]);
    }

    std::uint32_t Find(std::uint64_t key) const
    {
        if (entries_.empty())
            return NoIndex;
        for (std::uint32_t i = Home(key);; i = (i + 1) & mask_)
        {
            const Slot& s = slots_[i];
            if (s.index == NoIndex)
                return NoIndex;
            if (s.key == key)
                return s.index;
        }
    }

    // The key must be absent.
    std::uint32_t Insert(std::uint64_t key, std::uint32_t stamp)
    {
        if ((entries_.size() + 1) * 2 > slots_.size())
            Grow();
        const auto index = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back({key, stamp});
        Place(key, index);
        return index;
    }

    void EraseAt(std::uint32_t index)
    {
        EraseSlot(SlotOf(entries_[index].key));
        const auto last = static_cast<std::uint32_t>(entries_.size() - 1);
        if (index != last)
        {
            entries_[index] = entries_[last];
            slots_[SlotOf(entries_[index].key)].index = index;
        }
        entries_.pop_back();
    }

    void ResetStamps()
    {
        for (Entry& e : entries_)
            e.stamp = 0;
    }

  private:
    struct Slot
    {
        std::uint64_t key = 0;
        std::uint32_t index = NoIndex;
    };

    std::uint32_t Home(std::uint64_t key) const
    {
        return static_cast<std::uint32_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    std::uint32_t SlotOf(std::uint64_t key) const
    {
        std::uint32_t i = Home(key);
        while (slots_[i].key != key || slots_[i].index == NoIndex)
            i = (i + 1) & mask_;
        return i;
    }

    void Place(std::uint64_t key, std::uint32_t index)
    {
        std::uint32_t i = Home(key);
        while (slots_[i].index != NoIndex)
            i = (i + 1) & mask_;
        slots_[i] = {key, index};
    }

    void EraseSlot(std::uint32_t hole)
    {
        for (std::uint32_t j = (hole + 1) & mask_; slots_[j].index != NoIndex; j = (j + 1) & mask_)
        {
            const std::uint32_t home = Home(slots_[j].key);
            // The entry at j may move back into the hole unless its home lies cyclically in (hole, j].
            const bool stays = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
            if (stays)
                continue;
            slots_[hole] = slots_[j];
            hole = j;
        }
        slots_[hole].index = NoIndex;
    }

    void Grow()
    {
        const std::size_t capacity = slots_.empty() ? 64 : slots_.size() * 2;
        slots_.assign(capacity, Slot{});
        mask_ = static_cast<std::uint32_t>(capacity - 1);
        shift_ = 64;
        for (std::size_t c = capacity; c > 1; c >>= 1)
            --shift_;
        for (std::uint32_t i = 0; i < entries_.size(); ++i)
            Place(entries_[i].key, i);
    }

    std::vector<Slot> slots_;
    std::vector<Entry> entries_;
    std::uint32_t mask_ = 0;
    int shift_ = 64;
};

// The uniform grid, stored as a power-of-two torus of buckets: cell (x, y) lives in bucket
// (x mod W, y mod H). Far-apart cells may share a bucket; the scan tells them apart by the
// colliders' own cell ranges. A bucket holds a few ids inline and chains fixed chunks beyond.
// Only the buckets in use are stored, packed together (a table maps each bucket to its record),
// so that the sweep over them reads one dense array instead of hopping through a torus of mostly
// empty buckets many times larger than the caches.
class CellGrid
{
  public:
    static constexpr std::uint32_t InlineIds = 14;
    static constexpr std::uint32_t ChunkIds = 7;

    struct Bucket
    {
        std::uint32_t count = 0;
        std::uint32_t chunk = NoIndex;
        std::uint32_t ids[InlineIds] = {};
    };
    struct Chunk
    {
        std::uint32_t ids[ChunkIds] = {};
        std::uint32_t next = NoIndex;
    };

    void Reset(int bits)
    {
        bits_ = bits;
        mask_ = (1u << bits) - 1u;
        recordOf_.assign(std::size_t{1} << (2 * bits), NoIndex);
        records_.clear();
        used_.clear();
        chunks_.clear();
        freeChunk_ = NoIndex;
        entries_ = 0;
    }

    int Bits() const { return bits_; }
    std::int64_t Side() const { return std::int64_t{1} << bits_; }
    std::size_t BucketCount() const { return recordOf_.size(); }
    std::size_t Entries() const { return entries_; }
    std::size_t UsedBuckets() const { return used_.size(); }
    // The buckets holding at least one id, in no particular order: the n-th one's index and
    // contents.
    std::uint32_t UsedIndex(std::size_t n) const { return used_[n]; }
    const Bucket& UsedAt(std::size_t n) const { return records_[n]; }

    std::uint32_t Index(std::int32_t x, std::int32_t y) const
    {
        return ((static_cast<std::uint32_t>(y) & mask_) << bits_) | (static_cast<std::uint32_t>(x) & mask_);
    }

    void Add(std::uint32_t b, std::uint32_t id)
    {
        std::uint32_t at = recordOf_[b];
        if (at == NoIndex)
        {
            at = static_cast<std::uint32_t>(records_.size());
            recordOf_[b] = at;
            records_.emplace_back();
            used_.push_back(b);
        }
        std::uint32_t pos = records_[at].count++;
        ++entries_;
        if (pos < InlineIds)
        {
            records_[at].ids[pos] = id;
            return;
        }
        pos -= InlineIds;
        std::uint32_t prev = NoIndex;
        std::uint32_t c = records_[at].chunk;
        for (; pos >= ChunkIds; pos -= ChunkIds)
        {
            prev = c;
            c = chunks_[c].next;
        }
        if (pos == 0)
        {
            // NewChunk may move the chunk array, so the link is written through indices.
            c = NewChunk();
            (prev == NoIndex ? records_[at].chunk : chunks_[prev].next) = c;
        }
        chunks_[c].ids[pos] = id;
    }

    void Remove(std::uint32_t b, std::uint32_t id)
    {
        const std::uint32_t at = recordOf_[b];
        Bucket& bucket = records_[at];
        const std::uint32_t last = bucket.count - 1;
        std::uint32_t& lastRef = Ref(bucket, last);
        *Find(bucket, id, last) = lastRef;
        bucket.count = last;
        --entries_;
        if (last >= InlineIds && (last - InlineIds) % ChunkIds == 0)
            ReleaseTailChunk(bucket, (last - InlineIds) / ChunkIds);
        if (last == 0)
        {
            // The last record in use takes the place of the emptied one.
            const auto back = static_cast<std::uint32_t>(records_.size() - 1);
            if (at != back)
            {
                records_[at] = records_[back];
                used_[at] = used_[back];
                recordOf_[used_[at]] = at;
            }
            records_.pop_back();
            used_.pop_back();
            recordOf_[b] = NoIndex;
        }
    }

    const Bucket& At(std::uint32_t b) const
    {
        const std::uint32_t at = recordOf_[b];
        return at == NoIndex ? empty_ : records_[at];
    }

    // The ids past the inline ones, for buckets holding more than InlineIds.
    template <class F> void ForEachOverflow(const Bucket& bucket, F&& f) const
    {
        std::uint32_t left = bucket.count - InlineIds;
        for (std::uint32_t c = bucket.chunk; left > 0; c = chunks_[c].next)
        {
            const std::uint32_t n = std::min(left, ChunkIds);
            for (std::uint32_t i = 0; i < n; ++i)
                f(chunks_[c].ids[i]);
            left -= n;
        }
    }

    template <class F> void ForEach(const Bucket& bucket, F&& f) const
    {
        const std::uint32_t count = bucket.count;
        const std::uint32_t inlineCount = std::min(count, InlineIds);
        for (std::uint32_t i = 0; i < inlineCount; ++i)
            f(bucket.ids[i]);
        if (count > InlineIds) [[unlikely]]
            ForEachOverflow(bucket, f);
    }

  private:
    // Where `id` sits among the first `n` ids of the bucket, walking the chunk chain once; `n`
    // itself when it is not among them.
    std::uint32_t* Find(Bucket& bucket, std::uint32_t id, std::uint32_t n)
    {
        const std::uint32_t inlineCount = std::min(n, InlineIds);
        for (std::uint32_t i = 0; i < inlineCount; ++i)
            if (bucket.ids[i] == id)
                return &bucket.ids[i];
        std::uint32_t left = n - inlineCount;
        for (std::uint32_t c = bucket.chunk; left > 0; c = chunks_[c].next)
        {
            const std::uint32_t k = std::min(left, ChunkIds);
            for (std::uint32_t i = 0; i < k; ++i)
                if (chunks_[c].ids[i] == id)
                    return &chunks_[c].ids[i];
            left -= k;
        }
        return &Ref(bucket, n);
    }

    std::uint32_t& Ref(Bucket& bucket, std::uint32_t pos)
    {
        if (pos < InlineIds)
            return bucket.ids[pos];
        pos -= InlineIds;
        std::uint32_t c = bucket.chunk;
        for (; pos >= ChunkIds; pos -= ChunkIds)
            c = chunks_[c].next;
        return chunks_[c].ids[pos];
    }

    std::uint32_t NewChunk()
    {
        if (freeChunk_ != NoIndex)
        {
            const std::uint32_t c = freeChunk_;
            freeChunk_ = chunks_[c].next;
            chunks_[c].next = NoIndex;
            return c;
        }
        chunks_.emplace_back();
        return static_cast<std::uint32_t>(chunks_.size() - 1);
    }

    // Frees the chunk at position `nth` of the bucket's chain, which has just become empty.
    void ReleaseTailChunk(Bucket& bucket, std::uint32_t nth)
    {
        std::uint32_t* link = &bucket.chunk;
        for (std::uint32_t i = 0; i < nth; ++i)
            link = &chunks_[*link].next;
        const std::uint32_t c = *link;
        *link = NoIndex;
        chunks_[c].next = freeChunk_;
        freeChunk_ = c;
    }

    std::vector<std::uint32_t> recordOf_; // per bucket: its record in records_, NoIndex when empty
    std::vector<Bucket> records_;         // the buckets in use
    std::vector<std::uint32_t> used_;     // per record: the bucket it stores
    std::vector<Chunk> chunks_;
    std::uint32_t freeChunk_ = NoIndex;
    std::uint32_t mask_ = 0;
    int bits_ = 0;
    std::size_t entries_ = 0;
    Bucket empty_;
};

// Where a collider currently sits in the broad phase.
enum class Placement : std::uint8_t
{
    None, // disabled, removed, or enabled but not yet placed by a Step
    Grid,
    Large // too many cells for the grid: tested against everything instead
};

// What the pair tests read for every candidate, packed two to a cache line.
struct Hot
{
    float x = 0.0f, y = 0.0f; // centre
    float r = 0.0f;           // radius; for a box a widened bounding radius
    CellRange cells;          // cells the collider is bucketed in (while placed in the grid)
    std::uint8_t layer = 0;
    bool box = false;
    bool dirty = false;   // changed since the last Step
    bool ignores = false; // takes part in at least one ignore pair
};
static_assert(sizeof(Hot) == 32);

struct BoxPart
{
    float hx = 0.0f, hy = 0.0f, c = 1.0f, s = 0.0f;
};

constexpr int InitialGridBits = 6;
constexpr int MaxGridBits = 9;
constexpr std::int64_t MaxGridCellsPerCollider = 1024;

} // namespace

struct TriggerWorld::Impl
{
    explicit Impl(float cell)
    {
        if (!(cell > 0.0f) || !std::isfinite(cell))
        {
            Log::Errorf("TriggerWorld: invalid cell size {}, using 2", cell);
            cell = 2.0f;
        }
        invCell = 1.0f / cell;
        grid.Reset(InitialGridBits);
    }

    float invCell = 0.5f;

    std::vector<TriggerShape> shapes;
    std::vector<BoxPart> boxes;
    std::vector<std::uint8_t> alive;
    std::vector<std::uint8_t> enabled;
    std::vector<Placement> placement;
    std::vector<std::uint32_t> touching;    // current pairs per collider
    // The colliders each one ignores, ascending. Most colliders ignore a handful and a few ignore
    // hundreds (a worm's head and its eyes against its own segments), so a lookup searches the
    // shorter list, and removing a collider visits only its own partners.
    std::vector<std::vector<ColliderId>> ignoring;
    // A copy of each short list in one compact record per id, so that the common lookup (a
    // segment against the few colliders of its own worm) reads one record instead of two lists.
    struct FewIgnored
    {
        static constexpr std::uint32_t Capacity = 3;
        ColliderId ids[Capacity] = {};
        std::uint32_t count = 0; // above Capacity: the list is longer, see `ignoring`
    };
    static_assert(sizeof(FewIgnored) == 16);
    std::vector<FewIgnored> fewIgnored;
    std::vector<std::uint32_t> largeSlot;   // position in `large`
    std::vector<ColliderId> freeIds;
    std::size_t aliveCount = 0;
    std::size_t gridCount = 0; // colliders placed in the grid

    std::vector<Hot> hot;

    std::uint32_t matrix[MaxLayers] = {};
    PairTable pairs;
    CellGrid grid;
    std::vector<ColliderId> large;
    std::vector<ColliderId> dirtyList;
    bool allDirty = false;
    std::uint32_t stamp = 0;

    // Scratch, kept for its capacity.
    std::vector<ColliderId> order;
    std::vector<std::uint32_t> sweepIds; // a bucket's entries
    std::vector<ColliderId> groupIds;
    std::vector<std::uint8_t> groupLayer;
    std::vector<std::uint32_t> groupStart;
    std::vector<std::uint64_t> enterKeys;
    std::vector<std::uint64_t> exitKeys;
    struct SweepHit
    {
        ColliderId a, b;
    };
    static constexpr std::size_t HitBatch = 64;
    SweepHit hits[HitBatch] = {};
    std::size_t hitCount = 0;

    Hot& H(ColliderId id) { return hot[id]; }
    const Hot& H(ColliderId id) const { return hot[id]; }

    bool Valid(ColliderId id) const { return id < alive.size() && alive[id]; }

    bool Check(ColliderId id, const char* what) const
    {
        if (Valid(id))
            return true;
        Log::Errorf("TriggerWorld::{}: unknown collider id {}", what, id);
        return false;
    }

    static int CheckedLayer(int layer, const char* what)
    {
        if (layer >= 0 && layer < MaxLayers)
            return layer;
        Log::Errorf("TriggerWorld::{}: layer {} out of range, using 0", what, layer);
        return 0;
    }

    static TriggerShape Sanitized(const TriggerShape& in, const char* what)
    {
        if (Finite(in) && in.radius >= 0.0f && in.halfExtents.x >= 0.0f && in.halfExtents.y >= 0.0f)
            [[likely]]
            return in;
        TriggerShape s = in;
        if (!Finite(s))
            Log::Errorf("TriggerWorld::{}: non-finite shape", what);
        if (s.radius < 0.0f || s.halfExtents.x < 0.0f || s.halfExtents.y < 0.0f)
        {
            Log::Errorf("TriggerWorld::{}: negative size, using its magnitude", what);
            s.radius = std::fabs(s.radius);
            s.halfExtents = glm::abs(s.halfExtents);
        }
        return s;
    }

    bool LayersOn(int a, int b) const { return (matrix[a] >> b) & 1u; }

    void MarkDirty(ColliderId id)
    {
        Hot& h = H(id);
        if (!h.dirty)
        {
            h.dirty = true;
            dirtyList.push_back(id);
        }
    }

    void StoreShape(ColliderId id, const TriggerShape& shape)
    {
        shapes[id] = shape;
        const Solid p = Prepare(shape);
        Hot& h = H(id);
        h.x = p.x;
        h.y = p.y;
        h.r = p.box ? BoundingRadius(p) : p.r;
        h.box = p.box;
        boxes[id] = {p.hx, p.hy, p.c, p.s};
    }

    // For boxes the scan's circle test runs on a bounding circle, widened like the grid bounds so
    // that it never rejects a pair the exact test accepts.
    static float BoundingRadius(const Solid& p)
    {
        const float r = std::sqrt(p.hx * p.hx + p.hy * p.hy);
        return r + 1e-6f * (r + std::fabs(p.x) + std::fabs(p.y)) + 1e-30f;
    }

    Solid SolidOf(ColliderId id) const
    {
        const Hot& h = H(id);
        const BoxPart& b = boxes[id];
        Solid p;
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

    bool Test(ColliderId a, ColliderId b) const
    {
        const Hot& ha = H(a);
        const Hot& hb = H(b);
        if (!ha.box && !hb.box)
            return CircleCircle(ha.x, ha.y, ha.r, hb.x, hb.y, hb.r);
        return SolidsOverlap(SolidOf(a), SolidOf(b));
    }

    static bool Holds(const FewIgnored& f, ColliderId id)
    {
        return (f.count > 0 && f.ids[0] == id) | (f.count > 1 && f.ids[1] == id) | (f.count > 2 && f.ids[2] == id);
    }

    bool Ignored(ColliderId a, ColliderId b) const
    {
        if (const FewIgnored& fa = fewIgnored[a]; fa.count <= FewIgnored::Capacity)
            return Holds(fa, b);
        if (const FewIgnored& fb = fewIgnored[b]; fb.count <= FewIgnored::Capacity)
            return Holds(fb, a);
        const std::vector<ColliderId>& la = ignoring[a];
        const std::vector<ColliderId>& lb = ignoring[b];
        const std::vector<ColliderId>& in = la.size() <= lb.size() ? la : lb;
        const ColliderId other = la.size() <= lb.size() ? b : a;
        if (in.size() <= 16)
            return std::find(in.begin(), in.end(), other) != in.end();
        return std::binary_search(in.begin(), in.end(), other);
    }

    // Adds (on) or takes out `other` in the sorted list of `id`; false when nothing changed.
    bool SetIgnoring(ColliderId id, ColliderId other, bool on)
    {
        std::vector<ColliderId>& list = ignoring[id];
        const auto at = std::lower_bound(list.begin(), list.end(), other);
        const bool present = at != list.end() && *at == other;
        if (present == on)
            return false;
        if (on)
            list.insert(at, other);
        else
            list.erase(at);
        H(id).ignores = !list.empty();
        FewIgnored& few = fewIgnored[id];
        few.count = static_cast<std::uint32_t>(std::min<std::size_t>(list.size(), FewIgnored::Capacity + 1));
        if (list.size() <= FewIgnored::Capacity)
            std::copy(list.begin(), list.end(), few.ids);
        return true;
    }

    bool Collides(ColliderId a, ColliderId b) const
    {
        const Hot& ha = H(a);
        const Hot& hb = H(b);
        if (!LayersOn(ha.layer, hb.layer))
            return false;
        return !(ha.ignores && hb.ignores && Ignored(a, b));
    }

    CellRange RangeOf(const Bounds& b) const
    {
        return {CellOf(b.minX, invCell), CellOf(b.minY, invCell), CellOf(b.maxX, invCell),
                CellOf(b.maxY, invCell)};
    }

    CellRange RangeOf(ColliderId id) const
    {
        const Hot& h = H(id);
        if (h.box) [[unlikely]]
            return RangeOf(BoundsOf(SolidOf(id)));
        Solid p;
        p.x = h.x;
        p.y = h.y;
        p.r = h.r;
        return RangeOf(BoundsOf(p));
    }

    bool FitsGrid(const CellRange& r) const
    {
        const std::int64_t w = std::int64_t{r.x1} - r.x0 + 1;
        const std::int64_t h = std::int64_t{r.y1} - r.y0 + 1;
        return w <= grid.Side() && h <= grid.Side() && w * h <= MaxGridCellsPerCollider;
    }

    // --- broad-phase placement -------------------------------------------------------------

    // Entries carry the layer the collider has while it is placed: a layer change unplaces it
    // first (see SetLayer).
    void AddCells(ColliderId id, const CellRange& r, const CellRange* skip)
    {
        const std::uint32_t entry = EntryOf(id, H(id).layer);
        for (std::int32_t y = r.y0; y <= r.y1; ++y)
            for (std::int32_t x = r.x0; x <= r.x1; ++x)
                if (!skip || !skip->Contains(x, y))
                    grid.Add(grid.Index(x, y), entry);
    }

    void RemoveCells(ColliderId id, const CellRange& r, const CellRange* keep)
    {
        const std::uint32_t entry = EntryOf(id, H(id).layer);
        for (std::int32_t y = r.y0; y <= r.y1; ++y)
            for (std::int32_t x = r.x0; x <= r.x1; ++x)
                if (!keep || !keep->Contains(x, y))
                    grid.Remove(grid.Index(x, y), entry);
    }

    void AddLarge(ColliderId id)
    {
        largeSlot[id] = static_cast<std::uint32_t>(large.size());
        large.push_back(id);
    }

    void RemoveLarge(ColliderId id)
    {
        const std::uint32_t at = largeSlot[id];
        const ColliderId moved = large.back();
        large[at] = moved;
        largeSlot[moved] = at;
        large.pop_back();
    }

    void Unplace(ColliderId id)
    {
        if (placement[id] == Placement::Grid)
        {
            RemoveCells(id, H(id).cells, nullptr);
            --gridCount;
        }
        else if (placement[id] == Placement::Large)
            RemoveLarge(id);
        placement[id] = Placement::None;
    }

    // Brings the collider's placement in line with its shape, touching only the cells that change.
    void Place(ColliderId id)
    {
        const CellRange next = RangeOf(id);
        const bool fits = FitsGrid(next);
        Hot& h = H(id);
        switch (placement[id])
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
            --gridCount;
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
            placement[id] = Placement::Grid;
            ++gridCount;
        }
        else
        {
            AddLarge(id);
            placement[id] = Placement::Large;
        }
    }

    // More buckets only help when far-apart cells share them. Crowded buckets with many empty
    // ones beside them mean dense colliders, not wrapping, so the grid grows when it holds more
    // ids than buckets and nearly every bucket is in use, or when the colliders that moved span
    // more cells than the torus is wide while holding enough ids for the sharing to cost (a big
    // arena with many colliders: every bucket would mix ids from cells far apart).
    bool Crowded(const CellRange& moved) const
    {
        if (grid.Bits() >= MaxGridBits)
            return false;
        if (grid.Entries() > grid.BucketCount() && grid.UsedBuckets() * 8 > grid.BucketCount() * 7)
            return true;
        const std::int64_t spanX = std::int64_t{moved.x1} - moved.x0 + 1;
        const std::int64_t spanY = std::int64_t{moved.y1} - moved.y0 + 1;
        return std::max(spanX, spanY) > grid.Side() && grid.Entries() * 4 > grid.BucketCount();
    }

    void GrowGridIfCrowded(const CellRange& moved)
    {
        while (Crowded(moved))
        {
            grid.Reset(grid.Bits() + 1);
            large.clear();
            gridCount = 0;
            for (ColliderId id = 0; id < alive.size(); ++id)
            {
                if (placement[id] == Placement::None)
                    continue;
                placement[id] = Placement::None;
                Place(id);
            }
        }
    }

    // --- pairs -------------------------------------------------------------------------------

    void Found(ColliderId a, ColliderId b)
    {
        const std::uint64_t key = PairKey(a, b);
        const std::uint32_t index = pairs.Find(key);
        if (index != NoIndex)
        {
            pairs.At(index).stamp = stamp;
            return;
        }
        pairs.Insert(key, stamp);
        ++touching[a];
        ++touching[b];
        enterKeys.push_back(key);
    }

    void DropPairAt(std::uint32_t index)
    {
        const std::uint64_t key = pairs.At(index).key;
        --touching[KeyFirst(key)];
        --touching[KeySecond(key)];
        pairs.EraseAt(index);
    }

    // Ends the current pairs of `id` that `ends` selects, appending their exits in order.
    template <class Pred> void EndPairsOf(ColliderId id, std::vector<TriggerEvent>& exits, Pred ends)
    {
        if (touching[id] == 0)
            return;
        const std::size_t first = exits.size();
        std::uint32_t left = touching[id];
        for (std::uint32_t i = 0; i < pairs.Size() && left > 0;)
        {
            const std::uint64_t key = pairs.At(i).key;
            const ColliderId a = KeyFirst(key);
            const ColliderId b = KeySecond(key);
            if (a != id && b != id)
            {
                ++i;
                continue;
            }
            --left;
            if (ends(a, b))
            {
                exits.push_back({a, b, false});
                DropPairAt(i);
            }
            else
            {
                ++i;
            }
        }
        std::sort(exits.begin() + static_cast<std::ptrdiff_t>(first), exits.end(),
                  [](const TriggerEvent& l, const TriggerEvent& r)
                  { return PairKey(l.a, l.b) < PairKey(r.a, r.b); });
    }

    // --- the pass ---------------------------------------------------------------------------

    // Every overlapping pair with at least one dirty collider is found exactly once: from the
    // lower id when both are dirty, and in the first cell (lowest x, then y) the two share.
    void ScanGridCollider(ColliderId i)
    {
        const Hot hi = H(i);
        const std::uint32_t mask = matrix[hi.layer];
        for (std::int32_t cy = hi.cells.y0; cy <= hi.cells.y1; ++cy)
        {
            const bool firstRow = cy == hi.cells.y0;
            for (std::int32_t cx = hi.cells.x0; cx <= hi.cells.x1; ++cx)
            {
                const bool firstCol = cx == hi.cells.x0;
                const CellGrid::Bucket& bucket = grid.At(grid.Index(cx, cy));
                const std::uint32_t n = std::min(bucket.count, CellGrid::InlineIds);
                for (std::uint32_t k = 0; k < n; ++k)
                    Candidate(i, hi, mask, cx, cy, firstCol, firstRow, EntryId(bucket.ids[k]));
                if (bucket.count > CellGrid::InlineIds) [[unlikely]]
                    grid.ForEachOverflow(bucket, [&](std::uint32_t e)
                                         { Candidate(i, hi, mask, cx, cy, firstCol, firstRow, EntryId(e)); });
            }
        }
        ScanAgainstLarge(i);
    }

    void ScanAgainstLarge(ColliderId i)
    {
        if (large.empty()) [[likely]]
            return;
        for (const ColliderId j : large)
            if (!(H(j).dirty && j < i) && Collides(i, j) && Test(i, j))
                Found(i, j);
    }

    // The filters are combined without branches: every candidate costs the same few instructions
    // and the one branch (taken for a few percent of candidates) predicts well. A box enters the
    // filter as its bounding circle and gets its exact test behind the branch.
    // The pair's first shared cell is (cx, cy) when j really covers it (not a wrapped alias) and,
    // on each axis, this is the first column (row) of i or of j.
    [[gnu::always_inline]] void Candidate(ColliderId i, const Hot& hi, std::uint32_t mask, std::int32_t cx,
                                          std::int32_t cy, bool firstCol, bool firstRow, ColliderId j)
    {
        const Hot& hj = hot[j];
        const auto ucx = static_cast<std::uint32_t>(cx);
        const auto ucy = static_cast<std::uint32_t>(cy);
        const auto jx0 = static_cast<std::uint32_t>(hj.cells.x0);
        const auto jy0 = static_cast<std::uint32_t>(hj.cells.y0);
        const bool covers = (ucx - jx0 <= static_cast<std::uint32_t>(hj.cells.x1) - jx0) &
                            (ucy - jy0 <= static_cast<std::uint32_t>(hj.cells.y1) - jy0);
        const bool first = (firstCol | (jx0 == ucx)) & (firstRow | (jy0 == ucy));
        if (covers & first & (j != i) & !(hj.dirty & (j < i)) & RoughHit(hi, mask, hj)) [[unlikely]]
            Confirm(i, hi, j, hj);
    }

    // The part of the filter every candidate pays: the layer matrix and the circle test (for a box
    // its bounding circle).
    [[gnu::always_inline]] static bool RoughHit(const Hot& a, std::uint32_t maskOfA, const Hot& b)
    {
        const float dx = b.x - a.x;
        const float dy = b.y - a.y;
        const float rr = a.r + b.r;
        return (((maskOfA >> b.layer) & 1u) != 0) & (dx * dx + dy * dy < rr * rr);
    }

    // Behind the rough filter: the exact test when a box takes part, the ignore pairs, and then
    // the pair is current.
    void Confirm(ColliderId a, const Hot& ha, ColliderId b, const Hot& hb)
    {
        if ((ha.box | hb.box) && !Test(a, b))
            return;
        if ((ha.ignores & hb.ignores) && Ignored(a, b))
            return;
        Found(a, b);
    }

    // The pass over the whole grid, for steps where most colliders changed: every bucket in use,
    // every pair inside it with at least one dirty member whose layers collide, each pair handled
    // only in the bucket of its first shared cell. Far fewer tests than scanning each collider's
    // cells. A bucket is often full of colliders that can never meet each other (a worm's
    // segments, a heap of food), so its ids are grouped by layer first and only groups whose
    // layers collide are paired: a crowd of one layer costs one look at each member.
    void SweepGrid()
    {
        for (std::size_t n = 0; n < grid.UsedBuckets(); ++n)
        {
            const CellGrid::Bucket& bucket = grid.UsedAt(n);
            const std::uint32_t count = bucket.count;
            if (count < 2)
                continue;
            const std::uint32_t b = grid.UsedIndex(n);
            // Colliding layers present at all? Most crowded buckets answer no at once, from the
            // entries alone.
            std::uint32_t present = 0;
            grid.ForEach(bucket, [&](std::uint32_t e) { present |= 1u << EntryLayer(e); });
            std::uint32_t meets = 0;
            for (std::uint32_t rest = present; rest != 0; rest &= rest - 1)
                meets |= matrix[std::countr_zero(rest)] & present;
            if (meets == 0)
                continue;
            sweepIds.resize(count);
            std::uint32_t* const entries = sweepIds.data();
            std::uint32_t k = 0;
            grid.ForEach(bucket, [&](std::uint32_t e) { entries[k++] = e; });
            if ((present & (present - 1)) == 0)
            {
                // One layer that meets itself: every pair is a candidate, no grouping needed.
                const std::uint32_t mask = matrix[std::countr_zero(present)];
                for (std::uint32_t p = 0; p < count; ++p)
                {
                    const ColliderId a = EntryId(entries[p]);
                    const Hot& ha = hot[a];
                    for (std::uint32_t q = p + 1; q < count; ++q)
                        SweepPair(b, a, ha, mask, EntryId(entries[q]));
                }
                continue;
            }
            // Group by layer: groupIds holds the ids layer by layer, groupStart where each begins.
            // Layers meeting none of the others here take no part.
            groupIds.clear();
            groupLayer.clear();
            groupStart.clear();
            for (std::uint32_t rest = meets; rest != 0; rest &= rest - 1)
            {
                const auto layer = static_cast<std::uint8_t>(std::countr_zero(rest));
                groupLayer.push_back(layer);
                groupStart.push_back(static_cast<std::uint32_t>(groupIds.size()));
                for (std::uint32_t j = 0; j < count; ++j)
                    if (EntryLayer(entries[j]) == layer)
                        groupIds.push_back(EntryId(entries[j]));
            }
            groupStart.push_back(static_cast<std::uint32_t>(groupIds.size()));
            const std::size_t groups = groupLayer.size();
            for (std::size_t g = 0; g < groups; ++g)
            {
                const std::uint32_t mask = matrix[groupLayer[g]];
                if ((mask & present) == 0)
                    continue;
                for (std::size_t h = g; h < groups; ++h)
                {
                    if (((mask >> groupLayer[h]) & 1u) == 0)
                        continue;
                    for (std::uint32_t p = groupStart[g]; p < groupStart[g + 1]; ++p)
                    {
                        const ColliderId a = groupIds[p];
                        const Hot& ha = hot[a];
                        for (std::uint32_t q = h == g ? p + 1 : groupStart[h]; q < groupStart[h + 1]; ++q)
                            SweepPair(b, a, ha, mask, groupIds[q]);
                    }
                }
            }
        }
        ConfirmHits();
    }

    [[gnu::always_inline]] void SweepPair(std::uint32_t bucket, ColliderId a, const Hot& ha,
                                          std::uint32_t mask, ColliderId b)
    {
        const Hot& hb = hot[b];
        const std::int32_t fx = std::max(ha.cells.x0, hb.cells.x0);
        const std::int32_t fy = std::max(ha.cells.y0, hb.cells.y0);
        const bool first = (fx <= std::min(ha.cells.x1, hb.cells.x1)) &
                           (fy <= std::min(ha.cells.y1, hb.cells.y1)) & (grid.Index(fx, fy) == bucket);
        if (first & (ha.dirty | hb.dirty) & RoughHit(ha, mask, hb)) [[unlikely]]
        {
            hits[hitCount++] = {a, b};
            if (hitCount == HitBatch)
                ConfirmHits();
        }
    }

    // The sweep's rough hits are confirmed in batches: what the ignore check and the pair table
    // will read for the hits a few places ahead is fetched while the current one is decided, so
    // that their cache misses overlap instead of queueing one behind the other.
    void ConfirmHits()
    {
        constexpr std::size_t Ahead = 8;
        auto fetch = [this](const SweepHit& h)
        {
            __builtin_prefetch(&fewIgnored[h.a]);
            __builtin_prefetch(&fewIgnored[h.b]);
            pairs.Prefetch(PairKey(h.a, h.b));
        };
        for (std::size_t k = 0; k < std::min(Ahead, hitCount); ++k)
            fetch(hits[k]);
        for (std::size_t k = 0; k < hitCount; ++k)
        {
            if (k + Ahead < hitCount)
                fetch(hits[k + Ahead]);
            const SweepHit h = hits[k];
            Confirm(h.a, H(h.a), h.b, H(h.b));
        }
        hitCount = 0;
    }

    void ScanLargeCollider(ColliderId i)
    {
        for (ColliderId j = 0; j < alive.size(); ++j)
        {
            if (j == i || placement[j] == Placement::None || (H(j).dirty && j < i))
                continue;
            if (Collides(i, j) && Test(i, j))
                Found(i, j);
        }
    }

    // The colliders this pass works on: disabled or removed ones may sit in the dirty list.
    const std::vector<ColliderId>& WorkOrder()
    {
        order.clear();
        for (const ColliderId id : dirtyList)
            if (alive[id] && enabled[id])
                order.push_back(id);
        return order;
    }

    void Step(std::vector<TriggerEvent>& out)
    {
        if (allDirty)
        {
            allDirty = false;
            for (ColliderId id = 0; id < alive.size(); ++id)
                if (alive[id] && enabled[id])
                    MarkDirty(id);
        }
        if (dirtyList.empty())
            return;
        if (++stamp == 0)
        {
            pairs.ResetStamps();
            stamp = 1;
        }

        const std::vector<ColliderId>& work = WorkOrder();
        CellRange moved{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(),
                        std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()};
        for (const ColliderId id : work)
        {
            Place(id);
            if (placement[id] == Placement::Grid)
            {
                const CellRange& c = H(id).cells;
                moved = {std::min(moved.x0, c.x0), std::min(moved.y0, c.y0), std::max(moved.x1, c.x1),
                         std::max(moved.y1, c.y1)};
            }
        }
        GrowGridIfCrowded(moved);

        enterKeys.clear();
        exitKeys.clear();
        // Scanning costs about two candidates per cell of each dirty collider; the sweep reads
        // every bucket in use once, and every id in it.
        const bool sweep = 4 * work.size() * grid.Entries() >=
                           (grid.UsedBuckets() + grid.Entries()) * std::max<std::size_t>(gridCount, 1);
        if (sweep)
            SweepGrid();
        for (const ColliderId id : work)
        {
            if (placement[id] == Placement::Large)
                ScanLargeCollider(id);
            else if (!sweep)
                ScanGridCollider(id);
            else
                ScanAgainstLarge(id);
        }

        // A pair with a dirty member that the scan did not confirm has ended; pairs of two clean
        // colliders keep their state.
        for (std::uint32_t k = 0; k < pairs.Size();)
        {
            const PairTable::Entry& e = pairs.At(k);
            if (e.stamp != stamp && (H(KeyFirst(e.key)).dirty || H(KeySecond(e.key)).dirty))
            {
                exitKeys.push_back(e.key);
                DropPairAt(k);
            }
            else
            {
                ++k;
            }
        }

        for (const ColliderId id : dirtyList)
            H(id).dirty = false;
        dirtyList.clear();

        std::sort(exitKeys.begin(), exitKeys.end());
        std::sort(enterKeys.begin(), enterKeys.end());
        for (const std::uint64_t key : exitKeys)
            out.push_back({KeyFirst(key), KeySecond(key), false});
        for (const std::uint64_t key : enterKeys)
            out.push_back({KeyFirst(key), KeySecond(key), true});
    }

    void Query(const TriggerShape& shape, int layer, std::vector<ColliderId>& out) const
    {
        if (layer >= MaxLayers)
        {
            Log::Errorf("TriggerWorld::Query: layer {} out of range", layer);
            return;
        }
        const Solid q = Prepare(shape);
        const std::uint32_t mask = layer < 0 ? 0xFFFFFFFFu : matrix[layer];
        const std::size_t first = out.size();
        auto consider = [&](ColliderId j)
        {
            if ((mask >> H(j).layer) & 1u && SolidsOverlap(q, SolidOf(j)))
                out.push_back(j);
        };
        const CellRange r = RangeOf(BoundsOf(q));
        if (FitsGrid(r))
        {
            // The grid still holds dirty colliders at their old cells; those are tested directly.
            for (std::int32_t cy = r.y0; cy <= r.y1; ++cy)
                for (std::int32_t cx = r.x0; cx <= r.x1; ++cx)
                    grid.ForEach(grid.At(grid.Index(cx, cy)),
                                 [&](std::uint32_t e)
                                 {
                                     const ColliderId j = EntryId(e);
                                     const Hot& hj = H(j);
                                     if (!hj.dirty && cx == std::max(r.x0, hj.cells.x0) &&
                                         cy == std::max(r.y0, hj.cells.y0) && cx <= hj.cells.x1 &&
                                         cy <= hj.cells.y1)
                                         consider(j);
                                 });
            for (const ColliderId j : large)
                if (!H(j).dirty)
                    consider(j);
            for (const ColliderId j : dirtyList)
                if (alive[j] && enabled[j])
                    consider(j);
        }
        else
        {
            for (ColliderId j = 0; j < alive.size(); ++j)
                if (alive[j] && enabled[j])
                    consider(j);
        }
        std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    }
};

TriggerWorld::TriggerWorld(float cellSize) : impl_(new Impl(cellSize))
{
}

TriggerWorld::~TriggerWorld()
{
    delete impl_;
}

ColliderId TriggerWorld::Add(int layer, const TriggerShape& shape, bool enabled)
{
    Impl& w = *impl_;
    ColliderId id;
    if (!w.freeIds.empty())
    {
        id = w.freeIds.back();
        w.freeIds.pop_back();
    }
    else
    {
        id = static_cast<ColliderId>(w.alive.size());
        w.shapes.emplace_back();
        w.boxes.emplace_back();
        w.alive.push_back(0);
        w.enabled.push_back(0);
        w.placement.push_back(Placement::None);
        w.touching.push_back(0);
        w.ignoring.emplace_back();
        w.fewIgnored.emplace_back();
        w.largeSlot.push_back(NoIndex);
        w.hot.emplace_back();
    }
    ++w.aliveCount;
    w.alive[id] = 1;
    w.enabled[id] = enabled ? 1 : 0;
    Hot& h = w.H(id);
    const bool listed = h.dirty; // a reused id may still be in the dirty list from before its Remove
    h = Hot{};
    h.dirty = listed;
    h.layer = static_cast<std::uint8_t>(Impl::CheckedLayer(layer, "Add"));
    w.StoreShape(id, Impl::Sanitized(shape, "Add"));
    if (enabled)
        w.MarkDirty(id);
    return id;
}

void TriggerWorld::Remove(ColliderId id, std::vector<TriggerEvent>& exits)
{
    Impl& w = *impl_;
    if (!w.Check(id, "Remove"))
        return;
    w.EndPairsOf(id, exits, [](ColliderId, ColliderId) { return true; });
    w.Unplace(id);
    // The list keeps its capacity for the next collider given this id.
    for (const ColliderId other : w.ignoring[id])
        w.SetIgnoring(other, id, false);
    w.ignoring[id].clear();
    w.fewIgnored[id] = {};
    w.H(id).ignores = false;
    w.alive[id] = 0;
    w.enabled[id] = 0;
    --w.aliveCount;
    w.freeIds.push_back(id);
}

void TriggerWorld::SetShape(ColliderId id, const TriggerShape& shape)
{
    Impl& w = *impl_;
    if (!w.Check(id, "SetShape"))
        return;
    if (SameShape(w.shapes[id], shape))
        return;
    w.StoreShape(id, Impl::Sanitized(shape, "SetShape"));
    w.MarkDirty(id);
}

const TriggerShape& TriggerWorld::Shape(ColliderId id) const
{
    static const TriggerShape none{};
    if (!impl_->Check(id, "Shape"))
        return none;
    return impl_->shapes[id];
}

void TriggerWorld::SetEnabled(ColliderId id, bool enabled, std::vector<TriggerEvent>& exits)
{
    Impl& w = *impl_;
    if (!w.Check(id, "SetEnabled") || (w.enabled[id] != 0) == enabled)
        return;
    w.enabled[id] = enabled ? 1 : 0;
    if (enabled)
    {
        w.MarkDirty(id);
        return;
    }
    w.EndPairsOf(id, exits, [](ColliderId, ColliderId) { return true; });
    w.Unplace(id);
}

bool TriggerWorld::IsEnabled(ColliderId id) const
{
    return impl_->Valid(id) && impl_->enabled[id];
}

void TriggerWorld::SetLayer(ColliderId id, int layer, std::vector<TriggerEvent>& exits)
{
    Impl& w = *impl_;
    if (!w.Check(id, "SetLayer"))
        return;
    if (layer < 0 || layer >= MaxLayers)
    {
        Log::Errorf("TriggerWorld::SetLayer: layer {} out of range", layer);
        return;
    }
    if (w.H(id).layer == layer)
        return;
    // The grid's entries name the layer, so the collider leaves the grid under its old one and
    // comes back under the new one with the next Step.
    if (w.placement[id] == Placement::Grid)
        w.Unplace(id);
    w.H(id).layer = static_cast<std::uint8_t>(layer);
    w.EndPairsOf(id, exits,
                 [&w](ColliderId a, ColliderId b) { return !w.LayersOn(w.H(a).layer, w.H(b).layer); });
    if (w.enabled[id])
        w.MarkDirty(id);
}

int TriggerWorld::Layer(ColliderId id) const
{
    return impl_->Valid(id) ? impl_->H(id).layer : -1;
}

void TriggerWorld::SetLayerCollision(int layerA, int layerB, bool collide)
{
    Impl& w = *impl_;
    if (layerA < 0 || layerA >= MaxLayers || layerB < 0 || layerB >= MaxLayers)
    {
        Log::Errorf("TriggerWorld::SetLayerCollision: layer pair ({}, {}) out of range", layerA, layerB);
        return;
    }
    if (w.LayersOn(layerA, layerB) == collide)
        return;
    const std::uint32_t bitA = 1u << layerA;
    const std::uint32_t bitB = 1u << layerB;
    if (collide)
    {
        w.matrix[layerA] |= bitB;
        w.matrix[layerB] |= bitA;
    }
    else
    {
        w.matrix[layerA] &= ~bitB;
        w.matrix[layerB] &= ~bitA;
    }
    // Pairs of unmoved colliders may start or stop here; the next Step looks at everything once.
    w.allDirty = true;
}

bool TriggerWorld::LayersCollide(int layerA, int layerB) const
{
    if (layerA < 0 || layerA >= MaxLayers || layerB < 0 || layerB >= MaxLayers)
        return false;
    return impl_->LayersOn(layerA, layerB);
}

void TriggerWorld::IgnorePair(ColliderId a, ColliderId b, bool ignore, std::vector<TriggerEvent>& exits)
{
    Impl& w = *impl_;
    if (!w.Check(a, "IgnorePair") || !w.Check(b, "IgnorePair") || a == b)
        return;
    const std::uint64_t key = PairKey(a, b);
    if (ignore)
    {
        if (!w.SetIgnoring(a, b, true))
            return;
        w.SetIgnoring(b, a, true);
        const std::uint32_t index = w.pairs.Find(key);
        if (index != NoIndex)
        {
            exits.push_back({KeyFirst(key), KeySecond(key), false});
            w.DropPairAt(index);
        }
        return;
    }
    if (!w.SetIgnoring(a, b, false))
        return;
    w.SetIgnoring(b, a, false);
    if (w.enabled[a] && w.enabled[b])
        w.MarkDirty(a);
}

bool TriggerWorld::IsIgnored(ColliderId a, ColliderId b) const
{
    return impl_->Valid(a) && impl_->Valid(b) && a != b && impl_->Ignored(a, b);
}

void TriggerWorld::Step(std::vector<TriggerEvent>& out)
{
    impl_->Step(out);
}

void TriggerWorld::ForgetPair(ColliderId a, ColliderId b)
{
    Impl& w = *impl_;
    if (!w.Valid(a) || !w.Valid(b))
        return;
    const std::uint32_t index = w.pairs.Find(PairKey(a, b));
    if (index == NoIndex)
        return;
    w.DropPairAt(index);
    // Neither collider may move again, so the next Step must look at the pair explicitly.
    w.MarkDirty(a);
}

bool TriggerWorld::IsTouching(ColliderId a, ColliderId b) const
{
    return impl_->Valid(a) && impl_->Valid(b) && impl_->pairs.Find(PairKey(a, b)) != NoIndex;
}

void TriggerWorld::Query(const TriggerShape& shape, int layer, std::vector<ColliderId>& out) const
{
    impl_->Query(shape, layer, out);
}

std::size_t TriggerWorld::ColliderCount() const
{
    return impl_->aliveCount;
}

std::size_t TriggerWorld::CurrentPairCount() const
{
    return impl_->pairs.Size();
}

bool TriggerWorld::Overlaps(const TriggerShape& a, const TriggerShape& b)
{
    return SolidsOverlap(Prepare(a), Prepare(b));
}

} // namespace Engine
