#pragma once
// A picture described as data: a canvas size and a list of layers painted bottom to top, each a
// shape (or an icon) filled with a paint, with an optional outline and drop shadow. ArtPainter
// renders it; ArtRecipeJson reads and writes it.
//
// Geometry: a layer's `center` is a fraction of the canvas ((0, 0) top-left, (1, 1) bottom-
// right); every length (radius, size, thickness, outline, corner radius, offsets, blur) is a
// fraction of the canvas's SHORTER side, so a recipe scales to any resolution. Polygon points,
// icons and stars live in the layer's own frame: relative to the centre, scaled by `radius`
// ([-1, 1] spans the radius), y down, turned by `rotation` (degrees, clockwise on screen).

#include <string>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Render/Color.h"

namespace Engine
{

enum class ArtShape
{
    Fill,           // the whole canvas (backgrounds)
    Circle,         // center, radius
    Ring,           // center, radius (to the middle of the band), thickness
    RoundedRect,    // center, size (full width and height), cornerRadius, rotation
    Line,           // from, to (canvas fractions), thickness: a capsule
    Polygon,        // center, radius, points (layer frame), rotation
    RegularPolygon, // center, radius, sides, rotation (a triangle for sides = 3)
    Star,           // center, radius, sides (points of the star), innerRatio, rotation
    Glow,           // center, radius: soft radial falloff, full at the centre, none at the radius
    Icon            // center, radius, icon, rotation; accents paint the icon's details
};

enum class ArtIcon
{
    Lightning,
    Magnet, // body: paint, pole tips: accent
    Eye,    // white: paint, iris: accent, pupil: accent2
    Shield, // body: paint, inner rim: accent
    Snowflake,
    Star,
    Plus,
    Arrow, // points right before rotation
    Heart,
    Coin // face: paint, rim and star: accent
};

enum class ArtPaintKind
{
    Solid,   // color
    Linear,  // color at `from`, color2 at `to` (canvas fractions), clamped beyond
    Radial,  // color at `from`, color2 at distance `radius` and beyond
    Stripes, // bands of color and color2, `width` each, across the direction `angle` (degrees)
    Dots     // dots of color (radius `dotRadius`, grid `spacing`, odd rows shifted) on color2
};

struct ArtPaint
{
    ArtPaintKind kind = ArtPaintKind::Solid;
    Color color = Colors::White;
    Color color2 = Colors::Clear;
    Vector2 from{0.5f, 0.0f};
    Vector2 to{0.5f, 1.0f};
    float radius = 0.5f;
    float angle = 45.0f;
    float width = 0.08f;
    float spacing = 0.2f;
    float dotRadius = 0.05f;
    bool operator==(const ArtPaint&) const = default;
};

struct ArtShadow
{
    bool enabled = false;
    Vector2 offset{0.0f, 0.03f};
    float blur = 0.03f;
    Color color{0.0f, 0.0f, 0.0f, 89.0f / 255.0f}; // 35 % black, on a whole byte
    bool operator==(const ArtShadow&) const = default;
};

struct ArtLayer
{
    ArtShape shape = ArtShape::Circle;
    ArtIcon icon = ArtIcon::Star;
    Vector2 center{0.5f, 0.5f};
    float radius = 0.4f;
    Vector2 size{0.6f, 0.6f};
    float thickness = 0.08f;
    float cornerRadius = 0.0f; // rounded rects; other shapes grow by it with rounded corners
    float rotation = 0.0f;
    int sides = 5;
    float innerRatio = 0.5f;
    Vector2 from{0.2f, 0.5f};
    Vector2 to{0.8f, 0.5f};
    std::vector<Vector2> points;
    ArtPaint paint;
    Color accent = Colors::Black;
    Color accent2 = Colors::Black;
    float outline = 0.0f; // width of a border drawn outside the shape; 0: none
    Color outlineColor = Colors::Black;
    ArtShadow shadow;
    float opacity = 1.0f;
    bool operator==(const ArtLayer&) const = default;
};

struct ArtRecipe
{
    std::string name;
    int width = 64;
    int height = 64;
    float pixelsPerUnit = 100.0f;
    Vector4 border{0.0f}; // 9-slice border of the sprite in pixels: left, bottom, right, top
    std::vector<ArtLayer> layers;
    bool operator==(const ArtRecipe&) const = default;
};

} // namespace Engine
