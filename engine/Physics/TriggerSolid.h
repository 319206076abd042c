#pragma once
// A trigger shape as the exact overlap tests see it: a box carries its rotation as cosine and sine,
// computed once per shape change rather than once per test.
// Contract: Overlaps() is strict (touching shapes are apart) and symmetric in its arguments, also
// under rounding, so the answer never depends on which collider was looked at first. BoundsOf() and
// BoundingRadius() are widened so that a broad phase built on them never separates two shapes that
// Overlaps() calls overlapping.

#include <algorithm>
#include <cmath>

#include "engine/Physics/TriggerWorld.h"

namespace Engine
{

struct TriggerSolid
{
    struct Bounds
    {
        float minX, minY, maxX, maxY;
    };

    float x = 0.0f, y = 0.0f, r = 0.0f;
    float hx = 0.0f, hy = 0.0f, c = 1.0f, s = 0.0f;
    bool box = false;

    // Sizes are taken as magnitudes.
    static TriggerSolid Of(const TriggerShape& shape)
    {
        TriggerSolid p;
        p.x = shape.center.x;
        p.y = shape.center.y;
        p.r = std::fabs(shape.radius);
        p.box = shape.kind == TriggerShape::Kind::Box;
        if (p.box)
        {
            p.hx = std::fabs(shape.halfExtents.x);
            p.hy = std::fabs(shape.halfExtents.y);
            p.c = std::cos(shape.angle);
            p.s = std::sin(shape.angle);
        }
        return p;
    }

    static bool Overlaps(const TriggerSolid& a, const TriggerSolid& b);

    static bool CirclesOverlap(float ax, float ay, float ar, float bx, float by, float br)
    {
        const float dx = bx - ax;
        const float dy = by - ay;
        const float rr = ar + br;
        return dx * dx + dy * dy < rr * rr;
    }

    // Widened by some eight float ulps of the coordinates, so that the grid never separates two
    // shapes the exact test (with its own rounding) would call overlapping.
    Bounds BoundsOf() const
    {
        float ex = r;
        float ey = r;
        if (box)
        {
            ex = std::fabs(c) * hx + std::fabs(s) * hy;
            ey = std::fabs(s) * hx + std::fabs(c) * hy;
        }
        const float margin = 1e-6f * (std::max(ex, ey) + std::fabs(x) + std::fabs(y)) + 1e-30f;
        ex += margin;
        ey += margin;
        return {x - ex, y - ey, x + ex, y + ey};
    }

    // A box's bounding circle, widened like the bounds so that a circle test on it never rejects a
    // pair the exact test accepts.
    float BoundingRadius() const
    {
        const float radius = std::sqrt(hx * hx + hy * hy);
        return radius + 1e-6f * (radius + std::fabs(x) + std::fabs(y)) + 1e-30f;
    }
};

} // namespace Engine
