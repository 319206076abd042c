/*
 * Turns bytes into code points, filters and trims those, and writes the kept ones back as UTF-8.
 * Both public methods begin with Decode, so they refuse the same malformed input. CountCodePoints
 * counts the text as given, before anything is removed, so its result can be larger than the
 * length that Clean tests.
 */
#include "game/Lobby/NicknameRule.h"

#include <cstdint>
#include <vector>

namespace Nemora
{

namespace
{

// Decodes UTF-8 strictly: no overlong forms, no surrogates, nothing past U+10FFFF.
bool Decode(std::string_view Text, std::vector<char32_t>& Out)
{
    // On failure Out still holds the code points read before the bad byte, so a caller must drop
    // it when false comes back.
    std::size_t i = 0;
    while (i < Text.size())
    {
        const auto lead = static_cast<unsigned char>(Text[i]);
        int extra = 0;
        char32_t cp = 0;
        // The smallest value that needs this many bytes; a smaller result is an overlong form. The
        // bytes C0 80 decode to 0, which is below 0x80, and are refused.
        char32_t least = 0;
        if (lead < 0x80)
        {
            cp = lead;
        }
        else if ((lead & 0xE0) == 0xC0)
        {
            extra = 1;
            cp = lead & 0x1F;
            least = 0x80;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            extra = 2;
            cp = lead & 0x0F;
            least = 0x800;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            extra = 3;
            cp = lead & 0x07;
            least = 0x10000;
        }
        else
        {
            // A continuation byte in lead position (80 to BF) and the leads F8 to FF end here.
            return false;
        }
        // The last continuation byte sits at i + extra, which must be inside the text. This keeps
        // the loop below from reading past the end.
        if (i + static_cast<std::size_t>(extra) >= Text.size() && extra > 0)
            return false; // cut short
        for (int k = 1; k <= extra; ++k)
        {
            const auto next = static_cast<unsigned char>(Text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each step makes room for six more bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (next & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        Out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// Expects a code point that Decode accepted; it makes no range check of its own. It picks the
// shortest form, the only one Decode takes.
void Encode(char32_t cp, std::string& Out)
{
    if (cp < 0x80)
    {
        Out += static_cast<char>(cp);
    }
    else if (cp < 0x800)
    {
        Out += static_cast<char>(0xC0 | (cp >> 6));
        Out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        Out += static_cast<char>(0xE0 | (cp >> 12));
        Out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else
    {
        Out += static_cast<char>(0xF0 | (cp >> 18));
        Out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// C0 and C1 controls, delete, and the Unicode line and paragraph separators.
bool IsControlOrBreak(char32_t cp)
{
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
}

// Tabs and line breaks are not listed because Clean has already removed them as controls.
bool IsWhiteSpace(char32_t cp)
{
    return cp == U' ' || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x202F ||
           cp == 0x205F || cp == 0x3000 || cp == 0xFEFF;
}

} // namespace

std::optional<std::size_t> NicknameRule::CountCodePoints(std::string_view Text)
{
    std::vector<char32_t> cps;
    if (!Decode(Text, cps))
        return std::nullopt;
    return cps.size();
}

std::optional<std::string> NicknameRule::Clean(std::string_view Text)
{
    std::vector<char32_t> cps;
    if (!Decode(Text, cps))
        return std::nullopt;
    // Controls go before the trim, or a final line break would shield the space in front of it. A
    // space, "Bob", a space and a line break become "Bob", which just reaches the minimum of 3.
    // White space inside the name stays.
    std::erase_if(cps, IsControlOrBreak);
    std::size_t first = 0;
    std::size_t last = cps.size();
    // For text of nothing but white space first stops at last, the second loop does nothing, and
    // the length of 0 is refused below.
    while (first < last && IsWhiteSpace(cps[first]))
        ++first;
    while (last > first && IsWhiteSpace(cps[last - 1]))
        --last;
    const std::size_t length = last - first;
    if (length < MinLength || length > MaxLength)
        return std::nullopt;
    std::string out;
    for (std::size_t i = first; i < last; ++i)
        Encode(cps[i], out);
    return out;
}

} // namespace Nemora
