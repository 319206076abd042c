#pragma once
// Turns the soft-edged shapes of draw items (circle, ring, rounded rectangle, capsule line) into
// coloured triangles in the item's local coordinates. Edges fade from the item's colour to
// transparent over the item's softness plus one pixel (`pixel`, the size of a screen pixel in local
// units), which is the anti-aliasing. Segment counts follow the on-screen size. CPU only, no SDL.

#include <cstdint>
#include <vector>

#include "engine/Render/DrawItem.h"

namespace Engine
{

class ShapeTessellator
{
public:
    // Appends the shape's triangles; answers false (nothing added) for kinds that are not shapes
    // and for shapes of no area.
    bool Tessellate(const DrawItem& item, float pixel, std::vector<Vertex2D>& vertices,
                    std::vector<std::uint32_t>& indices);

private:
    // A convex outline (counter-clockwise points with outward unit normals) filled as a fan with a
    // fading rim.
    void FillConvex(const Color& color, float inset, float outset, std::vector<Vertex2D>& vertices,
                    std::vector<std::uint32_t>& indices);
    void AddArc(Vector2 centre, float radius, float from, float to, int segments);
    static int Segments(float radiusPixels, float arcFraction);

    std::vector<Vector2> points_;
    std::vector<Vector2> normals_;
};

} // namespace Engine
