#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <vector>

#include "engine/Physics/TriggerGrid.h"

namespace
{

using Engine::TriggerGrid;

struct CellCase
{
    const char* name;
    float v;
    std::int32_t cell;
};

TEST(TriggerGrid, CellOfFloorsAndClampsFarOrNonFiniteValues)
{
    constexpr std::int32_t Limit = 1 << 30;
    const float inf = std::numeric_limits<float>::infinity();
    const CellCase cases[] = {
        {"zero", 0.0f, 0},
        {"inside the first cell", 1.9f, 0},
        {"on a cell edge", 2.0f, 1},
        {"just below zero", -0.001f, -1},
        {"on a negative edge", -2.0f, -1},
        {"just past a negative edge", -2.001f, -2},
        {"far positive", 1e30f, Limit},
        {"far negative", -1e30f, -Limit},
        {"positive infinity", inf, Limit},
        {"negative infinity", -inf, -Limit},
        {"NaN", std::nanf(""), -Limit},
    };
    for (const CellCase& c : cases)
        EXPECT_EQ(TriggerGrid::CellOf(c.v, 0.5f), c.cell) << c.name;
}

// The ids ForEach() visits in a bucket, sorted.
std::vector<std::uint32_t> Contents(const TriggerGrid& grid, std::uint32_t bucket)
{
    std::vector<std::uint32_t> ids;
    grid.ForEach(grid.At(bucket), [&](std::uint32_t id) { ids.push_back(id); });
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Buckets fill past their inline ids into chained chunks and empty again in any order; the packed
// records of the buckets in use must keep naming the right bucket as others empty out around them.
TEST(TriggerGrid, BucketsHoldExactlyWhatWasAddedThroughChunksAndEmptying)
{
    std::mt19937 rng(777);
    TriggerGrid grid(2.0f, 3);
    constexpr std::uint32_t Buckets = 12; // of the 64, so that records are reused and moved
    std::map<std::uint32_t, std::vector<std::uint32_t>> model;
    std::uint32_t nextId = 0;
    for (int op = 0; op < 6000; ++op)
    {
        const std::uint32_t bucket = (rng() % Buckets) * 5;
        std::vector<std::uint32_t>& ids = model[bucket];
        // Buckets swing between empty and several chunks deep.
        const bool add = ids.empty() || ((op / 500) % 2 == 0 ? rng() % 4 != 0 : rng() % 4 == 0);
        if (add)
        {
            grid.Add(bucket, nextId);
            ids.push_back(nextId++);
        }
        else
        {
            const std::size_t pick = rng() % ids.size();
            grid.Remove(bucket, ids[pick]);
            ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        std::size_t entries = 0;
        std::size_t used = 0;
        for (auto& [b, list] : model)
        {
            std::sort(list.begin(), list.end());
            ASSERT_EQ(Contents(grid, b), list) << "bucket " << b << " after operation " << op;
            entries += list.size();
            used += list.empty() ? 0 : 1;
        }
        ASSERT_EQ(grid.Entries(), entries);
        ASSERT_EQ(grid.UsedBuckets(), used);
        for (std::size_t n = 0; n < grid.UsedBuckets(); ++n)
            ASSERT_EQ(&grid.UsedAt(n), &grid.At(grid.UsedIndex(n))) << "record " << n;
    }
}

} // namespace
