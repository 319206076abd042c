/*
 * Builds triangle lists for circles, rounded rectangles, lines and rings, with a transparent rim
 * that smooths the edge. Tessellate picks the case: the first three trace an outline with AddArc,
 * which FillConvex turns into a fan, while a ring has a hole and writes its own loops. Output is
 * appended, so several shapes can share the buffers. The outline lists are scratch members cleared
 * on each call, so one object cannot serve two threads at once.
 */
#include "engine/Render/ShapeTessellator.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

int ShapeTessellator::Segments(float radiusPixels, float arcFraction)
{
    // About one segment per 3 pixels of arc keeps curves smooth without wasting triangles.
    const float circumference = 2.0f * Math::Pi * std::max(radiusPixels, 0.0f) * arcFraction;
    // A full circle gets 12 to 128 segments, a quarter arc 3 to 32. At radius 0.5 and pixel 0.01
    // the radius is 50 pixels and the circumference about 314, so the circle gets 105.
    const int minimum = std::max(2, static_cast<int>(std::ceil(12.0f * arcFraction)));
    return std::clamp(static_cast<int>(std::ceil(circumference / 3.0f)), minimum,
                      std::max(minimum, static_cast<int>(std::ceil(128.0f * arcFraction))));
}

void ShapeTessellator::AddArc(Vector2 centre, float radius, float from, float to, int segments)
{
    // Both ends are included, so this adds segments + 1 points; segments must not be zero, as it
    // is a divisor below.
    for (int i = 0; i <= segments; ++i)
    {
        const float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        const Vector2 n(std::cos(t), std::sin(t));
        points_.push_back(centre + n * radius);
        normals_.push_back(n);
    }
}

void ShapeTessellator::FillConvex(const Color& color, float inset, float outset, std::vector<Vertex2D>& vertices,
                                  std::vector<std::uint32_t>& indices)
{
    const std::size_t n = points_.size();
    if (n < 3)
        return;
    Vector2 centre(0.0f);
    for (const Vector2& p : points_)
        centre += p;
    centre /= static_cast<float>(n);
    const Color clear = Colors::WithAlpha(color, 0.0f);
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back(Vertex2D{centre, color, {}});
    for (std::size_t i = 0; i < n; ++i)
    {
        vertices.push_back(Vertex2D{points_[i] - normals_[i] * inset, color, {}});
        vertices.push_back(Vertex2D{points_[i] + normals_[i] * outset, clear, {}});
    }
    for (std::size_t i = 0; i < n; ++i)
    {
        // Vertex base is the centre and point i owns two, inner at base + 1 + 2i and outer right
        // after it. Each edge makes one fan triangle and two rim triangles; the modulo joins the
        // last point to the first.
        const auto in0 = base + 1 + static_cast<std::uint32_t>(2 * i);
        const auto in1 = base + 1 + static_cast<std::uint32_t>(2 * ((i + 1) % n));
        indices.insert(indices.end(), {base, in0, in1, in0, in0 + 1, in1 + 1, in0, in1 + 1, in1});
    }
}

bool ShapeTessellator::Tessellate(const DrawItem& item, float pixel, std::vector<Vertex2D>& vertices,
                                  std::vector<std::uint32_t>& indices)
{
    pixel = std::isfinite(pixel) && pixel > 0.0f ? pixel : 0.01f;
    const float soft = std::max(0.0f, item.softness);
    // The one-pixel fringe straddles the edge; softness fades inwards from it.
    const float outset = pixel * 0.5f;
    points_.clear();
    normals_.clear();
    switch (item.kind)
    {
    case DrawKind::Circle:
    {
        const float r = item.radius;
        // Written as a negation so that a NaN radius is rejected too, before anything is appended.
        if (!(r > 0.0f))
            return false;
        const int seg = Segments(r / pixel, 1.0f);
        // Stops one step short of the full turn, as FillConvex closes the loop itself: 12 segments
        // give 12 points from 0 to 330 degrees, with no duplicate of the start.
        AddArc(Vector2(0.0f), r, 0.0f, 2.0f * Math::Pi * (1.0f - 1.0f / static_cast<float>(seg)), seg - 1);
        FillConvex(item.color, std::min(soft + outset, r), outset, vertices, indices);
        return true;
    }
    case DrawKind::RoundedRect:
    {
        const Vector2 size = glm::abs(item.size);
        if (!(size.x > 0.0f) || !(size.y > 0.0f))
            return false;
        const Vector2 min = -item.pivot * size;
        const float r = std::clamp(item.radius, pixel * 0.5f, std::min(size.x, size.y) * 0.5f);
        const int seg = Segments(r / pixel, 0.25f);
        const float h = Math::Pi * 0.5f;
        // Corners run bottom right, top right, top left, bottom left with y up; the straight sides
        // come from joining one arc's end to the next arc's start.
        AddArc(min + Vector2(size.x - r, r), r, -h, 0.0f, seg);
        AddArc(min + Vector2(size.x - r, size.y - r), r, 0.0f, h, seg);
        AddArc(min + Vector2(r, size.y - r), r, h, 2.0f * h, seg);
        AddArc(min + Vector2(r, r), r, 2.0f * h, 3.0f * h, seg);
        FillConvex(item.color, std::min(soft + outset, std::min(size.x, size.y) * 0.5f), outset, vertices, indices);
        return true;
    }
    case DrawKind::Line:
    {
        const float r = item.thickness * 0.5f;
        const Vector2 d = item.b - item.a;
        if (!(r > 0.0f))
            return false;
        const float len = glm::length(d);
        // A line of no length has no direction; angle 0 lets the two caps form a round dot.
        const float angle = len > Math::Epsilon ? std::atan2(d.y, d.x) : 0.0f;
        const int seg = Segments(r / pixel, 0.5f);
        // Two half circles around the ends, counter-clockwise: b's cap faces along the line.
        AddArc(item.b, r, angle - Math::Pi * 0.5f, angle + Math::Pi * 0.5f, seg);
        AddArc(item.a, r, angle + Math::Pi * 0.5f, angle + Math::Pi * 1.5f, seg);
        FillConvex(item.color, std::min(soft + outset, r), outset, vertices, indices);
        return true;
    }
    case DrawKind::Ring:
    {
        const float outer = item.radius;
        const float width = std::min(item.thickness, outer);
        if (!(outer > 0.0f) || !(width > 0.0f))
            return false;
        const float inner = outer - width;
        // At most half the width, so the two opaque loops can meet but not cross. Radius 1,
        // thickness 0.2, pixel 0.01 and no softness give loops at 0.795, 0.805, 0.995 and 1.005.
        const float fade = std::min(soft + outset, width * 0.5f);
        const int seg = Segments(outer / pixel, 1.0f);
        const Color clear = Colors::WithAlpha(item.color, 0.0f);
        // Four loops: transparent inside, opaque, opaque, transparent outside.
        const float radii[4] = {std::max(0.0f, inner - outset), inner + fade, outer - fade, outer + outset};
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (int i = 0; i < seg; ++i)
        {
            const float t = 2.0f * Math::Pi * static_cast<float>(i) / static_cast<float>(seg);
            const Vector2 n(std::cos(t), std::sin(t));
            for (int k = 0; k < 4; ++k)
                vertices.push_back(Vertex2D{n * radii[k], (k == 0 || k == 3) ? clear : item.color, {}});
        }
        for (int i = 0; i < seg; ++i)
        {
            const auto a = base + static_cast<std::uint32_t>(4 * i);
            const auto b = base + static_cast<std::uint32_t>(4 * ((i + 1) % seg));
            for (std::uint32_t k = 0; k < 3; ++k)
                indices.insert(indices.end(), {a + k, a + k + 1, b + k + 1, a + k, b + k + 1, b + k});
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace Engine
