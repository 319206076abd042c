/*
 * Converts colours between floats, bytes and hex text, and blends them.
 */
#include "engine/Render/Color.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"

namespace Engine::Colors
{

namespace
{
std::uint8_t ToByte(float v)
{
    // Tested before clamping because clamp lets NaN through and lround has no defined result for
    // it. Infinity therefore gives 0, not 255.
    if (!std::isfinite(v))
        return 0;
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

Color32 ToColor32(const Color& c) { return Color32{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color FromColor32(Color32 c) { return FromBytes(c.r, c.g, c.b, c.a); }

Color FromHex(std::string_view hex)
{
    std::string_view digits = hex;
    if (!digits.empty() && digits.front() == '#')
        digits.remove_prefix(1);
    if (digits.size() == 6 || digits.size() == 8)
    {
        // Alpha is preset so that six digits mean opaque: "#FF8000" becomes 255, 128, 0, 255.
        int bytes[4] = {0, 0, 0, 255};
        bool ok = true;
        for (std::size_t i = 0; i < digits.size() / 2 && ok; ++i)
        {
            const int hi = HexDigit(digits[2 * i]);
            const int lo = HexDigit(digits[2 * i + 1]);
            // A bad digit is -1, so the byte stored below is meaningless, but the loop then ends
            // and the result is discarded.
            ok = hi >= 0 && lo >= 0;
            bytes[i] = hi * 16 + lo;
        }
        if (ok)
            return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    Log::Error(fmt::format("[Render] Not a colour: '{}'", hex));
    return Color(1.0f, 0.0f, 1.0f, 1.0f);
}

Color Lerp(const Color& a, const Color& b, float t)
{
    // Clamping keeps the blend between a and b, without extrapolation.
    const float k = Math::Clamp01(t);
    return a + (b - a) * k;
}

} // namespace Engine::Colors
