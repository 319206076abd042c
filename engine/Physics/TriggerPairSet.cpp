/*
 * Maintains a hash table of slots whose indices point into the dense entries_ array. Insertion and
 * erasure update both, so each entry has exactly one slot naming it.
 */
#include "engine/Physics/TriggerPairSet.h"

namespace Engine
{

std::uint32_t TriggerPairSet::Insert(std::uint64_t key, std::uint32_t stamp)
{
    // At most half the slots are filled, so probes reach an empty one: with 64 slots, the 33rd
    // insertion grows the table.
    if ((entries_.size() + 1) * 2 > slots_.size())
        Grow();
    const auto index = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back({key, stamp});
    Place(key, index);
    return index;
}

void TriggerPairSet::EraseAt(std::uint32_t index)
{
    // The slot goes first, while entries_[index] still holds the erased key.
    EraseSlot(SlotOf(entries_[index].key));
    const auto last = static_cast<std::uint32_t>(entries_.size() - 1);
    if (index != last)
    {
        entries_[index] = entries_[last];
        slots_[SlotOf(entries_[index].key)].index = index;
    }
    entries_.pop_back();
}

void TriggerPairSet::ResetStamps()
{
    for (Entry& e : entries_)
        e.stamp = 0;
}

std::uint32_t TriggerPairSet::SlotOf(std::uint64_t key) const
{
    std::uint32_t i = Home(key);
    // The key must be present, as empty slots do not end this search. The index test skips freed
    // slots, which keep their old key.
    while (slots_[i].key != key || slots_[i].index == NoIndex)
        i = (i + 1) & mask_;
    return i;
}

void TriggerPairSet::Place(std::uint64_t key, std::uint32_t index)
{
    std::uint32_t i = Home(key);
    while (slots_[i].index != NoIndex)
        i = (i + 1) & mask_;
    slots_[i] = {key, index};
}

void TriggerPairSet::EraseSlot(std::uint32_t hole)
{
    for (std::uint32_t j = (hole + 1) & mask_; slots_[j].index != NoIndex; j = (j + 1) & mask_)
    {
        // With hole 62 and j 1 after wrapping, home 63 stays but home 62 moves back.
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

void TriggerPairSet::Grow()
{
    const std::size_t capacity = slots_.empty() ? 64 : slots_.size() * 2;
    slots_.assign(capacity, Slot{});
    mask_ = static_cast<std::uint32_t>(capacity - 1);
    shift_ = 64;
    // For 64 slots the shift ends at 58, leaving the hash's top 6 bits.
    for (std::size_t c = capacity; c > 1; c >>= 1)
        --shift_;
    for (std::uint32_t i = 0; i < entries_.size(); ++i)
        Place(entries_[i].key, i);
}

} // namespace Engine
