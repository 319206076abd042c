#pragma once
// Durations as short texts with localisable unit postfixes (days, hours, minutes, seconds; "d", "h",
// "m", "s" by default). The postfix table belongs to the current world (a fresh world starts from
// the defaults); the localisation replaces it after every language load.
//
// Every operation first rounds the seconds to the nearest whole millisecond (halves away from
// zero), then cuts whole days, hours 0-23, minutes 0-59 and seconds 0-59 toward zero; a negative
// duration gives fields that are negative or zero. NaN counts as 0 and anything beyond the largest
// representable duration (about 10675199 days) is clamped to it, so every input has a defined text.
// Two-digit places are zero-filled with a leading minus for a negative value (-05) and grow beyond
// 99 (150).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvant
{

class TimerFormat
{
  public:
    struct Fields
    {
        std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0;
    };
    static constexpr double MaxSeconds = 922337203685.477; // the largest representable duration

    // Largest non-zero unit of days, hours, minutes, else seconds: "{n}{postfix}" ("1h", "45s").
    static std::string OneDigitTime(double Seconds);
    // Two units, plain numbers, the world's table: "1d 2h", "1h 2m", "0m 45s".
    static std::string ShortTime_ZeroesFree(double Seconds);
    // Two units, two-digit numbers: "01d 02h", "01h 02m", "00m 45s".
    static std::string ShortTime(double seconds);
    static std::string ShortTime(double sec, const std::vector<std::string>& timePostfixes);
    // All four units, the days group left out when days are 0: "01h 02m 05s", "01d 02h 03m 04s".
    static std::string LongTime(double seconds);
    static std::string LongTime(double sec, const std::vector<std::string>& timePostfixes);
    // "01:02:03:04", "01:02:05", "00:45".
    static std::string TimeWithoutLocale(double seconds);

    // Replaces the current world's table when newTimeIds has at least 4 entries (only the first four
    // are read; the parts are used exactly as given); otherwise keeps it.
    static void SetTimePostfixes(const std::vector<std::string>& newTimeIds);
    // The current world's table (the defaults without a world).
    static std::vector<std::string> TimeIds();

    static Fields Decompose(double seconds);

    TimerFormat(); // the per-world table; use the static operations
  private:
    std::vector<std::string> timeIds_;
};

} // namespace Corvant
