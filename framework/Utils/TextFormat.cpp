/*
 * Walks a text once from left to right and builds the result in a separate string, so inserted
 * text is never scanned again. Format fills numbered placeholders from a list; Unescape turns
 * backslash sequences into characters, reading the digits with Hex and encoding the code with
 * AppendUtf8. Input that does not match a rule falls through to a plain copy of the current
 * character, which is how malformed text passes without an error.
 */
#include "framework/Utils/TextFormat.h"

#include <cctype>

namespace Corvant
{

namespace
{
// Writes one to three bytes by the size of the code, which suffices because Unescape passes at
// most four hex digits (0xFFFF). For example 0xE9 gives C3 A9, and 0x20AC gives E2 82 AC.
void AppendUtf8(std::string& out, unsigned code)
{
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800)
    {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The value of Count hexadecimal digits at Text[At]; -1 when they are not all there.
long Hex(std::string_view Text, std::size_t At, std::size_t Count)
{
    if (At + Count > Text.size())
        return -1;
    long value = 0;
    for (std::size_t i = At; i < At + Count; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(Text[i]);
        if (!std::isxdigit(c))
            return -1;
        value = value * 16 + (std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10);
    }
    return value;
}
} // namespace

std::string TextFormat::Format(std::string_view Text, const std::vector<std::string>& Args)
{
    std::string out;
    out.reserve(Text.size());
    for (std::size_t i = 0; i < Text.size(); ++i)
    {
        const char c = Text[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and not as
        // an argument.
        if ((c == '{' || c == '}') && i + 1 < Text.size() && Text[i + 1] == c)
        {
            out += c;
            ++i;
            continue;
        }
        if (c == '{')
        {
            std::size_t j = i + 1;
            std::size_t index = 0;
            bool bDigits = false;
            // At most six digits are read, so the index cannot overflow; a seventh digit then
            // fails the '}' test below and the text stays literal.
            while (j < Text.size() && std::isdigit(static_cast<unsigned char>(Text[j])) && j - i <= 6)
            {
                index = index * 10 + static_cast<std::size_t>(Text[j] - '0');
                bDigits = true;
                ++j;
            }
            if (bDigits && j < Text.size() && Text[j] == '}' && index < Args.size())
            {
                out += Args[index];
                // Moves to the closing brace; the loop's own increment steps past it.
                i = j;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string TextFormat::Unescape(std::string_view Text)
{
    std::string out;
    out.reserve(Text.size());
    for (std::size_t i = 0; i < Text.size(); ++i)
    {
        if (Text[i] != '\\' || i + 1 >= Text.size())
        {
            out += Text[i];
            continue;
        }
        const char e = Text[i + 1];
        // Zero means "no simple escape": none of the cases yields it, and \x00 takes the Hex path
        // instead.
        char simple = 0;
        switch (e)
        {
        case 'n': simple = '\n'; break;
        case 'r': simple = '\r'; break;
        case 't': simple = '\t'; break;
        case 'f': simple = '\f'; break;
        case 'v': simple = '\v'; break;
        case 'a': simple = '\a'; break;
        case 'e': simple = '\x1b'; break;
        case '\\': simple = '\\'; break;
        case '"': simple = '"'; break;
        case '\'': simple = '\''; break;
        default: break;
        }
        if (simple != 0)
        {
            out += simple;
            ++i;
            continue;
        }
        if (e == 'u' || e == 'x')
        {
            const std::size_t digits = e == 'u' ? 4 : 2;
            const long code = Hex(Text, i + 2, digits);
            if (code >= 0)
            {
                AppendUtf8(out, static_cast<unsigned>(code));
                i += 1 + digits;
                continue;
            }
        }
        out += Text[i]; // an escape these rules do not know stays as written
    }
    return out;
}

} // namespace Corvant
