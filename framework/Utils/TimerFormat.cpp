/*
 * Turns a number of seconds into text in two steps: Decompose splits it into day, hour, minute and
 * second fields, then each formatter picks the units to show and joins them with postfixes. The
 * postfixes come from the instance held as a service of the current world, or from the defaults
 * when there is no world. Overloads that take a table bypass that lookup, and TimeWithoutLocale
 * uses no table at all.
 */
#include "framework/Utils/TimerFormat.h"

#include <cmath>

#include <spdlog/fmt/fmt.h>

#include "engine/Core/World.h"

namespace Corvant
{
namespace
{
const std::vector<std::string>& DefaultIds()
{
    static const std::vector<std::string> ids{"d", "h", "m", "s"};
    return ids;
}

// .NET-style D2: at least two digits, zero-filled, minus sign in front.
std::string D2(std::int64_t v)
{
    // Negating in unsigned arithmetic stays defined even for the smallest 64-bit value, whose
    // positive counterpart does not fit the signed type.
    const std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    return fmt::format("{}{:02}", v < 0 ? "-" : "", magnitude);
}

// A postfix of the table; a short table shows nothing rather than reading past its end.
const std::string& Postfix(const std::vector<std::string>& ids, std::size_t i)
{
    static const std::string empty;
    return i < ids.size() ? ids[i] : empty;
}
} // namespace

TimerFormat::TimerFormat() : timeIds_(DefaultIds())
{
}

TimerFormat::Fields TimerFormat::Decompose(double seconds)
{
    // NaN fails both range tests below and would reach the integer cast, where its result is
    // undefined.
    if (std::isnan(seconds))
        seconds = 0.0;
    // Clamping comes before the cast, so infinities and huge values also fit in 64 bits once
    // multiplied by 1000.
    if (seconds > MaxSeconds)
        seconds = MaxSeconds;
    if (seconds < -MaxSeconds)
        seconds = -MaxSeconds;
    // Rounding before the split lets a carry reach the larger units: 59.9996 becomes 60000 ms,
    // hence 1 minute 0 seconds and not 59 seconds.
    const auto ms = static_cast<std::int64_t>(std::round(seconds * 1000.0));
    Fields f;
    f.days = ms / 86'400'000;
    // The remainder keeps the sign of the dividend, so -90 seconds gives minutes -1 and seconds
    // -30.
    f.hours = (ms / 3'600'000) % 24;
    f.minutes = (ms / 60'000) % 60;
    f.seconds = (ms / 1000) % 60;
    return f;
}

void TimerFormat::SetTimePostfixes(const std::vector<std::string>& newTimeIds)
{
    if (newTimeIds.size() < 4)
        return;
    // Without a world there is nowhere to keep the table, and the call has no effect.
    if (Engine::World* world = Engine::World::Current())
        world->GetService<TimerFormat>().timeIds_ = newTimeIds;
}

// Returns a copy, so a caller's table does not change when the postfixes are replaced later.
std::vector<std::string> TimerFormat::TimeIds()
{
    if (Engine::World* world = Engine::World::Current())
        return world->GetService<TimerFormat>().timeIds_;
    return DefaultIds();
}

std::string TimerFormat::OneDigitTime(double Seconds)
{
    const Fields f = Decompose(Seconds);
    const std::vector<std::string> ids = TimeIds();
    // Testing against zero rather than for a positive value lets negative durations choose their
    // unit too: -90 gives "-1m". Smaller units are dropped, not rounded, so 3599 gives "59m".
    if (f.days != 0)
        return fmt::format("{}{}", f.days, Postfix(ids, 0));
    if (f.hours != 0)
        return fmt::format("{}{}", f.hours, Postfix(ids, 1));
    if (f.minutes != 0)
        return fmt::format("{}{}", f.minutes, Postfix(ids, 2));
    return fmt::format("{}{}", f.seconds, Postfix(ids, 3));
}

std::string TimerFormat::ShortTime_ZeroesFree(double Seconds)
{
    const Fields f = Decompose(Seconds);
    const std::vector<std::string> ids = TimeIds();
    // The second unit appears even when it is zero: 86400 gives "1d 0h".
    if (f.days != 0)
        return fmt::format("{}{} {}{}", f.days, Postfix(ids, 0), f.hours, Postfix(ids, 1));
    if (f.hours != 0)
        return fmt::format("{}{} {}{}", f.hours, Postfix(ids, 1), f.minutes, Postfix(ids, 2));
    return fmt::format("{}{} {}{}", f.minutes, Postfix(ids, 2), f.seconds, Postfix(ids, 3));
}

std::string TimerFormat::ShortTime(double seconds)
{
    return ShortTime(seconds, TimeIds());
}

std::string TimerFormat::ShortTime(double sec, const std::vector<std::string>& p)
{
    const Fields f = Decompose(sec);
    if (f.days != 0)
        return D2(f.days) + Postfix(p, 0) + " " + D2(f.hours) + Postfix(p, 1);
    if (f.hours != 0)
        return D2(f.hours) + Postfix(p, 1) + " " + D2(f.minutes) + Postfix(p, 2);
    return D2(f.minutes) + Postfix(p, 2) + " " + D2(f.seconds) + Postfix(p, 3);
}

std::string TimerFormat::LongTime(double seconds)
{
    return LongTime(seconds, TimeIds());
}

std::string TimerFormat::LongTime(double sec, const std::vector<std::string>& p)
{
    const Fields f = Decompose(sec);
    // Hours are kept even at zero, so 45 seconds reads "00h 00m 45s".
    std::string hms = D2(f.hours) + Postfix(p, 1) + " " + D2(f.minutes) + Postfix(p, 2) + " " +
                      D2(f.seconds) + Postfix(p, 3);
    if (f.days == 0)
        return hms;
    return D2(f.days) + Postfix(p, 0) + " " + hms;
}

std::string TimerFormat::TimeWithoutLocale(double seconds)
{
    const Fields f = Decompose(seconds);
    // Leading groups vanish only while they are zero, but minutes and seconds stay: 3725 gives
    // "01:02:05" and 45 gives "00:45".
    if (f.days != 0)
        return D2(f.days) + ":" + D2(f.hours) + ":" + D2(f.minutes) + ":" + D2(f.seconds);
    if (f.hours != 0)
        return D2(f.hours) + ":" + D2(f.minutes) + ":" + D2(f.seconds);
    return D2(f.minutes) + ":" + D2(f.seconds);
}

} // namespace Corvant
