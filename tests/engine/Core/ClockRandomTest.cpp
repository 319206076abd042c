#include <gtest/gtest.h>

#include <set>

#include "tests/engine/EngineTestUtil.h"

using namespace Engine;
using namespace std::chrono;

TEST(ClockTest, CivilTimeTicksAndLocalOffset)
{
    ManualClock clock(Clock::FromCivil(2026, 12, 31, 23, 30, 15), minutes(120));
    const CivilTime utc = clock.UtcCivil();
    EXPECT_EQ(utc.year, 2026);
    EXPECT_EQ(utc.month, 12);
    EXPECT_EQ(utc.day, 31);
    EXPECT_EQ(utc.hour, 23);
    EXPECT_EQ(utc.second, 15);
    EXPECT_EQ(utc.dayOfWeek, 4); // a Thursday
    EXPECT_EQ(utc.dayOfYear, 365);
    const CivilTime local = clock.LocalCivil();
    EXPECT_EQ(local.year, 2027);
    EXPECT_EQ(local.hour, 1);
    // Ticks are 100 ns since 0001-01-01: the Unix epoch is 621355968000000000.
    EXPECT_EQ(Clock::ToTicks(Clock::TimePoint{}), 621355968000000000LL);
    EXPECT_EQ(Clock::FromTicks(clock.UtcTicks()), clock.UtcNow());
    // "Come back tomorrow".
    clock.Advance(hours(24));
    EXPECT_EQ(clock.UtcCivil().day, 1);
    EXPECT_EQ(clock.UtcCivil().year, 2027);
}

TEST(RandomTest, RangesFollowTheirContracts)
{
    RandomSource r(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i)
    {
        const int v = r.Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
        const float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        const Vector2 p = r.InsideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f + 1e-6f);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_FLOAT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, SameSeedSameDrawsAndScriptedDrawsComeFirst)
{
    RandomSource a(9), b(9);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    a.ScriptInts({2, 99});
    a.ScriptFloats({0.25f});
    EXPECT_EQ(a.Range(0, 10), 2);
    EXPECT_EQ(a.Range(0, 10), 9); // clamped into [0, 10)
    EXPECT_FLOAT_EQ(a.Range(0.0f, 1.0f), 0.25f);
}

TEST(RandomTest, InsideUnitCircleIsUniformByArea)
{
    RandomSource r(3);
    int inner = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i)
    {
        const Vector2 p = r.InsideUnitCircle();
        if (p.x * p.x + p.y * p.y < 0.25f)
            ++inner;
    }
    // A disc of radius 0.5 holds a quarter of the area.
    EXPECT_NEAR(double(inner) / n, 0.25, 0.02);
}
