#pragma once
// A universal (UTC) date-time: 100-nanosecond ticks since 0001-01-01 00:00:00, the date-time of the
// saved records. Ticks 0 is the zero date-time, the smallest one, standing for "not set".
//
// Saved form (ToJson): ISO 8601 text, the date, "T", the time with up to seven fraction digits
// (trailing zeros dropped, no point when there are none) and "Z", for example
// "2025-03-01T09:30:15.25Z"; the zero date-time is written "0001-01-01T00:00:00". Read (FromJson):
// the same shape, with "Z", a "+hh:mm"/"-hh:mm" offset (converted to universal time) or no zone
// (taken as universal time); anything else, or a date outside years 1-9999, is refused. Arithmetic
// saturates at the smallest and largest date-times.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine
{
class World;
}

namespace Corvant
{

class DateTime
{
  public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // 9999-12-31T23:59:59.9999999
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    std::int64_t Ticks = 0;

    DateTime() = default;
    explicit DateTime(std::int64_t ticks) : Ticks(ticks) {}

    // The current universal time of the current world's clock; the zero date-time without a world.
    static DateTime UtcNow();
    static DateTime UtcNow(Engine::World& World);
    static DateTime FromCivil(int Year, int Month, int Day, int Hour = 0, int Minute = 0, double Second = 0.0);
    // Days from 0001-01-01 to the given date of the proleptic Gregorian calendar.
    static std::int64_t DaysFromYear1(std::int64_t Year, int Month, int Day);
    static int DaysInMonth(int Year, int Month);
    // Exactly Count ASCII digits at Text[Pos], as a number (the date-time texts' fields).
    static bool Digits(std::string_view Text, std::size_t Pos, std::size_t Count, int& Out);

    bool IsZero() const { return Ticks == 0; }
    DateTime AddSeconds(double Seconds) const;
    // Seconds from Earlier to this (negative when Earlier is later).
    double SecondsSince(const DateTime& Earlier) const;
    // Whole days since 0001-01-01 of this date-time's calendar date.
    std::int64_t DayNumber() const { return Ticks / TicksPerDay; }

    std::string ToIsoText() const;
    static std::optional<DateTime> FromIsoText(std::string_view Text);

    auto operator<=>(const DateTime&) const = default;
};

void ToJson(nlohmann::ordered_json& j, const DateTime& value);
bool FromJson(const nlohmann::ordered_json& j, DateTime& out, std::string& error);

} // namespace Corvant
