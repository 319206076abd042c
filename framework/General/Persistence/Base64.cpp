/*
 * Turns bytes into Base64 text and back, three bytes to four characters of six bits each. Encode
 * looks characters up in Alphabet; Decode maps them back through Sextet and gives up with none at
 * the first malformed group. Because Decode also refuses stray bits in a padded group, a text it
 * accepts encodes back to exactly the same text. Empty input gives empty output both ways, not a
 * failure.
 */
#include "framework/General/Persistence/Base64.h"

namespace Corvant
{
namespace
{
constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the character's index in Alphabet, so the two must stay in step. '=' is not in the
// alphabet and gives -1, which is how Decode rejects padding in a wrong place.
int Sextet(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}
} // namespace

std::string Base64::Encode(const std::vector<std::uint8_t>& bytes)
{
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3)
    {
        // Bytes 77, 97, 110 make 0x4D616E, which splits into 19, 22, 5, 46: "TWFu".
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += Alphabet[(v >> 18) & 63];
        out += Alphabet[(v >> 12) & 63];
        out += Alphabet[(v >> 6) & 63];
        out += Alphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1)
    {
        // The 8 bits fill one character and a part of the next, whose low four bits stay zero: 77
        // gives "TQ==".
        const std::uint32_t v = bytes[i] << 16;
        out += Alphabet[(v >> 18) & 63];
        out += Alphabet[(v >> 12) & 63];
        out += "==";
    }
    else if (rest == 2)
    {
        // 16 bits fill two characters and a part of the third, whose low two bits stay zero: 77,
        // 97 give "TWE=".
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += Alphabet[(v >> 18) & 63];
        out += Alphabet[(v >> 12) & 63];
        out += Alphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4)
    {
        // Padding is recognised in the final group alone; elsewhere '=' reaches Sextet and fails.
        const bool last = i + 4 == text.size();
        int pad = 0;
        if (last)
        {
            if (text[i + 3] == '=')
                pad = text[i + 2] == '=' ? 2 : 1;
        }
        int s[4];
        // Padded places of s stay unset, so the branches below must not read them. "A===" counts
        // as two pads and then fails here on its second character.
        for (int k = 0; k < 4 - pad; ++k)
        {
            s[k] = Sextet(text[i + k]);
            if (s[k] < 0)
                return std::nullopt;
        }
        if (pad == 2)
        {
            // "TQ==" passes (Q is 16), "TR==" does not (R is 17, low bits 0001).
            if ((s[1] & 0x0f) != 0) // bits that no byte carries must be zero
                return std::nullopt;
            out.push_back(static_cast<std::uint8_t>((s[0] << 2) | (s[1] >> 4)));
        }
        else if (pad == 1)
        {
            if ((s[2] & 0x03) != 0)
                return std::nullopt;
            out.push_back(static_cast<std::uint8_t>((s[0] << 2) | (s[1] >> 4)));
            out.push_back(static_cast<std::uint8_t>(((s[1] & 0x0f) << 4) | (s[2] >> 2)));
        }
        else
        {
            out.push_back(static_cast<std::uint8_t>((s[0] << 2) | (s[1] >> 4)));
            out.push_back(static_cast<std::uint8_t>(((s[1] & 0x0f) << 4) | (s[2] >> 2)));
            out.push_back(static_cast<std::uint8_t>(((s[2] & 0x03) << 6) | s[3]));
        }
    }
    return out;
}

} // namespace Corvant
