/*
 * Converts between tick counts, calendar fields and ISO text. Calendar dates go through the day
 * numbers of Engine::Clock, shifted by a fixed offset to start at year 1, and the time of day is
 * plain tick arithmetic on top. Out-of-range results are treated in two ways: FromCivil and
 * AddSeconds saturate through Clamp, while FromIsoText refuses the text, so damaged saved data is
 * reported rather than bent into a valid date.
 */
#include "framework/Utils/DateTime.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

#include "engine/Core/Clock.h"
#include "engine/Core/World.h"

namespace Corvant
{

namespace
{
// 0001-01-01 to 1970-01-01 in days.
constexpr std::int64_t DaysFromYear1ToEpoch = 719162;

// Takes a floating value so that a sum too large for 64 bits can still be compared; the cast
// happens only once the value is known to fit, as an out-of-range cast is undefined.
std::int64_t Clamp(long double ticks)
{
    if (!(ticks > 0.0L)) // also NaN
        return 0;
    if (ticks >= static_cast<long double>(DateTime::MaxTicks))
        return DateTime::MaxTicks;
    return static_cast<std::int64_t>(ticks);
}

} // namespace

std::int64_t DateTime::DaysFromYear1(std::int64_t Year, int Month, int Day)
{
    // The clock counts days from 1970-01-01, so that date gives 719162 here and 0001-01-01 gives
    // 0.
    return Engine::Clock::DayNumberOfDate(Year, Month, Day) + DaysFromYear1ToEpoch;
}

// Month must be 1 to 12, since it indexes the table unchecked. By the century rule February has 28
// days in 1900 and 29 in 2000.
int DateTime::DaysInMonth(int Year, int Month)
{
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
    return Month == 2 && leap ? 29 : Days[Month - 1];
}

// Signs and spaces are refused, and Out is written only on success.
bool DateTime::Digits(std::string_view Text, std::size_t Pos, std::size_t Count, int& Out)
{
    if (Pos + Count > Text.size())
        return false;
    int v = 0;
    for (std::size_t i = Pos; i < Pos + Count; ++i)
    {
        if (Text[i] < '0' || Text[i] > '9')
            return false;
        v = v * 10 + (Text[i] - '0');
    }
    Out = v;
    return true;
}

DateTime DateTime::UtcNow()
{
    Engine::World* world = Engine::World::Current();
    return world ? UtcNow(*world) : DateTime();
}

DateTime DateTime::UtcNow(Engine::World& World)
{
    return DateTime(Engine::Clock::ToTicks(World.GetClock().UtcNow()));
}

// The time fields are not range-checked but simply added up: Hour 25 gives 01:00 of the next day.
// Seconds are rounded to the nearest tick.
DateTime DateTime::FromCivil(int Year, int Month, int Day, int Hour, int Minute, double Second)
{
    const std::int64_t days = DaysFromYear1(Year, Month, Day);
    const long double ticks = static_cast<long double>(days) * TicksPerDay +
                              (static_cast<long double>(Hour) * 3600 + Minute * 60) * TicksPerSecond +
                              std::llround(static_cast<long double>(Second) * TicksPerSecond);
    return DateTime(Clamp(ticks));
}

// Part of a tick is cut off, not rounded. Taking 5 seconds from the zero date-time returns the
// zero date-time.
DateTime DateTime::AddSeconds(double Seconds) const
{
    return DateTime(Clamp(static_cast<long double>(Ticks) + static_cast<long double>(Seconds) * TicksPerSecond));
}

double DateTime::SecondsSince(const DateTime& Earlier) const
{
    // Subtracts as integers first, so that a small gap between two large tick counts is not lost
    // to rounding.
    return static_cast<double>(Ticks - Earlier.Ticks) / static_cast<double>(TicksPerSecond);
}

std::string DateTime::ToIsoText() const
{
    const std::int64_t rest = Ticks % TicksPerDay;
    std::int64_t y = 0;
    int m = 0, d = 0;
    Engine::Clock::DateOfDayNumber(Ticks / TicksPerDay - DaysFromYear1ToEpoch, y, m, d);
    const std::int64_t seconds = rest / TicksPerSecond;
    std::int64_t fraction = rest % TicksPerSecond;
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", y, m, d, seconds / 3600, (seconds / 60) % 60,
                                   seconds % 60);
    if (fraction != 0)
    {
        // The padding to seven places keeps the leading zeros: 500 ticks become "0000500" and then
        // "00005", where plain "500" would read back as half a tenth of a second.
        std::string digits = fmt::format("{:07}", fraction);
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        text += "." + digits;
    }
    if (!IsZero())
        text += "Z";
    return text;
}

std::optional<DateTime> DateTime::FromIsoText(std::string_view Text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length test stands first because the indexed reads after it rely on at least 19
    // characters.
    if (Text.size() < 19 || Text[4] != '-' || Text[7] != '-' || Text[10] != 'T' || Text[13] != ':' ||
        Text[16] != ':' || !Digits(Text, 0, 4, year) || !Digits(Text, 5, 2, month) || !Digits(Text, 8, 2, day) ||
        !Digits(Text, 11, 2, hour) || !Digits(Text, 14, 2, minute) || !Digits(Text, 17, 2, second))
        return std::nullopt;
    // The month is tested before DaysInMonth uses it. Hour 24 and second 60 are refused.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;
    std::size_t pos = 19;
    std::int64_t fraction = 0;
    if (pos < Text.size() && Text[pos] == '.')
    {
        ++pos;
        int digits = 0;
        std::int64_t scale = TicksPerSecond;
        while (pos < Text.size() && Text[pos] >= '0' && Text[pos] <= '9')
        {
            // For ".25" the scale falls to 1,000,000 and then 100,000, giving 2,000,000 + 500,000
            // ticks. Digits after the seventh are read past and dropped, but still counted, so
            // that only a point with no digits fails.
            if (digits < 7)
            {
                scale /= 10;
                fraction += (Text[pos] - '0') * scale;
            }
            ++digits;
            ++pos;
        }
        if (digits == 0)
            return std::nullopt;
    }
    std::int64_t offsetMinutes = 0;
    if (pos < Text.size())
    {
        // A zone must end the text exactly; anything after it falls through to the refusal.
        if (Text[pos] == 'Z' && pos + 1 == Text.size())
            ++pos;
        else if ((Text[pos] == '+' || Text[pos] == '-') && pos + 6 == Text.size() && Text[pos + 3] == ':')
        {
            int oh = 0, om = 0;
            if (!Digits(Text, pos + 1, 2, oh) || !Digits(Text, pos + 4, 2, om) || oh > 14 || om > 59)
                return std::nullopt;
            offsetMinutes = (oh * 60 + om) * (Text[pos] == '-' ? -1 : 1);
            pos += 6;
        }
        else
            return std::nullopt;
    }
    const std::int64_t days = DaysFromYear1(year, month, day);
    // The offset is subtracted to reach universal time: 09:30 at "+02:00" is 120 minutes ahead and
    // becomes 07:30.
    const long double ticks = static_cast<long double>(days) * TicksPerDay +
                              static_cast<long double>((hour * 3600 + minute * 60 + second) - offsetMinutes * 60) *
                                  TicksPerSecond +
                              static_cast<long double>(fraction);
    // A valid local date can still leave the range through its offset: 0001-01-01T00:00:00+01:00
    // lands one hour before tick 0.
    if (ticks < 0.0L || ticks > static_cast<long double>(MaxTicks))
        return std::nullopt;
    return DateTime(static_cast<std::int64_t>(ticks));
}

void ToJson(nlohmann::ordered_json& j, const DateTime& value)
{
    j = value.ToIsoText();
}

bool FromJson(const nlohmann::ordered_json& j, DateTime& out, std::string& error)
{
    // This check must precede get_ref, which throws when the value is not a string.
    if (!j.is_string())
    {
        error = "expected a date-time text";
        return false;
    }
    const std::optional<DateTime> parsed = DateTime::FromIsoText(j.get_ref<const std::string&>());
    if (!parsed)
    {
        error = "not an ISO 8601 date-time: " + j.get<std::string>();
        return false;
    }
    out = *parsed;
    return true;
}

} // namespace Corvant
