#pragma once
// The small rich-text markup labels understand, split into runs of one style:
//   <b>...</b>  <i>...</i>  <size=N>...</size>  <color=#rrggbb>  <color=#rrggbbaa>  <color=red>...</color>
// Named colours: aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey, gray, lightblue,
// lime, magenta, maroon, navy, olive, orange, purple, red, silver, teal, white, yellow. Values may be
// quoted. Tags nest; a tag left open runs to the end. Anything else between angle brackets (an
// unknown tag, a bad value, a closing tag with nothing open) stays in the text as typed, so
// "a < b" and "<3" read as written.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Render/Color.h"

namespace Engine::UI
{

struct TextRun
{
    std::string text;
    Color color{1.0f};
    bool customColor = false; // a colour tag chose the colour (otherwise the label's)
    bool bold = false;
    bool italic = false;
    float size = 32.0f;
    bool operator==(const TextRun&) const = default;
};

class RichText
{
public:
    // Runs in order, adjacent runs of equal style merged; `base` gives the style outside any tag
    // (its text is ignored). Empty text answers no runs.
    static std::vector<TextRun> Parse(std::string_view text, const TextRun& base);
    // The text the runs hold, tags removed.
    static std::string Strip(std::string_view text);
    // "#rrggbb", "#rrggbbaa" or a colour name; false for anything else.
    static bool ParseColor(std::string_view value, Color& out);
};

} // namespace Engine::UI
