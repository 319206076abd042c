/*
 * Keeps the ids of each bucket in a packed record that exists only while the bucket holds any. Add
 * and Remove keep recordOf_, used_, shared_ and sharedAt_ in step, so a bucket leads to its record
 * and back. The first 14 ids sit inline, later ones in chained chunks of 7. Removal fills gaps
 * with the last element, so ids and records may change place.
 */
#include "engine/Physics/TriggerGrid.h"

namespace Engine
{

TriggerGrid::TriggerGrid(float cellSize, int bits) : invCell_(1.0f / cellSize)
{
    Reset(bits);
}

void TriggerGrid::Reset(int bits)
{
    bits_ = bits;
    mask_ = (1u << bits) - 1u;
    recordOf_.assign(std::size_t{1} << (2 * bits), NoIndex);
    records_.clear();
    used_.clear();
    shared_.clear();
    sharedAt_.clear();
    chunks_.clear();
    freeChunk_ = NoIndex;
    entries_ = 0;
}

void TriggerGrid::Add(std::uint32_t b, std::uint32_t id)
{
    std::uint32_t at = recordOf_[b];
    if (at == NoIndex)
    {
        at = static_cast<std::uint32_t>(records_.size());
        recordOf_[b] = at;
        records_.emplace_back();
        used_.push_back(b);
        sharedAt_.push_back(NoIndex);
    }
    std::uint32_t pos = records_[at].count++;
    ++entries_;
    if (pos == 1)
    {
        sharedAt_[at] = static_cast<std::uint32_t>(shared_.size());
        shared_.push_back(at);
    }
    if (pos < InlineIds)
    {
        records_[at].ids[pos] = id;
        return;
    }
    pos -= InlineIds;
    std::uint32_t prev = NoIndex;
    std::uint32_t c = records_[at].chunk;
    // For the 22nd id, pos 21 becomes 7; one hop leaves pos 0, prev at the first chunk and c at
    // NoIndex, so a new chunk goes after prev.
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

void TriggerGrid::Remove(std::uint32_t b, std::uint32_t id)
{
    const std::uint32_t at = recordOf_[b];
    Bucket& bucket = records_[at];
    const std::uint32_t last = bucket.count - 1;
    // The last id overwrites the removed one, keeping positions below count filled. If the removed
    // id is itself last, Find returns this same place and the copy changes nothing.
    std::uint32_t& lastRef = Ref(bucket, last);
    *Find(bucket, id, last) = lastRef;
    bucket.count = last;
    --entries_;
    // Must follow the copy, which reads the tail chunk. Going from 22 ids to 21 gives 7 % 7 == 0,
    // so chunk 1 of the chain is released.
    if (last >= InlineIds && (last - InlineIds) % ChunkIds == 0)
        ReleaseTailChunk(bucket, (last - InlineIds) / ChunkIds);
    if (last == 1)
        Unshare(at);
    if (last == 0)
    {
        // The last record in use takes the place of the emptied one.
        const auto back = static_cast<std::uint32_t>(records_.size() - 1);
        // records_, used_ and sharedAt_ share one index, so all three move, and both tables naming
        // the moved record are redirected. The emptied record left shared_ when its count fell to
        // one.
        if (at != back)
        {
            records_[at] = records_[back];
            used_[at] = used_[back];
            sharedAt_[at] = sharedAt_[back];
            recordOf_[used_[at]] = at;
            if (sharedAt_[at] != NoIndex)
                shared_[sharedAt_[at]] = at;
        }
        records_.pop_back();
        used_.pop_back();
        sharedAt_.pop_back();
        recordOf_[b] = NoIndex;
    }
}

void TriggerGrid::Unshare(std::uint32_t record)
{
    const std::uint32_t pos = sharedAt_[record];
    const std::uint32_t moved = shared_.back();
    shared_[pos] = moved;
    // Must come before sharedAt_[record] is cleared: when the record is itself last in shared_,
    // this writes its own old place again.
    sharedAt_[moved] = pos;
    shared_.pop_back();
    sharedAt_[record] = NoIndex;
}

// Where `id` sits among the first `n` ids of the bucket, walking the chunk chain once; `n` itself
// when it is not among them.
std::uint32_t* TriggerGrid::Find(Bucket& bucket, std::uint32_t id, std::uint32_t n)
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

std::uint32_t& TriggerGrid::Ref(Bucket& bucket, std::uint32_t pos)
{
    if (pos < InlineIds)
        return bucket.ids[pos];
    pos -= InlineIds;
    std::uint32_t c = bucket.chunk;
    for (; pos >= ChunkIds; pos -= ChunkIds)
        c = chunks_[c].next;
    return chunks_[c].ids[pos];
}

std::uint32_t TriggerGrid::NewChunk()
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
void TriggerGrid::ReleaseTailChunk(Bucket& bucket, std::uint32_t nth)
{
    // link addresses the field that names the chunk, so the chain's head and a later chunk are cut
    // off alike.
    std::uint32_t* link = &bucket.chunk;
    for (std::uint32_t i = 0; i < nth; ++i)
        link = &chunks_[*link].next;
    const std::uint32_t c = *link;
    *link = NoIndex;
    chunks_[c].next = freeChunk_;
    freeChunk_ = c;
}

} // namespace Engine
