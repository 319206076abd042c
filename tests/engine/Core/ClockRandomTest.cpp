/*
 * Checks the manual clock and the random source that make runs of the game repeatable. The clock
 * keeps a universal time and an offset, and local time is the sum of the two, so a move may change
 * one date and not the other. Random tests use fixed seeds and therefore see the same draws on
 * each run, and scripted values are used up before generated ones.
 */
#include <gtest/gtest.h>

#include <limits>

#include <set>

#include "tests/engine/EngineTestUtil.h"

using namespace Engine;
using namespace std::chrono;

TEST(ClockTest, CivilTimeTicksAndLocalOffset)
{
    // With an offset of 120 minutes, 23:30:15 on the last day of 2026 is already 01:30:15 on the
    // first day of 2027 locally.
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
    // Ticks and time points convert both ways without loss.
    EXPECT_EQ(Clock::FromTicks(clock.UtcTicks()), clock.UtcNow());
    // Dates beyond the clock's few centuries (a saved zero date-time of year 1) hold at its ends
    // rather than overflow.
    EXPECT_LT(Clock::FromTicks(0), Clock::FromCivil(1700, 1, 1));
    EXPECT_GT(Clock::FromTicks(std::numeric_limits<std::int64_t>::max()), Clock::FromCivil(2200, 1, 1));
    // "Come back tomorrow".
    clock.Advance(hours(24));
    EXPECT_EQ(clock.UtcCivil().day, 1);
    EXPECT_EQ(clock.UtcCivil().year, 2027);
}

// The moves a test makes with the wall clock, and what each does to the universal and the local
// date: crossing midnight in one time and not the other, travelling to another time zone, and a
// clock set back.
TEST(ClockTest, UniversalAndLocalDatesFollowEveryMoveOfTheClock)
{
    // One starting state, one move and the changes expected from it. Days are compared as
    // differences of day numbers, which stay simple across month ends.
    struct Case
    {
        const char* what;
        Clock::TimePoint start;
        minutes offset;
        void (*move)(ManualClock&);
        int utcDayChange;   // change of the universal day number
        int localDayChange; // change of the local day number
        int localHour;      // local hour afterwards
    };
    // In the first case local time is 02:59 on the 10th, three hours ahead. Two minutes later
    // universal time is 00:01 on the 10th, one day on, and local time is 03:01 on the same day as
    // before.
    const Case cases[] = {
        {"universal midnight passes while local time is already on the next day",
         Clock::FromCivil(2026, 3, 9, 23, 59, 0), minutes(180), [](ManualClock& c) { c.Advance(minutes(2)); }, 1,
         0, 3},
        {"local midnight passes while universal time stays on its day", Clock::FromCivil(2026, 3, 9, 20, 59, 0),
         minutes(180), [](ManualClock& c) { c.Advance(minutes(2)); }, 0, 1, 0},
        {"travelling west moves local time back a day, universal time stays",
         Clock::FromCivil(2026, 3, 10, 2, 0, 0), minutes(60), [](ManualClock& c) { c.SetOffset(minutes(-300)); },
         0, -1, 21},
        {"a clock set back an hour across universal midnight", Clock::FromCivil(2026, 3, 10, 0, 30, 0), minutes(0),
         [](ManualClock& c) { c.Advance(-hours(1)); }, -1, -1, 23},
        {"a clock set to an earlier date", Clock::FromCivil(2026, 3, 10, 12, 0, 0), minutes(0),
         [](ManualClock& c) { c.Set(Clock::FromCivil(2026, 3, 1, 12, 0, 0)); }, -9, -9, 12},
        {"local time set directly under an offset", Clock::FromCivil(2026, 3, 10, 12, 0, 0), minutes(-120),
         [](ManualClock& c) { c.SetLocal(Clock::FromCivil(2026, 3, 11, 1, 0, 0)); }, 1, 1, 1},
    };
    for (const Case& c : cases)
    {
        ManualClock clock(c.start, c.offset);
        // Both day numbers have to be read before the move, as the clock keeps no earlier state to
        // compare with.
        const std::int64_t utcDay = Clock::DayNumber(clock.UtcNow());
        const std::int64_t localDay = Clock::DayNumber(clock.LocalNow());
        c.move(clock);
        EXPECT_EQ(Clock::DayNumber(clock.UtcNow()) - utcDay, c.utcDayChange) << c.what;
        EXPECT_EQ(Clock::DayNumber(clock.LocalNow()) - localDay, c.localDayChange) << c.what;
        EXPECT_EQ(clock.LocalCivil().hour, c.localHour) << c.what;
        // Holds after each move, also when only the offset or only the local time was set.
        EXPECT_EQ(clock.LocalNow() - clock.UtcNow(), clock.UtcOffset()) << c.what;
    }
}

TEST(ClockTest, DayNumbersCountWholeDaysAndFloorBeforeTheEpoch)
{
    EXPECT_EQ(Clock::DayNumber(Clock::FromCivil(1970, 1, 1, 0, 0, 0)), 0);
    EXPECT_EQ(Clock::DayNumber(Clock::FromCivil(1970, 1, 1, 23, 59, 59)), 0);
    EXPECT_EQ(Clock::DayNumber(Clock::FromCivil(1970, 1, 2, 0, 0, 0)), 1);
    // One second before the epoch belongs to day -1. Division that rounds toward zero would give 0
    // and merge two days into one.
    EXPECT_EQ(Clock::DayNumber(Clock::FromCivil(1969, 12, 31, 23, 59, 59)), -1);
    // 56 years of 365 days are 20440, and the 14 leap days from 1972 to 2024 make 20454.
    EXPECT_EQ(Clock::DayNumber(Clock::FromCivil(2026, 1, 1, 0, 0, 0)), 20454);
}

TEST(ClockTest, TheWorldReadsTheClockItWasGivenAndOneSwappedIn)
{
    WorldOptions o;
    o.clock = std::make_unique<ManualClock>(Clock::FromCivil(2030, 6, 1, 8, 0, 0), minutes(60));
    World world(std::move(o));
    EXPECT_EQ(world.GetClock().UtcCivil().year, 2030);
    EXPECT_EQ(world.GetClock().LocalCivil().hour, 9);
    world.SetClock(std::make_unique<ManualClock>(Clock::FromCivil(2031, 1, 1, 0, 0, 0)));
    EXPECT_EQ(world.GetClock().UtcCivil().year, 2031);
    world.SetClock(nullptr); // no clock keeps the one in place
    EXPECT_EQ(world.GetClock().UtcCivil().year, 2031);
}

TEST(RandomTest, RangesFollowTheirContracts)
{
    // Integer ranges exclude the upper bound, while float ranges may reach it.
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
        // The small margin allows for rounding when a point on the rim is squared.
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f + 1e-6f);
    }
    // 3, 4, 5 and 6 must all turn up, so no value at either end of the range is lost.
    EXPECT_EQ(seen.size(), 4u);
    // An empty integer range returns its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_FLOAT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, SameSeedSameDrawsAndScriptedDrawsComeFirst)
{
    RandomSource a(9), b(9);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    // Integers and floats are scripted separately: both integers are drawn before the float,
    // although the float was queued too.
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
