#pragma once
// The broad phase's uniform grid: maps world bounds to ranges of square cells, and keeps per cell
// the entries (a collider's id and layer) bucketed there.
// Contract: cell coordinates are clamped so that far or non-finite values stay representable. The
// cells live in a power-of-two torus of buckets, so far-apart cells may share a bucket: its reader
// tells them apart by the colliders' own cell ranges. A bucket's entries come in no promised
// order; Remove() takes out an entry that Add() put into that bucket. Reset() empties the grid.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Physics/TriggerSolid.h"
#include "engine/Physics/TriggerWorld.h"

namespace Engine
{

class TriggerGrid
{
  public:
    static constexpr std::uint32_t NoIndex = 0xFFFFFFFFu;
    static constexpr std::uint32_t InlineIds = 14;
    static constexpr std::uint32_t ChunkIds = 7;
    static constexpr int InitialBits = 6;
    static constexpr int MaxBits = 9;
    static constexpr std::int64_t MaxCellsPerCollider = 1024;

    struct CellRange
    {
        std::int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool operator==(const CellRange&) const = default;
        bool Contains(std::int32_t x, std::int32_t y) const
        {
            return x >= x0 && x <= x1 && y >= y0 && y <= y1;
        }
    };

    // A bucket holds a few entries inline and chains fixed chunks beyond.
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

    // An entry carries the collider's layer beside its id, so that sorting a bucket's ids by layer
    // (most buckets hold only layers that never meet) reads nothing but the bucket. Ids stay far
    // below 2^27: every collider costs well over a hundred bytes.
    static constexpr int EntryLayerShift = 27;
    static constexpr std::uint32_t EntryIdMask = (1u << EntryLayerShift) - 1u;
    static_assert(MaxLayers <= (1 << (32 - EntryLayerShift)));
    static std::uint32_t EntryOf(ColliderId id, std::uint8_t layer)
    {
        return id | (std::uint32_t{layer} << EntryLayerShift);
    }
    static ColliderId EntryId(std::uint32_t entry) { return entry & EntryIdMask; }
    static std::uint8_t EntryLayer(std::uint32_t entry)
    {
        return static_cast<std::uint8_t>(entry >> EntryLayerShift);
    }

    // `cellSize` must be positive and finite.
    TriggerGrid(float cellSize, int bits);

    void Reset(int bits);

    // Cells are clamped so that far or non-finite values stay representable; clamped shapes share
    // border cells, which costs time, never correctness.
    static std::int32_t CellOf(float v, float inv)
    {
        constexpr float Limit = 1073741824.0f; // 2^30
        // Clamped without branches (the first also takes NaN to -Limit), and floored as a
        // truncation corrected for negative values rather than with std::floor, which is a library
        // call on the base x86-64 instruction set: Triggers/Ours/10000 531 vs 555 us a frame.
        const float f = std::min(std::max(-Limit, v * inv), Limit);
        const auto t = static_cast<std::int32_t>(f);
        return t - (f < static_cast<float>(t) ? 1 : 0);
    }

    CellRange RangeOf(const TriggerSolid::Bounds& b) const
    {
        return {CellOf(b.minX, invCell_), CellOf(b.minY, invCell_), CellOf(b.maxX, invCell_),
                CellOf(b.maxY, invCell_)};
    }

    // Whether a collider covering these cells belongs in the grid at all: it must not wrap around
    // the torus, nor cover so many cells that testing it against everything is cheaper.
    bool Fits(const CellRange& r) const
    {
        const std::int64_t w = std::int64_t{r.x1} - r.x0 + 1;
        const std::int64_t h = std::int64_t{r.y1} - r.y0 + 1;
        return w <= Side() && h <= Side() && w * h <= MaxCellsPerCollider;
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
    // The buckets holding at least two ids, the only ones where a pair can be found, in no
    // particular order: the n-th one's index and contents.
    std::size_t SharedBuckets() const { return shared_.size(); }
    std::uint32_t SharedIndex(std::size_t n) const { return used_[shared_[n]]; }
    const Bucket& SharedAt(std::size_t n) const { return records_[shared_[n]]; }

    std::uint32_t Index(std::int32_t x, std::int32_t y) const
    {
        return ((static_cast<std::uint32_t>(y) & mask_) << bits_) | (static_cast<std::uint32_t>(x) & mask_);
    }

    void Add(std::uint32_t b, std::uint32_t id);
    void Remove(std::uint32_t b, std::uint32_t id);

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
        if (count > InlineIds)
            ForEachOverflow(bucket, f);
    }

  private:
    std::uint32_t* Find(Bucket& bucket, std::uint32_t id, std::uint32_t n);
    std::uint32_t& Ref(Bucket& bucket, std::uint32_t pos);
    std::uint32_t NewChunk();
    void ReleaseTailChunk(Bucket& bucket, std::uint32_t nth);
    void Unshare(std::uint32_t record);

    // Only the buckets in use are stored, packed together (recordOf_ maps each bucket to its
    // record), so that the sweep over them reads one dense array instead of hopping through a
    // torus of mostly empty buckets many times larger than the caches.
    std::vector<std::uint32_t> recordOf_; // per bucket: its record in records_, NoIndex when empty
    std::vector<Bucket> records_;         // the buckets in use
    std::vector<std::uint32_t> used_;     // per record: the bucket it stores
    // Most buckets hold a single id, so the sweep visits only the records holding two or more
    // (with its look-ahead, Triggers/Ours/10000 527 vs 626 us a frame over every record in use).
    std::vector<std::uint32_t> shared_;   // the records holding at least two ids
    std::vector<std::uint32_t> sharedAt_; // per record: its place in shared_, NoIndex when not there
    std::vector<Chunk> chunks_;
    std::uint32_t freeChunk_ = NoIndex;
    std::uint32_t mask_ = 0;
    int bits_ = 0;
    std::size_t entries_ = 0;
    float invCell_ = 0.5f;
    Bucket empty_;
};

} // namespace Engine
