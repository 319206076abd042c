#pragma once
// The wall clock behind dates: universal time and the local time of the player's device (universal
// time plus the device's offset). Injectable (WorldOptions::clock, World::SetClock), so tests can
// jump days ahead ("close the game, come back tomorrow"), cross midnight in either time, move to
// another time zone, and set the clock back. Universal time is the one to measure durations on
// (timers, dates that must agree across time zones); local time is for what the player's day looks
// like (hours of play, reminders).

#include <chrono>
#include <cstdint>

namespace Engine
{

struct CivilTime
{
    int year = 1970, month = 1, day = 1; // month 1-12, day 1-31
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 4; // 0 = Sunday
    int dayOfYear = 1; // 1-366
};

class Clock
{
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~Clock() = default;
    virtual TimePoint UtcNow() const = 0;
    // Offset of the device's local time from universal time.
    virtual std::chrono::minutes UtcOffset() const = 0;

    // The device's local wall time, as a time point on the same scale as UtcNow.
    TimePoint LocalNow() const { return UtcNow() + UtcOffset(); }
    CivilTime UtcCivil() const { return ToCivil(UtcNow()); }
    CivilTime LocalCivil() const { return ToCivil(LocalNow()); }
    std::int64_t UtcUnixSeconds() const;
    // 100-nanosecond ticks since 0001-01-01, the common serialised form of dates.
    std::int64_t UtcTicks() const { return ToTicks(UtcNow()); }
    std::int64_t LocalTicks() const { return ToTicks(LocalNow()); }

    static CivilTime ToCivil(TimePoint t);
    static std::int64_t ToTicks(TimePoint t);
    static TimePoint FromTicks(std::int64_t ticks);
    static TimePoint FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Whole days since 1970-01-01 of the calendar date of t (floored, so times before 1970 count
    // back): two time points fall on the same date exactly when their day numbers are equal.
    static std::int64_t DayNumber(TimePoint t);
    // Day numbers of the proleptic Gregorian calendar, for any year: the day number of a date, and
    // the date of a day number (both counted from 1970-01-01 = 0).
    static std::int64_t DayNumberOfDate(std::int64_t year, int month, int day);
    static void DateOfDayNumber(std::int64_t dayNumber, std::int64_t& year, int& month, int& day);
};

class SystemClock final : public Clock
{
public:
    TimePoint UtcNow() const override { return std::chrono::system_clock::now(); }
    std::chrono::minutes UtcOffset() const override;
};

// A clock that stands still until told otherwise: tests set it, move it either way (a negative
// Advance or an earlier Set is a clock set back) and change the time zone.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(TimePoint start = FromCivil(2026, 1, 1, 12), std::chrono::minutes offset = {})
        : now_(start), offset_(offset)
    {
    }
    TimePoint UtcNow() const override { return now_; }
    std::chrono::minutes UtcOffset() const override { return offset_; }
    void Set(TimePoint t) { now_ = t; }
    // Sets universal time so that the local time under the current offset reads t.
    void SetLocal(TimePoint t) { now_ = t - offset_; }
    void Advance(std::chrono::system_clock::duration d) { now_ += d; }
    // A new time zone: local time moves, universal time does not.
    void SetOffset(std::chrono::minutes m) { offset_ = m; }

private:
    TimePoint now_;
    std::chrono::minutes offset_;
};

} // namespace Engine
