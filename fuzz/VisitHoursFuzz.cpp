// Visit-hours reader against arbitrary stored text. The first byte picks the hour of a visit; the
// rest is the stored "VisitedTime" text.
// Properties: the most visited hour is always 0-23, and equals the stored record's own answer when
// the text is a valid record, 11 otherwise; recording a visit always leaves a valid record of 24
// counters in which only the visit's hour went up by one (from zeros when the old text was invalid).

#include <cstdint>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Prefs/Prefs.h"
#include "framework/General/Persistence/Persistence.h"
#include "framework/General/Persistence/VisitedTimesWrapper.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Engine::Prefs& prefs = Fuzz::RunWorld().GetService<Engine::Prefs>();
    prefs.DeleteAll();
    if (size == 0)
        return 0;
    const int hour = data[0] % 24;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    prefs.SetString("VisitedTime", text);

    std::string error;
    const std::optional<Corvant::VisitedTimesWrapper> before =
        Corvant::VisitedTimesWrapper::FromJsonText(text, error);
    {
        Engine::LogCapture log;
        const int most = Corvant::Persistence::GetMostVisitedTime();
        Fuzz::Require(most >= 0 && most <= 23, "the most visited hour is 0-23");
        Fuzz::Require(most == (before ? before->MostVisitedHour() : 11), "the record's own answer, or 11");
        Fuzz::Require(log.ErrorCount() == (before || text.empty() ? 0u : 1u), "one error for invalid text");
    }

    Corvant::Persistence::AddVisitedTime(
        [&]
        {
            Engine::CivilTime t;
            t.year = 2026;
            t.hour = hour;
            return t;
        }());
    const std::optional<Corvant::VisitedTimesWrapper> after =
        Corvant::VisitedTimesWrapper::FromJsonText(prefs.GetString("VisitedTime"), error);
    Fuzz::Require(after.has_value(), "a visit leaves a valid record");
    for (int h = 0; h < Corvant::VisitedTimesWrapper::Hours; ++h)
    {
        const std::int32_t old = before ? before->visitedTimes[static_cast<std::size_t>(h)] : 0;
        const std::int32_t now = after->visitedTimes[static_cast<std::size_t>(h)];
        if (h == hour)
            Fuzz::Require(now == (old == INT32_MAX ? old : old + 1), "the visit's hour goes up by one");
        else
            Fuzz::Require(now == old, "the other hours stay");
    }
    return 0;
}
