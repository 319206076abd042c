/*
 * Pins down DateTime as a count of 100 ns ticks from 0001-01-01: its ISO text and JSON forms,
 * which input it refuses, how arithmetic behaves at the ends of the range, and where the current
 * time comes from. Most checks are tables of cases run through one loop. The last test builds its
 * own World with a manual clock, so the expected time is exact.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/Core/World.h"
#include "framework/General/Persistence/RecordJson.h"
#include "framework/Utils/DateTime.h"

namespace
{
using Corvant::DateTime;

TEST(DateTimeTest, TheSavedTextIsIsoWithUpToSevenFractionDigitsAndZ)
{
    struct Case
    {
        DateTime time;
        const char* text;
    };
    // The zero value is written without Z, while a single tick more brings the Z back. Trailing
    // zeros of the fraction are dropped: 1234560 ticks are .1234560 s and come out as .123456.
    const Case cases[] = {
        {DateTime(), "0001-01-01T00:00:00"},
        {DateTime::FromCivil(2025, 3, 1, 9, 30, 15.25), "2025-03-01T09:30:15.25Z"},
        {DateTime::FromCivil(2026, 1, 1, 12, 0, 0), "2026-01-01T12:00:00Z"},
        {DateTime(DateTime::FromCivil(2024, 2, 29, 23, 59, 59).Ticks + 1), "2024-02-29T23:59:59.0000001Z"},
        {DateTime(DateTime::FromCivil(2000, 12, 31, 0, 0, 0).Ticks + 1234560), "2000-12-31T00:00:00.123456Z"},
        {DateTime(1), "0001-01-01T00:00:00.0000001Z"},
        {DateTime(DateTime::MaxTicks), "9999-12-31T23:59:59.9999999Z"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.time.ToIsoText(), c.text);
        EXPECT_EQ(Corvant::RecordJson<DateTime>::Write(c.time).dump(), std::string("\"") + c.text + "\"");
        EXPECT_EQ(DateTime::FromIsoText(c.text), c.time) << c.text;
    }
    // 719162 days lie between year 1 and 1970, at 864000000000 ticks a day.
    EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).Ticks, 621355968000000000LL);
}

TEST(DateTimeTest, ReadingTakesZonesAndRefusesAnythingElse)
{
    const DateTime nine = DateTime::FromCivil(2025, 3, 1, 9, 0, 0);
    struct Case
    {
        const char* text;
        std::optional<DateTime> time;
    };
    // An offset is subtracted to reach universal time: 11:00 at +02:00 and 04:30 at -04:30 are
    // both 09:00. Text without a zone counts as universal. The two offset rows at the ends of the
    // calendar are refused because the shift would carry them outside the range, even though their
    // written dates are valid.
    const Case cases[] = {
        {"2025-03-01T09:00:00Z", nine},
        {"2025-03-01T09:00:00", nine},
        {"2025-03-01T11:00:00+02:00", nine},
        {"2025-03-01T04:30:00-04:30", nine},
        {"2025-03-01T09:00:00.000000000Z", nine},
        {"0001-01-01T00:00:00Z", DateTime()},
        {"2025-03-01 09:00:00Z", std::nullopt},
        {"2025-02-29T09:00:00Z", std::nullopt},
        {"2025-13-01T09:00:00Z", std::nullopt},
        {"2025-03-01T24:00:00Z", std::nullopt},
        {"2025-03-01T09:00:00.Z", std::nullopt},
        {"2025-03-01T09:00:00ZZ", std::nullopt},
        {"2025-03-01T09:00:00+2:00", std::nullopt},
        {"0000-12-31T00:00:00Z", std::nullopt},
        {"0001-01-01T00:00:00+01:00", std::nullopt},
        {"9999-12-31T23:59:59-01:00", std::nullopt},
        {"", std::nullopt},
        {"03/01/2025 09:00", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTime::FromIsoText(c.text), c.time) << c.text;

    DateTime out;
    std::string error;
    EXPECT_FALSE(Corvant::RecordJson<DateTime>::Read(nlohmann::ordered_json(5), out, error));
    EXPECT_FALSE(Corvant::RecordJson<DateTime>::Read(nlohmann::ordered_json(nullptr), out, error));
    EXPECT_TRUE(Corvant::RecordJson<DateTime>::Read(nlohmann::ordered_json("2025-03-01T09:00:00Z"), out, error));
    EXPECT_EQ(out, nine);
}

TEST(DateTimeTest, ArithmeticSaturatesAndDaysFollowTheCalendarDate)
{
    const DateTime t = DateTime::FromCivil(2026, 1, 1, 23, 59, 0);
    EXPECT_EQ(t.AddSeconds(120).ToIsoText(), "2026-01-02T00:01:00Z");
    // Only two minutes pass, but they cross midnight, so the day number still rises by one.
    EXPECT_EQ(t.AddSeconds(120).DayNumber() - t.DayNumber(), 1);
    EXPECT_DOUBLE_EQ(t.AddSeconds(-600).SecondsSince(t), -600.0);
    // 1e12 seconds is over 31,000 years, or 1e19 ticks, which is more than a signed 64-bit integer
    // holds. The limit therefore has to apply before the value is narrowed to ticks.
    EXPECT_EQ(t.AddSeconds(-1e12).Ticks, 0) << "not below the zero date-time";
    EXPECT_EQ(t.AddSeconds(1e12).Ticks, DateTime::MaxTicks);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    // 1900 is divisible by 100 but not by 400, so it is no leap year.
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysFromYear1(1, 1, 1), 0);
}

TEST(DateTimeTest, NowIsTheWorldClocksUniversalTime)
{
    Engine::WorldOptions o;
    // The clock has a 600 minute zone offset; the expected text stays at 03:02:01, so the offset
    // must not leak into UtcNow. The clock goes into the options before they are moved into the
    // World.
    o.clock = std::make_unique<Engine::ManualClock>(Engine::Clock::FromCivil(2026, 5, 4, 3, 2, 1), std::chrono::minutes(600));
    Engine::World world(std::move(o));
    EXPECT_EQ(DateTime::UtcNow().ToIsoText(), "2026-05-04T03:02:01Z");
    EXPECT_EQ(DateTime::UtcNow(world), DateTime::UtcNow());
}

} // namespace
