/*
 * Checks the record of the hours at which the player is active: 24 counters kept as JSON text,
 * plus the time of the last counted visit. The hour passed in picks the counter, while the test
 * clock decides whether enough time has gone by to count at all. The tests cover the half-hour
 * spacing, the choice of the busiest hour, the fallback for unreadable records and the upper limit
 * of a counter.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "framework/General/Persistence/Persistence.h"
#include "framework/General/Persistence/VisitedTimesWrapper.h"
#include "tests/framework/General/Persistence/PersistenceFixture.h"

using Corvant::Persistence;
using Corvant::VisitedTimesWrapper;
using FrameworkTest::PersistenceTest;
using namespace std::chrono_literals;

namespace
{
// Sets just the year and the hour. The hour is independent of the test clock, so a test can pick a
// counter without moving time.
Engine::CivilTime AtHour(int hour)
{
    Engine::CivilTime t;
    t.year = 2026;
    t.hour = hour;
    return t;
}

// Builds the expected stored text with the real writer; hours not listed stay 0, and if an hour is
// listed twice the last count wins. The literal text is checked separately in
// VisitTextHasTwentyFourCounters.
std::string Counters(std::initializer_list<std::pair<int, int>> set)
{
    VisitedTimesWrapper w;
    for (auto [h, n] : set)
        w.visitedTimes[static_cast<std::size_t>(h)] = n;
    return w.ToJsonText();
}
} // namespace

TEST_F(PersistenceTest, VisitsCloserThanHalfAnHourCountOnce)
{
    Persistence::AddVisitedTime(AtHour(12)); // the first call ever always records
    clock().Advance(10min);
    Persistence::AddVisitedTime(AtHour(12));
    EXPECT_EQ(prefs().GetString("VisitedTime"), Counters({{12, 1}}));
    // The call that was too early must leave this time at 12:00. Had it moved to 12:10, the next
    // call would be only 20 minutes later and would not count. Exactly 30 minutes is enough.
    EXPECT_EQ(prefs().GetString("LastActiveTime"), "01/01/2026 12:00");

    clock().Advance(20min); // 30 minutes after the recorded visit
    Persistence::AddVisitedTime(AtHour(12));
    EXPECT_EQ(prefs().GetString("VisitedTime"), Counters({{12, 2}}));
    EXPECT_EQ(prefs().GetString("LastActiveTime"), "01/01/2026 12:30");
    EXPECT_FALSE(Persistence::IsFirstTimePlaying());
}

TEST_F(PersistenceTest, VisitTextHasTwentyFourCounters)
{
    Persistence::AddVisitedTime(AtHour(0));
    EXPECT_EQ(prefs().GetString("VisitedTime"),
              "{\"visitedTimes\":[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}");
}

TEST_F(PersistenceTest, LastActiveTimeInAnotherFormatCountsAsNone)
{
    // This is one minute before the clock's 12:00. Were the format understood, the visit would be
    // too close and dropped; it is counted because the text is treated as no time at all.
    prefs().SetString("LastActiveTime", "2026-01-01T11:59:00");
    Persistence::AddVisitedTime(AtHour(23));
    EXPECT_EQ(log.Count("Error parsing Time!"), 1u);
    EXPECT_EQ(prefs().GetString("VisitedTime"), Counters({{23, 1}}));
}

TEST_F(PersistenceTest, MostVisitedHourIsTheEarliestOfTheLargest)
{
    // 11 is the answer when there is no usable record. A valid record of 24 zeros is different:
    // all hours tie and the earliest, 0, is returned.
    EXPECT_EQ(Persistence::GetMostVisitedTime(), 11); // nothing recorded
    prefs().SetString("VisitedTime", Counters({{9, 4}, {20, 4}, {3, 1}}));
    EXPECT_EQ(Persistence::GetMostVisitedTime(), 9);
    prefs().SetString("VisitedTime", Counters({}));
    EXPECT_EQ(Persistence::GetMostVisitedTime(), 0);
    prefs().SetString("VisitedTime", Counters({{23, 1}}));
    EXPECT_EQ(Persistence::GetMostVisitedTime(), 23);
}

TEST_F(PersistenceTest, MalformedVisitHoursCountAsNoRecord)
{
    // One entry too few and one too many. In both lists the first entry is a largest one, so a
    // reader that accepted them would answer hour 0 instead of 11.
    std::string list23 = "[", list25 = "[";
    for (int i = 0; i < 23; ++i)
        list23 += (i ? ",1" : "1");
    for (int i = 0; i < 25; ++i)
        list25 += (i ? ",0" : "9");
    list23 += "]";
    list25 += "]";
    const std::vector<std::string> malformed = {
        "{\"visitedTimes\":" + list23 + "}",
        "{\"visitedTimes\":" + list25 + "}",
        "{\"visitedTimes\":[]}",
        "{\"visitedTimes\":null}",
        "{}",
        "[0,0]",
        "{\"visitedTimes\":[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,\"x\"]}",
        "{\"visitedTimes\":[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,-4]}",
        "{\"visitedTimes\":[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2147483648]}",
        "{\"visitedTimes\":[1.5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}",
        "not json at all",
    };
    for (const std::string& text : malformed)
    {
        SCOPED_TRACE(text);
        prefs().SetString("VisitedTime", text);
        // The clock does not move between passes. Without this the time saved by the previous pass
        // would make the visit below too close to count.
        prefs().DeleteKey("LastActiveTime");
        log.Clear();
        EXPECT_EQ(Persistence::GetMostVisitedTime(), 11);
        EXPECT_EQ(log.ErrorCount(), 1u);
        Persistence::AddVisitedTime(AtHour(5)); // starts from 24 zeros
        EXPECT_EQ(prefs().GetString("VisitedTime"), Counters({{5, 1}}));
    }
}

TEST_F(PersistenceTest, ACounterAtTheLimitStaysThere)
{
    // 2147483647 is the largest 32-bit int, so one more visit must leave the counter unchanged
    // rather than overflow.
    prefs().SetString("VisitedTime", Counters({{7, 2147483647}}));
    Persistence::AddVisitedTime(AtHour(7));
    EXPECT_EQ(prefs().GetString("VisitedTime"), Counters({{7, 2147483647}}));
}

TEST(VisitedTimesWrapperTest, WrittenTextReadsBackEqual)
{
    VisitedTimesWrapper w;
    // The values rise from 0 to 69 and no two are equal, so a lost or swapped entry breaks the
    // comparison and hour 23 is the single largest.
    for (int h = 0; h < VisitedTimesWrapper::Hours; ++h)
        w.visitedTimes[static_cast<std::size_t>(h)] = h * 3;
    std::string error;
    const auto back = VisitedTimesWrapper::FromJsonText(w.ToJsonText(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->visitedTimes, w.visitedTimes);
    EXPECT_EQ(back->MostVisitedHour(), 23);
}
