/*
 * Sample turns a pixel position into a blend weight according to the paint's kind, and Mix turns
 * that weight into a colour; a solid paint skips the blend. Lengths are scaled by the shorter
 * canvas side, gradient points by width and height separately. Nothing is stored between calls.
 */
#include "engine/Art/ArtFill.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

Color ArtFill::Mix(const Color& a, const Color& b, float t)
{
    t = Math::Clamp01(t);
    const glm::vec4 pa(glm::vec3(a) * a.a, a.a), pb(glm::vec3(b) * b.a, b.a);
    // From opaque red to transparent black at t = 0.5 this gives (0.5, 0, 0, 0.5), which divides
    // back to pure red at half alpha.
    const glm::vec4 p = pa + (pb - pa) * t;
    // With zero alpha there is nothing to divide by, so RGB is blended directly and alpha stays 0.
    if (p.a <= 0.0f)
        return Color(glm::vec3(a) + (glm::vec3(b) - glm::vec3(a)) * t, 0.0f);
    return Color(glm::vec3(p) / p.a, p.a);
}

Color ArtFill::Sample(const ArtPaint& paint, Vector2 pixel, int width, int height)
{
    const Vector2 canvas(static_cast<float>(width), static_cast<float>(height));
    const float shorter = static_cast<float>(std::max(1, std::min(width, height)));
    switch (paint.kind)
    {
    case ArtPaintKind::Solid:
        return paint.color;
    case ArtPaintKind::Linear:
    {
        const Vector2 a = paint.from * canvas, b = paint.to * canvas;
        const Vector2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // Projection onto the line: 0 at from, 1 at to, clamped later by Mix. Coinciding ends give
        // color everywhere.
        const float t = len2 > 0.0f ? glm::dot(pixel - a, ab) / len2 : 0.0f;
        return Mix(paint.color, paint.color2, t);
    }
    case ArtPaintKind::Radial:
    {
        const float r = paint.radius * shorter;
        const float t = r > 0.0f ? glm::length(pixel - paint.from * canvas) / r : 1.0f;
        return Mix(paint.color, paint.color2, t);
    }
    case ArtPaintKind::Stripes:
    {
        const float a = paint.angle * Math::Deg2Rad;
        const float bandPx = std::max(paint.width * shorter, 1e-3f);
        // Position across the bands, in whole pairs of bands.
        const float t = glm::dot(pixel, Vector2(std::cos(a), std::sin(a))) / (2.0f * bandPx);
        const float f = t - std::floor(t);
        const float edgePx = std::min({f, std::fabs(f - 0.5f), 1.0f - f}) * 2.0f * bandPx;
        // At an edge the two colours weigh the same; half a pixel in, the band's own colour is
        // pure. With 10 px bands and f = 0.01, edgePx is 0.2 and color weighs 0.7.
        const float inFirst = f < 0.5f ? 0.5f + std::min(edgePx, 0.5f) : 0.5f - std::min(edgePx, 0.5f);
        return Mix(paint.color2, paint.color, inFirst);
    }
    case ArtPaintKind::Dots:
    {
        const float s = std::max(paint.spacing * shorter, 1e-3f);
        const float row = std::floor(pixel.y / s);
        // Odd rows move by half a cell. Comparing with zero also catches negative rows, where fmod
        // yields -1.
        const float shift = std::fmod(row, 2.0f) != 0.0f ? s * 0.5f : 0.0f;
        const Vector2 c((std::floor((pixel.x - shift) / s) + 0.5f) * s + shift, (row + 0.5f) * s);
        const float d = glm::length(pixel - c) - paint.dotRadius * shorter;
        return Mix(paint.color2, paint.color, Math::Clamp01(0.5f - d));
    }
    }
    return paint.color;
}

} // namespace Engine
