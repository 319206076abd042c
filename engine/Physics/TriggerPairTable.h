#pragma once
// The current pairs (reported as entered and not yet as exited), how many of them each collider is
// in, and the diff a Step builds against them.
// Contract: between BeginStep() and AppendDiff(), Found() confirms a pair (a new one becomes
// current and is remembered as entered) and EndUnconfirmed() ends the current pairs the step did
// not confirm among those it selects (remembered as exited); AppendDiff() then appends every Exit,
// then every Enter, each group sorted by (a, b). The immediate ends (EndPairsOf, Drop) take a pair
// out at once; EndPairsOf() appends its Exits sorted the same way.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Physics/TriggerPairSet.h"
#include "engine/Physics/TriggerWorld.h"

namespace Engine
{

class TriggerPairTable
{
  public:
    // Ids below `slots` may take part in pairs.
    void Resize(std::size_t slots) { touching_.resize(slots, 0); }

    std::size_t Size() const { return set_.Size(); }
    bool Contains(ColliderId a, ColliderId b) const
    {
        return set_.Find(TriggerPairSet::Key(a, b)) != TriggerPairSet::NoIndex;
    }

    void BeginStep();

    void Found(ColliderId a, ColliderId b)
    {
        const std::uint64_t key = TriggerPairSet::Key(a, b);
        const std::uint32_t index = set_.Find(key);
        if (index != TriggerPairSet::NoIndex)
        {
            set_.At(index).stamp = stamp_;
            return;
        }
        set_.Insert(key, stamp_);
        ++touching_[a];
        ++touching_[b];
        enterKeys_.push_back(key);
    }

    // Takes the pair out without an event; false when it was not current.
    bool Drop(ColliderId a, ColliderId b);

    // Ends the current pairs of `id` that `ends(a, b)` selects, appending their exits in order.
    template <class Pred> void EndPairsOf(ColliderId id, std::vector<TriggerEvent>& exits, Pred ends)
    {
        if (touching_[id] == 0)
            return;
        const std::size_t first = exits.size();
        std::uint32_t left = touching_[id];
        for (std::uint32_t i = 0; i < set_.Size() && left > 0;)
        {
            const std::uint64_t key = set_.At(i).key;
            const ColliderId a = TriggerPairSet::First(key);
            const ColliderId b = TriggerPairSet::Second(key);
            if (a != id && b != id)
            {
                ++i;
                continue;
            }
            --left;
            if (ends(a, b))
            {
                exits.push_back({a, b, false});
                DropAt(i);
            }
            else
            {
                ++i;
            }
        }
        std::sort(exits.begin() + static_cast<std::ptrdiff_t>(first), exits.end(),
                  [](const TriggerEvent& l, const TriggerEvent& r)
                  { return TriggerPairSet::Key(l.a, l.b) < TriggerPairSet::Key(r.a, r.b); });
    }

    // Ends every current pair this step did not confirm for which `selected(a, b)` holds.
    template <class Pred> void EndUnconfirmed(Pred selected)
    {
        for (std::uint32_t k = 0; k < set_.Size();)
        {
            const TriggerPairSet::Entry& e = set_.At(k);
            if (e.stamp != stamp_ && selected(TriggerPairSet::First(e.key), TriggerPairSet::Second(e.key)))
            {
                exitKeys_.push_back(e.key);
                DropAt(k);
            }
            else
            {
                ++k;
            }
        }
    }

    void AppendDiff(std::vector<TriggerEvent>& out);

  private:
    void DropAt(std::uint32_t index);

    TriggerPairSet set_;
    std::vector<std::uint32_t> touching_; // current pairs per collider
    std::uint32_t stamp_ = 0;             // the step's mark on the pairs it confirms
    std::vector<std::uint64_t> enterKeys_;
    std::vector<std::uint64_t> exitKeys_;
};

} // namespace Engine
