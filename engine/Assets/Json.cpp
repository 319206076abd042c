/*
 * Reads whole files and turns text into JSON, reporting failure as a log line and nullopt. Both
 * public parsers share ParseAny, which rejects blank text, then compares the bracket depth with
 * the limit, and only then runs the parser. The what argument starts each message ParseAny logs.
 */
#include "engine/Assets/Json.h"

#include <fstream>
#include <sstream>

#include "engine/Core/Log.h"

namespace Engine
{

int JsonNestingDepth(std::string_view text)
{
    // Brackets inside strings do not count: [{"a":"]"}] rises to 2 and ends at 0, so the result is
    // 2. A bare number gives 0.
    int depth = 0, maxDepth = 0;
    bool inString = false, escape = false;
    for (char ch : text)
    {
        if (inString)
        {
            // An escape covers one character, so an escaped quote does not end the string, but a
            // quote after an escaped backslash does.
            if (escape)
                escape = false;
            else if (ch == '\\')
                escape = true;
            else if (ch == '"')
                inString = false;
            continue;
        }
        if (ch == '"')
            inString = true;
        else if (ch == '[' || ch == '{')
        {
            ++depth;
            if (depth > maxDepth)
                maxDepth = depth;
        }
        else if (ch == ']' || ch == '}')
        {
            // Stopping at the first surplus closer matters: ][ would otherwise finish at 0 and
            // look balanced.
            if (--depth < 0)
                return -1;
        }
    }
    return depth == 0 ? maxDepth : -1;
}

template <class J> static std::optional<J> ParseAny(std::string_view text, std::string_view what, int maxDepth)
{
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
    {
        Log::Error(fmt::format("{}: empty input", what));
        return std::nullopt;
    }
    const int depth = JsonNestingDepth(text);
    if (depth > maxDepth)
    {
        Log::Error(fmt::format("{}: nesting deeper than {}", what, maxDepth));
        return std::nullopt;
    }
    // With exceptions off, malformed text yields a discarded value instead of a throw.
    J j = J::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded())
    {
        Log::Error(fmt::format("{}: not valid JSON", what));
        return std::nullopt;
    }
    return j;
}

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view what, int maxDepth)
{
    return ParseAny<nlohmann::json>(text, what, maxDepth);
}

std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string_view what, int maxDepth)
{
    return ParseAny<nlohmann::ordered_json>(text, what, maxDepth);
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        Log::Error(fmt::format("Cannot read file '{}'", path.string()));
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad())
    {
        Log::Error(fmt::format("Error while reading file '{}'", path.string()));
        return std::nullopt;
    }
    // An empty file gives an empty string, not nullopt; ParseAny is what rejects it.
    return ss.str();
}

} // namespace Engine
