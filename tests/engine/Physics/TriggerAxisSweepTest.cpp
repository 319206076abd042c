#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "engine/Physics/TriggerAxisSweep.h"
#include "engine/Physics/TriggerColliders.h"
#include "engine/Physics/TriggerLayerMatrix.h"
#include "engine/Physics/TriggerSolid.h"

namespace
{

using Engine::ColliderId;
using Engine::TriggerAxisSweep;
using Engine::TriggerColliders;
using Engine::TriggerShape;

std::uint64_t Key(ColliderId a, ColliderId b)
{
    return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

// Whether two shapes' bounds meet on x, a non-finite bound standing far to the left.
bool SpansMeet(const Engine::TriggerSolid::Bounds& a, const Engine::TriggerSolid::Bounds& b)
{
    const float far = -std::numeric_limits<float>::infinity();
    const auto fix = [far](float v) { return v >= far ? v : far; };
    return fix(a.minX) <= fix(b.maxX) && fix(b.minX) <= fix(a.maxX);
}

// The pass drives the colliders' records as the world does (added, moved, enabled and disabled,
// removed and their ids reused, layers changed, some left alone, now and then forgotten by the
// pass), and after every run its hits must be exactly the pairs a test of every pair finds: both
// enabled, one dirty, layers colliding, bounds meeting on x and rough circles overlapping; each
// once, and among them every pair that overlaps.
TEST(TriggerAxisSweep, HitsAreThePairsFoundByTestingEveryPairThroughChurn)
{
    constexpr int Layers = 3;
    std::mt19937 rng(11);
    auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto chance = [&](float p) { return real(0, 1) < p; };
    const float inf = std::numeric_limits<float>::infinity();
    auto randomShape = [&]
    {
        TriggerShape s;
        s.center = {real(-30, 30), real(-30, 30)};
        if (chance(0.01f))
            s.center.x = std::nanf(""); // meets nothing
        if (chance(0.2f))
        {
            s.kind = TriggerShape::Kind::Box;
            s.halfExtents = chance(0.05f) ? glm::vec2{real(20, 60), real(0.2f, 1)}
                                          : glm::vec2{real(0.1f, 2), real(0.1f, 2)};
            s.angle = real(-3, 3);
        }
        else
        {
            s.radius = chance(0.005f) ? inf : real(0.05f, 2.5f); // an endless one meets everyone
        }
        return s;
    };

    TriggerColliders colliders;
    Engine::TriggerLayerMatrix layers;
    TriggerAxisSweep axis(colliders, layers);
    for (int a = 0; a < Layers; ++a)
        for (int b = a; b < Layers; ++b)
            layers.Set(a, b, chance(0.7f));
    std::vector<ColliderId> alive;
    auto add = [&]
    {
        const bool enabled = !chance(0.1f);
        alive.push_back(colliders.Add(static_cast<std::uint8_t>(rng() % Layers), randomShape(), enabled));
        axis.Resize(colliders.Slots());
    };
    for (int i = 0; i < 300; ++i)
        add();

    TriggerAxisSweep::Hits hits;
    std::size_t total = 0;
    for (int round = 0; round < 200; ++round)
    {
        // Some rounds move everything, some a few.
        const float moveShare = round % 3 == 0 ? 1.0f : (round % 3 == 1 ? 0.05f : 0.4f);
        for (const ColliderId id : alive)
        {
            if (!chance(moveShare))
                continue;
            TriggerShape s = colliders.Shape(id);
            if (chance(0.05f))
                s = randomShape();
            else
                s.center += glm::vec2{real(-0.5f, 0.5f), real(-0.5f, 0.5f)};
            colliders.StoreShape(id, s);
            colliders.MarkDirty(id);
        }
        for (int op = 0; op < 8; ++op)
        {
            const std::size_t at = rng() % alive.size();
            const ColliderId id = alive[at];
            switch (rng() % 4)
            {
            case 0:
                colliders.SetEnabled(id, !colliders.Enabled(id));
                if (colliders.Enabled(id))
                    colliders.MarkDirty(id);
                break;
            case 1:
                colliders.Remove(id);
                alive.erase(alive.begin() + static_cast<std::ptrdiff_t>(at));
                add(); // often takes the id just freed
                break;
            case 2:
                colliders.HotOf(id).layer = static_cast<std::uint8_t>(rng() % Layers);
                colliders.MarkDirty(id);
                break;
            default:
                break;
            }
        }
        if (round % 50 == 25)
        {
            axis.Clear();
            colliders.MarkAllDirtyLater();
        }
        colliders.TakeDeferred();

        hits.clear();
        axis.Run(hits);
        std::set<std::uint64_t> found;
        for (const auto& [a, b] : hits)
            ASSERT_TRUE(found.insert(Key(a, b)).second) << "round " << round << ": a pair hit twice";
        std::set<std::uint64_t> expected;
        for (std::size_t i = 0; i < alive.size(); ++i)
            for (std::size_t j = i + 1; j < alive.size(); ++j)
            {
                const ColliderId a = alive[i], b = alive[j];
                const TriggerColliders::Hot& ha = colliders.HotOf(a);
                const TriggerColliders::Hot& hb = colliders.HotOf(b);
                if (!colliders.Enabled(a) || !colliders.Enabled(b) || !(ha.dirty || hb.dirty) ||
                    !layers.On(ha.layer, hb.layer))
                    continue;
                // Nothing that overlaps may be missed; what is found must be a candidate.
                const bool overlaps = Engine::TriggerSolid::Overlaps(colliders.SolidOf(a), colliders.SolidOf(b));
                const bool candidate =
                    SpansMeet(colliders.SolidOf(a).BoundsOf(), colliders.SolidOf(b).BoundsOf()) &&
                    Engine::TriggerSolid::CirclesOverlap(ha.x, ha.y, ha.r, hb.x, hb.y, hb.r);
                ASSERT_TRUE(candidate || !overlaps) << "round " << round << ": " << a << " and " << b;
                if (candidate)
                    expected.insert(Key(a, b));
            }
        ASSERT_EQ(found, expected) << "round " << round;
        total += found.size();
        colliders.ClearDirty();
    }
    EXPECT_GT(total, 5000u) << "the rounds should have been busy";
}

} // namespace
