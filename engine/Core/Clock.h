#pragma once
// The wall clock behind dates: universal time and the local time of the player's device.
// Injectable so tests can jump days ahead ("close the game, come back tomorrow").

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

    CivilTime UtcCivil() const { return ToCivil(UtcNow()); }
    CivilTime LocalCivil() const { return ToCivil(UtcNow() + UtcOffset()); }
    std::int64_t UtcUnixSeconds() const;
    // 100-nanosecond ticks since 0001-01-01, the common serialised form of dates.
    std::int64_t UtcTicks() const { return ToTicks(UtcNow()); }
    std::int64_t LocalTicks() const { return ToTicks(UtcNow() + UtcOffset()); }

    static CivilTime ToCivil(TimePoint t);
    static std::int64_t ToTicks(TimePoint t);
    static TimePoint FromTicks(std::int64_t ticks);
    static TimePoint FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
};

class SystemClock final : public Clock
{
public:
    TimePoint UtcNow() const override { return std::chrono::system_clock::now(); }
    std::chrono::minutes UtcOffset() const override;
};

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
    void Advance(std::chrono::system_clock::duration d) { now_ += d; }
    void SetOffset(std::chrono::minutes m) { offset_ = m; }

private:
    TimePoint now_;
    std::chrono::minutes offset_;
};

} // namespace Engine
