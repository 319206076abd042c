/*
 * Tracks current pairs by stamping those confirmed in a step, and turns the collected enter and
 * exit keys into sorted events.
 */
#include "engine/Physics/TriggerPairTable.h"

namespace Engine
{

void TriggerPairTable::BeginStep()
{
    // When the stamp wraps to 0, old marks are cleared and counting restarts at 1, so no earlier
    // mark equals the current one.
    if (++stamp_ == 0)
    {
        set_.ResetStamps();
        stamp_ = 1;
    }
    enterKeys_.clear();
    exitKeys_.clear();
}

bool TriggerPairTable::Drop(ColliderId a, ColliderId b)
{
    const std::uint32_t index = set_.Find(TriggerPairSet::Key(a, b));
    if (index == TriggerPairSet::NoIndex)
        return false;
    DropAt(index);
    return true;
}

void TriggerPairTable::AppendDiff(std::vector<TriggerEvent>& out)
{
    std::sort(exitKeys_.begin(), exitKeys_.end());
    std::sort(enterKeys_.begin(), enterKeys_.end());
    for (const std::uint64_t key : exitKeys_)
        out.push_back({TriggerPairSet::First(key), TriggerPairSet::Second(key), false});
    for (const std::uint64_t key : enterKeys_)
        out.push_back({TriggerPairSet::First(key), TriggerPairSet::Second(key), true});
}

void TriggerPairTable::DropAt(std::uint32_t index)
{
    // The key is copied out because EraseAt overwrites or removes this entry.
    const std::uint64_t key = set_.At(index).key;
    --touching_[TriggerPairSet::First(key)];
    --touching_[TriggerPairSet::Second(key)];
    set_.EraseAt(index);
}

} // namespace Engine
