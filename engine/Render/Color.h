#pragma once
// Colours as the renderer speaks them: Color is r, g, b, a floats in [0, 1] (as displayed, no
// colour management) for tints and materials; Color32 is 8-bit RGBA for pixels in memory
// (bytes in the order r, g, b, a).

#include <cstdint>
#include <string_view>

#include "engine/Core/Math.h"

namespace Engine
{

using Color = glm::vec4;

struct Color32
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    bool operator==(const Color32&) const = default;
};

namespace Colors
{
inline const Color White{1.0f, 1.0f, 1.0f, 1.0f};
inline const Color Black{0.0f, 0.0f, 0.0f, 1.0f};
inline const Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
inline const Color Red{1.0f, 0.0f, 0.0f, 1.0f};
inline const Color Green{0.0f, 1.0f, 0.0f, 1.0f};
inline const Color Blue{0.0f, 0.0f, 1.0f, 1.0f};
inline const Color Yellow{1.0f, 0.92f, 0.016f, 1.0f};
inline const Color Gray{0.5f, 0.5f, 0.5f, 1.0f};

// Channels clamped to [0, 1] and rounded to the nearest byte.
Color32 ToColor32(const Color& c);
Color FromColor32(Color32 c);
inline Color FromBytes(int r, int g, int b, int a = 255)
{
    return Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                 static_cast<float>(a) / 255.0f);
}
// "#RRGGBB" or "#RRGGBBAA" (the '#' optional). Anything else is logged and answers opaque magenta,
// the colour nobody picks, so a broken recipe is visible instead of fatal.
Color FromHex(std::string_view hex);
inline Color WithAlpha(Color c, float a)
{
    c.a = a;
    return c;
}
// Component-wise product (a tint applied to a colour).
inline Color Multiply(const Color& a, const Color& b) { return a * b; }
Color Lerp(const Color& a, const Color& b, float t);
} // namespace Colors

} // namespace Engine
