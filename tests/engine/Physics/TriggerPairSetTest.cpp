#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "engine/Physics/TriggerPairSet.h"

namespace
{

using Engine::ColliderId;
using Engine::TriggerPairSet;

// Every key the model holds is found at an entry carrying it and its stamp, and absent keys are not.
void ExpectSameAs(const TriggerPairSet& set, const std::map<std::uint64_t, std::uint32_t>& model,
                  const std::vector<std::uint64_t>& absent)
{
    ASSERT_EQ(set.Size(), model.size());
    for (const auto& [key, stamp] : model)
    {
        const std::uint32_t index = set.Find(key);
        ASSERT_NE(index, TriggerPairSet::NoIndex) << "key " << key << " lost";
        ASSERT_EQ(set.At(index).key, key);
        ASSERT_EQ(set.At(index).stamp, stamp);
    }
    for (const std::uint64_t key : absent)
        ASSERT_EQ(set.Find(key), TriggerPairSet::NoIndex) << "erased key " << key << " still found";
}

// Erasing shifts later slots back into the hole; a cluster that runs past the end of the slot array
// and wraps to its start must keep every key reachable. The set is held just under the size at which
// it grows, so that clusters (wrapped ones among them) form and break up all the time, first in the
// smallest table and then in a larger one.
TEST(TriggerPairSet, FindsExactlyTheLiveKeysThroughChurnAndGrowth)
{
    std::mt19937 rng(12345);
    TriggerPairSet set;
    std::map<std::uint64_t, std::uint32_t> model;
    std::vector<std::uint64_t> live;
    std::vector<std::uint64_t> erased;
    auto randomKey = [&]
    {
        const auto a = static_cast<ColliderId>(rng() % 300);
        const auto b = static_cast<ColliderId>(rng() % 300);
        return TriggerPairSet::Key(a, a == b ? b + 1 : b);
    };
    struct Phase
    {
        std::size_t low, high; // the live count wanders between these
        int ops;
    };
    for (const Phase phase : {Phase{20, 31, 20000}, Phase{200, 255, 20000}})
    {
        for (int op = 0; op < phase.ops; ++op)
        {
            const bool insert = live.size() < phase.low || (live.size() < phase.high && rng() % 2 == 0);
            if (insert)
            {
                const std::uint64_t key = randomKey();
                if (model.count(key))
                    continue;
                const auto stamp = static_cast<std::uint32_t>(op);
                set.Insert(key, stamp);
                model[key] = stamp;
                live.push_back(key);
            }
            else
            {
                const std::size_t pick = rng() % live.size();
                const std::uint64_t key = live[pick];
                live[pick] = live.back();
                live.pop_back();
                set.EraseAt(set.Find(key));
                model.erase(key);
                erased.push_back(key);
                if (erased.size() > 32)
                    erased.erase(erased.begin());
            }
            std::vector<std::uint64_t> absent;
            for (const std::uint64_t key : erased)
                if (!model.count(key))
                    absent.push_back(key);
            ExpectSameAs(set, model, absent);
            if (HasFatalFailure())
                return;
        }
    }
}

TEST(TriggerPairSet, ResetStampsClearsEveryStampAndKeepsTheKeys)
{
    TriggerPairSet set;
    std::map<std::uint64_t, std::uint32_t> model;
    for (ColliderId a = 0; a < 50; ++a)
    {
        set.Insert(TriggerPairSet::Key(a, a + 1), 1000 + a);
        model[TriggerPairSet::Key(a, a + 1)] = 0;
    }
    set.ResetStamps();
    ExpectSameAs(set, model, {TriggerPairSet::Key(0, 2)});
}

} // namespace
