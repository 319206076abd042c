#pragma once
// How a piece of text looks: size, weight, slant, alignment of lines, wrapping, and the outline or
// shadow that keeps it readable on busy backgrounds. The size is the font size (the em, about 0.86
// of the line height with DejaVu) in the units of the item's space: screen pixels, or world units
// for world-space labels. Outline width and shadow offset are in screen pixels.

#include <cstdint>

#include "engine/Render/Color.h"

namespace Engine
{

enum class TextAlign : std::uint8_t
{
    Left,
    Center,
    Right
};

struct TextStyle
{
    float size = 32.0f;
    bool bold = false;
    bool italic = false;
    TextAlign align = TextAlign::Center;
    float wrapWidth = 0.0f; // same units as size; 0: no wrapping
    float outline = 0.0f;   // pixels; 0: none
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    Vector2 shadowOffset{0.0f}; // pixels, x right and y down; zero: no shadow
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
};

} // namespace Engine
