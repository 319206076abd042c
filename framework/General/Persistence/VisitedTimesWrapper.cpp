#include "framework/General/Persistence/VisitedTimesWrapper.h"

#include <nlohmann/json.hpp>

#include "engine/Assets/Json.h"
#include "framework/General/Persistence/RecordJson.h"

namespace Corvant
{

std::string VisitedTimesWrapper::ToJsonText() const
{
    std::string out = "{\"visitedTimes\":[";
    for (int h = 0; h < Hours; ++h)
    {
        if (h > 0)
            out += ',';
        out += std::to_string(visitedTimes[static_cast<std::size_t>(h)]);
    }
    out += "]}";
    return out;
}

std::optional<VisitedTimesWrapper> VisitedTimesWrapper::FromJsonText(std::string_view text,
                                                                     std::string& error)
{
    if (text.empty())
    {
        error = "empty text";
        return std::nullopt;
    }
    // Depth is measured on the raw text, so deeply nested input is turned away before the parser
    // builds a tree from it.
    if (Engine::JsonNestingDepth(text) > Engine::DefaultJsonDepthLimit)
    {
        error = "nesting too deep";
        return std::nullopt;
    }
    // With exceptions off, a syntax error comes back as a discarded value, which the next check
    // turns into an error text.
    const nlohmann::json j =
        nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded())
    {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!j.is_object())
    {
        error = "expected an object";
        return std::nullopt;
    }
    auto list = j.find("visitedTimes");
    if (list == j.end() || !list->is_array())
    {
        error = "visitedTimes: expected an array";
        return std::nullopt;
    }
    if (list->size() != static_cast<std::size_t>(Hours))
    {
        error = "visitedTimes: expected 24 counters, found " + std::to_string(list->size());
        return std::nullopt;
    }
    VisitedTimesWrapper w;
    for (std::size_t h = 0; h < static_cast<std::size_t>(Hours); ++h)
    {
        std::int32_t v = 0;
        // Any message from ReadInteger is overwritten below, so the caller learns the index of the
        // bad counter.
        if (!detail::ReadInteger((*list)[h], v, error) || v < 0)
        {
            error = "visitedTimes[" + std::to_string(h) + "]: expected a non-negative 32-bit counter";
            return std::nullopt;
        }
        w.visitedTimes[h] = v;
    }
    return w;
}

int VisitedTimesWrapper::MostVisitedHour() const
{
    // Starting from hour 0 makes an all-zero record answer 0.
    int best = 0;
    for (int h = 1; h < Hours; ++h)
        if (visitedTimes[static_cast<std::size_t>(h)] > visitedTimes[static_cast<std::size_t>(best)])
            best = h;
    return best;
}

} // namespace Corvant
