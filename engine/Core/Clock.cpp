/*
 * Converts between clock time points, calendar fields, day numbers counted from 1970-01-01 and
 * 100-nanosecond ticks. DaysFromCivil turns a date into a day number and DateOfDayNumber turns it
 * back, both in integer arithmetic. ToCivil and FromCivil add the time of day around them, taking
 * every day as 86400 seconds. The static conversions keep no state; the zone offset comes from the
 * operating system.
 */
#include "engine/Core/Clock.h"

#include <algorithm>

#include <ctime>

namespace Engine
{
using namespace std::chrono;

namespace
{
// Days from 1970-01-01 to y-m-d (proleptic Gregorian).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls last. For 1970-01-01, y is 1969, doy 306 and doe 135080, and 4 * 146097 + 135080 -
    // 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
// 0001-01-01 to 1970-01-01 in days.
constexpr std::int64_t EpochDaysFromYear1 = 719162;
constexpr std::int64_t TicksPerSecond = 10000000;
} // namespace

std::int64_t Clock::UtcUnixSeconds() const
{
    return duration_cast<seconds>(UtcNow().time_since_epoch()).count();
}

CivilTime Clock::ToCivil(TimePoint t)
{
    const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
    // Rounds down before 1970, where plain division would round towards zero: ms = -1 gives day -1
    // and msOfDay 86399999, which is 23:59:59.999.
    std::int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
    std::int64_t msOfDay = ms - days * 86400000;
    CivilTime c;
    c.hour = static_cast<int>(msOfDay / 3600000);
    c.minute = static_cast<int>((msOfDay / 60000) % 60);
    c.second = static_cast<int>((msOfDay / 1000) % 60);
    c.millisecond = static_cast<int>(msOfDay % 1000);
    // Adding 11 keeps the sum positive for negative days: day -1 gives 10 % 7 = 3, a Wednesday.
    c.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday (4)
    std::int64_t y = 0;
    DateOfDayNumber(days, y, c.month, c.day);
    c.year = static_cast<int>(y);
    c.dayOfYear = static_cast<int>(days - DaysFromCivil(y, 1, 1) + 1);
    return c;
}

std::int64_t Clock::DayNumberOfDate(std::int64_t year, int month, int day)
{
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

void Clock::DateOfDayNumber(std::int64_t dayNumber, std::int64_t& year, int& month, int& day)
{
    // civil_from_days
    const std::int64_t z = dayNumber + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days so that dividing by 365 gives 0 to 399. Without the last term, doe =
    // 146096 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = y + (month <= 2);
}

std::int64_t Clock::ToTicks(TimePoint t)
{
    const auto us = duration_cast<microseconds>(t.time_since_epoch()).count();
    return (EpochDaysFromYear1 * 86400 * TicksPerSecond) + us * 10;
}

Clock::TimePoint Clock::FromTicks(std::int64_t ticks)
{
    // The clock's time points span a few centuries around 1970 (nanoseconds in 64 bits); a date
    // beyond them, such as the zero date-time of year 1, is held at the nearest end.
    constexpr std::int64_t limit = duration_cast<microseconds>(system_clock::duration::max()).count();
    // The limit is rounded down to whole microseconds, so the cast back to the clock's own unit
    // cannot overflow.
    const std::int64_t us = std::clamp<std::int64_t>((ticks - EpochDaysFromYear1 * 86400 * TicksPerSecond) / 10,
                                                     -limit, limit);
    return TimePoint(duration_cast<system_clock::duration>(microseconds(us)));
}

Clock::TimePoint Clock::FromCivil(int year, int month, int day, int hour, int minute, int second)
{
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const std::int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
    return TimePoint(duration_cast<system_clock::duration>(seconds(secs)));
}

std::int64_t Clock::DayNumber(TimePoint t)
{
    return duration_cast<days>(floor<days>(t).time_since_epoch()).count();
}

std::chrono::minutes SystemClock::UtcOffset() const
{
    // Read afresh on each call, so a daylight saving change shows in the next result.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return minutes(local.tm_gmtoff / 60);
}

} // namespace Engine
