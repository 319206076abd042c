#pragma once
// The player's visits counted per hour of day (index 0 = 00:00-00:59 local time), stored unscrambled
// under "VisitedTime" as {"visitedTimes":[24 integers]}. A stored text is accepted only with exactly
// 24 non-negative 32-bit counters; anything else reads as no record.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvant
{

class VisitedTimesWrapper
{
  public:
    static constexpr int Hours = 24;
    std::array<std::int32_t, Hours> visitedTimes{}; // a new wrapper has 24 zeros

    std::string ToJsonText() const;
    // The wrapper in text, or none with `error` set (empty, not JSON, too deep, wrong shape).
    static std::optional<VisitedTimesWrapper> FromJsonText(std::string_view text, std::string& error);
    // The first hour with the largest counter (a later hour wins only when strictly larger).
    int MostVisitedHour() const;
};

} // namespace Corvant
