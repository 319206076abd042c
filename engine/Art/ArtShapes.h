#pragma once
// Signed distance functions of the procedural art's shapes (negative inside, in the units of the
// point given), the point lists of stars and regular polygons, and the icons as lists of parts.
// Coverage for anti-aliasing comes from the distance in pixels: a pixel whose centre lies on the
// edge is half covered.

#include <functional>
#include <span>
#include <vector>

#include "engine/Art/ArtRecipe.h"
#include "engine/Core/Math.h"

namespace Engine
{

class ArtShapes
{
  public:
    static float Circle(Vector2 p, float radius);
    // A box of half-extents `half` with corners rounded by `corner`, centred on the origin.
    static float RoundedBox(Vector2 p, Vector2 half, float corner);
    // Distance to the segment a-b (a capsule of radius r is Segment - r).
    static float Segment(Vector2 p, Vector2 a, Vector2 b);
    // A simple polygon, either winding.
    static float Polygon(Vector2 p, std::span<const Vector2> points);
    // A heart filling the unit frame (y down, point at the bottom).
    static float Heart(Vector2 p);

    // Points on the unit circle, the first straight up (y down: (0, -1)), clockwise on screen.
    static std::vector<Vector2> RegularPolygonPoints(int sides);
    // 2 * points corners alternating between radius 1 and innerRatio.
    static std::vector<Vector2> StarPoints(int points, float innerRatio);

    // Piece of an icon in the icon's unit frame, coloured by its role.
    enum class Role
    {
        Main,   // the layer's paint
        Accent, // the layer's accent colour
        Accent2
    };
    struct Part
    {
        Role role;
        std::function<float(Vector2)> distance;
    };
    // In painting order; each fits the frame [-1, 1] square.
    static std::vector<Part> IconParts(ArtIcon icon);
};

} // namespace Engine
