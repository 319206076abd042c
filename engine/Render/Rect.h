#pragma once
// Axis-aligned rectangles: Rect in floats (screen pixels or normalised viewport units, origin
// bottom-left unless a field says otherwise), RectInt in whole pixels of an image.

#include "engine/Core/Math.h"

namespace Engine
{

struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vector2 Min() const { return Vector2(x, y); }
    Vector2 Max() const { return Vector2(x + width, y + height); }
    Vector2 Size() const { return Vector2(width, height); }
    Vector2 Center() const { return Vector2(x + width * 0.5f, y + height * 0.5f); }
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

struct RectInt
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const RectInt&) const = default;
};

} // namespace Engine
