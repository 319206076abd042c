/*
 * Maps a target's address to the index of the first record in its tween chain, using open
 * addressing with linear probing. Head and SetHead look keys up through Find, which stops at the
 * first empty slot, so insertion keeps at least half the slots empty and EraseAt closes the gaps
 * it makes. The slot count is zero or a power of two, which the index masks rely on.
 */
#include "engine/Tween/TweenTargetIndex.h"

#include <cstdint>

namespace Engine
{

// Needs a non-empty table, since the mask is the slot count minus one; callers check or grow
// first.
std::size_t TweenTargetIndex::Home(const Object* key) const
{
    // Fibonacci hashing of the address; the low bits of an allocation are mostly alignment.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
}

std::size_t TweenTargetIndex::Find(const Object* key) const
{
    if (slots_.empty() || key == nullptr)
        return slots_.size();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Home(key);; i = (i + 1) & mask)
    {
        if (slots_[i].key == key)
            return i;
        if (slots_[i].key == nullptr)
            return slots_.size();
    }
}

std::uint32_t TweenTargetIndex::Head(const Object* target) const
{
    const std::size_t i = Find(target);
    return i < slots_.size() ? slots_[i].head : None;
}

void TweenTargetIndex::SetHead(const Object* target, std::uint32_t head)
{
    if (target == nullptr)
        return;
    const std::size_t found = Find(target);
    if (found < slots_.size())
    {
        if (head == None)
            EraseAt(found);
        else
            slots_[found].head = head;
        return;
    }
    if (head == None)
        return;
    // The first insert sees 2 > 0 and allocates 64 slots; the 33rd key gives 66 > 64 and doubles
    // them to 128.
    if ((count_ + 1) * 2 > slots_.size())
        Grow();
    // Taken after Grow, which may have changed the slot count.
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = Home(target);
    while (slots_[i].key != nullptr)
        i = (i + 1) & mask;
    slots_[i] = Slot{target, head};
    ++count_;
}

void TweenTargetIndex::Grow()
{
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old)
    {
        if (s.key == nullptr)
            continue;
        std::size_t i = Home(s.key);
        while (slots_[i].key != nullptr)
            i = (i + 1) & mask;
        slots_[i] = s;
    }
}

// With keys of home 5 in slots 5 and 6, erasing slot 5 moves the second back to 5; otherwise Find
// would stop at the empty slot and miss it.
void TweenTargetIndex::EraseAt(std::size_t pos)
{
    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    const std::size_t mask = slots_.size() - 1;
    slots_[pos] = Slot{};
    --count_;
    for (std::size_t i = (pos + 1) & mask; slots_[i].key != nullptr; i = (i + 1) & mask)
    {
        const std::size_t home = Home(slots_[i].key);
        // The entry may move into the hole when its home is not cyclically in (pos, i].
        const bool homeInRange = pos <= i ? (home > pos && home <= i) : (home > pos || home <= i);
        if (!homeInRange)
        {
            slots_[pos] = slots_[i];
            slots_[i] = Slot{};
            pos = i;
        }
    }
}

} // namespace Engine
