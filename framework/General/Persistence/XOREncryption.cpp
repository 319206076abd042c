#include "framework/General/Persistence/XOREncryption.h"

#include "framework/General/Persistence/Base64.h"

namespace Corvant
{
namespace
{
// Bytes read as UTF-8, each invalid sequence (a maximal ill-formed subpart) replaced by U+FFFD.
std::string SanitizeUtf8(const std::vector<std::uint8_t>& b)
{
    static constexpr char Replacement[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(b.size());
    std::size_t i = 0;
    while (i < b.size())
    {
        const std::uint8_t c = b[i];
        if (c < 0x80)
        {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // need is the number of continuation bytes the lead calls for, and lo and hi bound the
        // first of them. The narrower bounds after E0 and F0 refuse overlong forms, and the one
        // after F4 refuses values above U+10FFFF.
        int need = 0;
        std::uint8_t lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF)
            need = 1;
        else if (c >= 0xE0 && c <= 0xEF)
        {
            need = 2;
            if (c == 0xE0)
                lo = 0xA0;
            else if (c == 0xED)
                hi = 0x9F; // no surrogates
        }
        else if (c >= 0xF0 && c <= 0xF4)
        {
            need = 3;
            if (c == 0xF0)
                lo = 0x90;
            else if (c == 0xF4)
                hi = 0x8F;
        }
        else
        {
            // Stray continuation bytes, C0, C1 and F5 upward cannot start a sequence, so exactly
            // one byte is consumed.
            out += Replacement;
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        int got = 0;
        while (got < need && j < b.size())
        {
            const std::uint8_t t = b[j];
            const std::uint8_t l = got == 0 ? lo : 0x80;
            const std::uint8_t h = got == 0 ? hi : 0xBF;
            if (t < l || t > h)
                break;
            ++j;
            ++got;
        }
        if (got == need)
            out.append(reinterpret_cast<const char*>(&b[i]), j - i);
        else
            out += Replacement;
        // j stands on the byte that broke the sequence, which is then looked at afresh as a
        // possible lead: E2 82 41 gives one U+FFFD and then "A".
        i = j;
    }
    return out;
}
} // namespace

void XOREncryption::Encode(std::vector<std::uint8_t>& data, const std::vector<std::uint8_t>& key)
{
    if (key.empty())
        return;
    // With a 3-byte key, data byte 4 meets key byte 1. The guard above also keeps the remainder
    // from dividing by zero.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] ^= key[i % key.size()];
}

std::string XOREncryption::Encrypt(std::string_view text, std::string_view key)
{
    if (key.empty())
        return {};
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    Encode(bytes, std::vector<std::uint8_t>(key.begin(), key.end()));
    return Base64::Encode(bytes);
}

std::optional<std::string> XOREncryption::Decrypt(std::string_view text, std::string_view key)
{
    if (key.empty())
        return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes = Base64::Decode(text);
    if (!bytes)
        return std::nullopt;
    Encode(*bytes, std::vector<std::uint8_t>(key.begin(), key.end()));
    return SanitizeUtf8(*bytes);
}

} // namespace Corvant
