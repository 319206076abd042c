/*
 * Runs 20000 random operations on a TweenTargetIndex and on a std::map side by side, comparing
 * sizes after each one and the stored heads at the end.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

#include "engine/Tween/TweenTargetIndex.h"

using namespace Engine;

namespace
{
// Makes a distinct, non-null, 16-byte aligned address to serve as a key: 0 gives 16 and 300 gives
// 4816. No object lives there, so it must never be dereferenced.
const Object* Key(std::uintptr_t i)
{
    return reinterpret_cast<const Object*>((i + 1) * 16);
}
} // namespace

TEST(TweenTargetIndexTest, AgreesWithAReferenceMapThroughRandomSetsAndErasures)
{
    TweenTargetIndex index;
    std::map<const Object*, std::uint32_t> reference;
    // A fixed seed repeats the same run each time.
    std::mt19937 gen(3);
    // Few enough keys that erasures hit probe chains often; enough operations to grow the table.
    std::uniform_int_distribution<std::uintptr_t> keyOf(0, 300);
    std::uniform_int_distribution<int> action(0, 2);
    for (int step = 0; step < 20000; ++step)
    {
        const Object* k = Key(keyOf(gen));
        if (action(gen) == 0)
        {
            // Setting None erases the key, and may hit one that is absent; neither side's size may
            // change then.
            index.SetHead(k, TweenTargetIndex::None);
            reference.erase(k);
        }
        else
        {
            // The step number differs on each write, so a stale head shows up.
            const auto v = static_cast<std::uint32_t>(step);
            index.SetHead(k, v);
            reference[k] = v;
        }
        ASSERT_EQ(index.Size(), reference.size()) << "step " << step;
    }
    for (std::uintptr_t i = 0; i <= 300; ++i)
    {
        const auto it = reference.find(Key(i));
        EXPECT_EQ(index.Head(Key(i)), it == reference.end() ? TweenTargetIndex::None : it->second) << i;
    }
    EXPECT_EQ(index.Head(nullptr), TweenTargetIndex::None);
}
