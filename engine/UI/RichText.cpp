/*
 * Turns label markup into styled runs or plain text in one left-to-right pass. Scan holds the tag
 * handling and hands each stretch of literal text, with the style in force, to a callback; Parse
 * gathers the stretches into runs and Strip joins them, so both agree on what counts as a tag. The
 * style handed over is one object that Scan keeps changing, so a callback must copy what it wants
 * to keep.
 */
#include "engine/UI/RichText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

namespace Engine::UI
{

namespace
{

struct NamedColor
{
    std::string_view name;
    unsigned rgb;
};

// Names are matched exactly, so "Red" is not found. The length is written out and has to grow with
// the table.
constexpr std::array<NamedColor, 23> kNamed{{
    {"aqua", 0x00ffff},   {"black", 0x000000},     {"blue", 0x0000ff},  {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},   {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},   {"gray", 0x808080},      {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},  {"olive", 0x808000},
    {"orange", 0xffa500}, {"purple", 0x800080},    {"red", 0xff0000},   {"silver", 0xc0c0c0},
    {"teal", 0x008080},   {"white", 0xffffff},     {"yellow", 0xffff00},
}};

// Takes off one pair of matching quotes; a lone quote or a mismatched pair comes back unchanged.
std::string_view Unquote(std::string_view v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool ParseSize(std::string_view v, float& out)
{
    v = Unquote(v);
    if (v.empty())
        return false;
    float value = 0.0f;
    // from_chars stops at the first character it cannot use, so the end is compared too: "24px" is
    // refused, not read as 24. It also accepts "inf", which the finite test turns away.
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(value) || value <= 0.0f)
        return false;
    out = value;
    return true;
}

// A tag's name and value: "color=#fff" -> ("color", "#fff"); "/b" -> ("/b", "").
std::pair<std::string_view, std::string_view> SplitTag(std::string_view tag)
{
    const std::size_t eq = tag.find('=');
    if (eq == std::string_view::npos)
        return {tag, {}};
    return {tag.substr(0, eq), tag.substr(eq + 1)};
}

// Walks the markup, calling literal(text) for text and keeping the style stacks.
template <class OnText> void Scan(std::string_view text, const TextRun& base, OnText&& onText)
{
    // Colours and sizes need stacks because a closing tag brings back the value outside it. Bold
    // and italic need just a depth: two nested bold tags take two closing ones.
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0;
    int italic = 0;
    TextRun style = base;
    style.text.clear();
    auto refresh = [&] {
        style.bold = base.bold || bold > 0;
        style.italic = base.italic || italic > 0;
        style.customColor = !colors.empty();
        style.color = colors.empty() ? base.color : colors.back();
        style.size = sizes.empty() ? base.size : sizes.back();
    };
    refresh();
    std::size_t i = 0;
    std::size_t literalStart = 0;
    // Sends the text gathered since the last accepted tag. Back-to-back tags gather nothing and
    // send no empty piece.
    auto flush = [&](std::size_t end) {
        if (end > literalStart)
            onText(text.substr(literalStart, end - literalStart), style);
    };
    while (i < text.size())
    {
        if (text[i] != '<')
        {
            ++i;
            continue;
        }
        const std::size_t close = text.find('>', i + 1);
        const std::size_t nextOpen = text.find('<', i + 1);
        // With no '>' ahead, or another '<' before it, this '<' is plain text, so a stray one
        // cannot swallow a real tag that follows it.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close))
        {
            ++i;
            continue;
        }
        const auto [name, value] = SplitTag(text.substr(i + 1, close - i - 1));
        bool known = true;
        // The style changes after the text before the tag has gone out in the old style.
        auto apply = [&](auto&& change) {
            flush(i);
            change();
            refresh();
        };
        Color c;
        float size = 0.0f;
        if (name == "b" && value.empty())
            apply([&] { ++bold; });
        else if (name == "/b" && value.empty() && bold > 0)
            apply([&] { --bold; });
        else if (name == "i" && value.empty())
            apply([&] { ++italic; });
        else if (name == "/i" && value.empty() && italic > 0)
            apply([&] { --italic; });
        else if (name == "color" && RichText::ParseColor(Unquote(value), c))
            apply([&] { colors.push_back(c); });
        else if (name == "/color" && value.empty() && !colors.empty())
            apply([&] { colors.pop_back(); });
        else if (name == "size" && ParseSize(value, size))
            apply([&] { sizes.push_back(size); });
        else if (name == "/size" && value.empty() && !sizes.empty())
            apply([&] { sizes.pop_back(); });
        else
            known = false;
        // Stepping over the '<' alone leaves literalStart where it was, so the refused tag goes
        // out with the text around it.
        if (!known)
        {
            ++i;
            continue;
        }
        // In "a<b>c" the tag opens at 1 and closes at 3: "a" has already gone out, and the next
        // literal starts at 4.
        i = close + 1;
        literalStart = i;
    }
    flush(text.size());
}

bool SameStyle(const TextRun& a, const TextRun& b)
{
    // The text is left out on purpose. customColor counts even when the colours are equal, so text
    // tagged with the label's own colour stays a run of its own.
    return a.color == b.color && a.customColor == b.customColor && a.bold == b.bold && a.italic == b.italic &&
           a.size == b.size;
}

} // namespace

bool RichText::ParseColor(std::string_view v, Color& out)
{
    if (!v.empty() && v.front() == '#')
    {
        // Checked here first: the render model's parser logs what it cannot read, and a tag that
        // is not a colour is ordinary text, not an error.
        const std::string_view hex = v.substr(1);
        if (hex.size() != 6 && hex.size() != 8)
            return false;
        // The cast matters: isxdigit is undefined for a negative char, which a non-ASCII byte can
        // be.
        for (char c : hex)
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                return false;
        out = Colors::FromHex(v);
        return true;
    }
    for (const NamedColor& n : kNamed)
    {
        if (n.name == v)
        {
            out = Colors::FromBytes(static_cast<int>((n.rgb >> 16) & 0xff), static_cast<int>((n.rgb >> 8) & 0xff),
                                    static_cast<int>(n.rgb & 0xff));
            return true;
        }
    }
    return false;
}

std::vector<TextRun> RichText::Parse(std::string_view text, const TextRun& base)
{
    std::vector<TextRun> runs;
    Scan(text, base, [&](std::string_view piece, const TextRun& style) {
        // Equal neighbours arise when tags cancel out with no text between them, as when a bold
        // tag opens and closes at once; the pieces on either side become one run.
        if (!runs.empty() && SameStyle(runs.back(), style))
        {
            runs.back().text.append(piece);
            return;
        }
        TextRun r = style;
        r.text.assign(piece);
        runs.push_back(std::move(r));
    });
    return runs;
}

std::string RichText::Strip(std::string_view text)
{
    std::string out;
    Scan(text, TextRun{}, [&](std::string_view piece, const TextRun&) { out.append(piece); });
    return out;
}

} // namespace Engine::UI
