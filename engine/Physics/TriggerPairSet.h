#pragma once
// A set of collider pairs, each with a stamp: open addressing with linear probing over a dense
// array of entries that is cheap to sweep.
// Contract: a pair is keyed by its two ids in either order (Key(a, b) == Key(b, a)); Insert() takes
// a key that is absent; EraseAt() moves the last entry into the erased place, so entry indices
// change only there. Deletion shifts slots back, so no tombstones pile up in the steady state.

#include <cstdint>
#include <vector>

#include "engine/Physics/TriggerWorld.h"

namespace Engine
{

class TriggerPairSet
{
  public:
    static constexpr std::uint32_t NoIndex = 0xFFFFFFFFu;

    struct Entry
    {
        std::uint64_t key;
        std::uint32_t stamp;
    };

    // The lower id in the high half, so that keys sort by (a, b) with a < b.
    static std::uint64_t Key(ColliderId a, ColliderId b)
    {
        return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
    }
    static ColliderId First(std::uint64_t k) { return static_cast<ColliderId>(k >> 32); }
    static ColliderId Second(std::uint64_t k) { return static_cast<ColliderId>(k & 0xFFFFFFFFu); }

    std::size_t Size() const { return entries_.size(); }
    Entry& At(std::size_t i) { return entries_[i]; }
    const Entry& At(std::size_t i) const { return entries_[i]; }

    // The key's entry index, NoIndex when absent.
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

    std::uint32_t Insert(std::uint64_t key, std::uint32_t stamp);
    void EraseAt(std::uint32_t index);
    void ResetStamps();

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

    std::uint32_t SlotOf(std::uint64_t key) const;
    void Place(std::uint64_t key, std::uint32_t index);
    void EraseSlot(std::uint32_t hole);
    void Grow();

    std::vector<Slot> slots_;
    std::vector<Entry> entries_;
    std::uint32_t mask_ = 0;
    int shift_ = 64;
};

} // namespace Engine
