/*
 * Computes how far a point lies from the edge of a shape, and builds icons by combining such
 * distances. The basic shapes are plain functions of a point. An icon is a list of closures over
 * them, each tagged with the role that picks its colour. Parts come bottom first, so later ones
 * cover earlier ones. The closures own or share their data by value and stay valid after the call
 * that made them. Distances must stay in the units of the point passed in, so code that scales the
 * point scales the result back.
 */
#include "engine/Art/ArtShapes.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Engine
{

namespace
{
float Dot2(Vector2 v)
{
    return glm::dot(v, v);
}

// With negative meaning inside, the smaller distance is inside if either shape is. These three
// operators keep the edge exact, but elsewhere the result can be a bound and not the true
// distance.
float Union(float a, float b)
{
    return std::min(a, b);
}
// Negating b swaps its inside and outside, so this is the overlap of a with everything outside b.
float Subtract(float a, float b)
{
    return std::max(a, -b);
}
float Intersect(float a, float b)
{
    return std::max(a, b);
}

// A polygon part whose points live in a shared vector (parts are copied around as functions).
std::function<float(Vector2)> PolygonPart(std::vector<Vector2> pts, float grow = 0.0f)
{
    auto shared = std::make_shared<const std::vector<Vector2>>(std::move(pts));
    // Subtracting grow moves the edge outwards by that much and rounds the convex corners.
    return [shared, grow](Vector2 p) { return ArtShapes::Polygon(p, *shared) - grow; };
}

// Scales the outline about the origin and shifts it down slightly as it shrinks: 0.0056 at scale
// 0.72, nothing at scale 1.
std::vector<Vector2> ShieldPoints(float scale)
{
    std::vector<Vector2> pts = {{-0.8f, -0.85f}, {0.0f, -0.95f}, {0.8f, -0.85f}, {0.8f, -0.1f},
                                {0.72f, 0.3f},   {0.5f, 0.62f},  {0.25f, 0.85f}, {0.0f, 1.0f},
                                {-0.25f, 0.85f}, {-0.5f, 0.62f}, {-0.72f, 0.3f}, {-0.8f, -0.1f}};
    for (Vector2& p : pts)
        p = p * scale + Vector2(0.0f, 0.02f * (1.0f - scale));
    return pts;
}
} // namespace

float ArtShapes::Circle(Vector2 p, float radius)
{
    return glm::length(p) - radius;
}

float ArtShapes::RoundedBox(Vector2 p, Vector2 half, float corner)
{
    // A corner cannot exceed the shorter half-extent; at that limit the box becomes a capsule, or
    // a circle if square. The half-extents must not be negative, since std::clamp needs its bounds
    // in order.
    corner = std::clamp(corner, 0.0f, std::min(half.x, half.y));
    const Vector2 q = glm::abs(p) - half + Vector2(corner);
    // The first term measures points beyond the inner box, the second those within it. For p =
    // (0.5, 0), half = (0.9, 0.3) and corner 0.1, q is (-0.3, -0.2), giving 0 - 0.2 - 0.1 = -0.3,
    // the depth below the nearest long side.
    return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

float ArtShapes::Segment(Vector2 p, Vector2 a, Vector2 b)
{
    const Vector2 pa = p - a, ba = b - a;
    const float len2 = Dot2(ba);
    // The nearest position along the segment, from 0 at a to 1 at b. When both ends coincide it
    // stays 0, which avoids a division by zero and gives the distance to that point.
    const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h);
}

float ArtShapes::Polygon(Vector2 p, std::span<const Vector2> v)
{
    // Fewer than three points enclose nothing, so every point counts as far outside.
    if (v.size() < 3)
        return 1e9f;
    // The minimum is kept squared through the loop, so one square root at the end is enough.
    float d = Dot2(p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i)
    {
        const Vector2 e = v[j] - v[i];
        const Vector2 w = p - v[i];
        const float len2 = Dot2(e);
        const Vector2 b = w - e * (len2 > 0.0f ? std::clamp(glm::dot(w, e) / len2, 0.0f, 1.0f) : 0.0f);
        d = std::min(d, Dot2(b));
        // Crossing count for the sign (even-odd), robust to either winding.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // Flips the sign for each edge crossed by a ray going right from p. With p = (0, 0), the
        // edge from (1, -1) to (1, 1) flips it and the one from (-1, -1) to (-1, 1) does not.
        // Using >= at one end and < at the other counts a shared corner once.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            s = -s;
    }
    return s * std::sqrt(d);
}

float ArtShapes::Heart(Vector2 frame)
{
    // The classic exact heart lives in a y-up frame, tip at the origin and about 1.05 tall; fit it
    // into [-1, 1] with y down.
    constexpr float Scale = 0.6f;
    // Folding x by its absolute value means just the right half needs solving. The tip ends up at
    // frame y of about 0.83, which maps to 0 here.
    Vector2 p(std::fabs(frame.x) * Scale, -frame.y * Scale + 0.5f);
    float d;
    // Above this diagonal the nearest edge is the round lobe, a circle about (0.25, 0.75). Below
    // it, the nearest is either the notch at (0, 1) or the straight side along x = y, and the side
    // of that line gives the sign.
    if (p.y + p.x > 1.0f)
        d = std::sqrt(Dot2(p - Vector2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
    else
        d = std::sqrt(std::min(Dot2(p - Vector2(0.0f, 1.0f)),
                               Dot2(p - Vector2(0.5f * std::max(p.x + p.y, 0.0f))))) *
            (p.x - p.y >= 0.0f ? 1.0f : -1.0f);
    // Undoes the scaling, so the distance is in frame units again.
    return d / Scale;
}

std::vector<Vector2> ArtShapes::RegularPolygonPoints(int sides)
{
    sides = std::max(3, sides);
    std::vector<Vector2> pts;
    pts.reserve(static_cast<std::size_t>(sides));
    for (int i = 0; i < sides; ++i)
    {
        // Starting at minus a quarter turn puts the first corner on top, and growing angles run
        // clockwise because y points down. Four sides give (0, -1), (1, 0), (0, 1), (-1, 0).
        const float a =
            -Math::Pi / 2.0f + 2.0f * Math::Pi * static_cast<float>(i) / static_cast<float>(sides);
        pts.emplace_back(std::cos(a), std::sin(a));
    }
    return pts;
}

std::vector<Vector2> ArtShapes::StarPoints(int points, float innerRatio)
{
    points = std::max(2, points);
    std::vector<Vector2> pts;
    pts.reserve(static_cast<std::size_t>(points) * 2);
    for (int i = 0; i < points * 2; ++i)
    {
        // Tips and inner corners alternate at half the angle between tips: with 5 points, a tip at
        // -90 degrees, then an inner corner at -54.
        const float a = -Math::Pi / 2.0f + Math::Pi * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? 1.0f : innerRatio;
        pts.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return pts;
}

std::vector<ArtShapes::Part> ArtShapes::IconParts(ArtIcon icon)
{
    using R = Role;
    switch (icon)
    {
    case ArtIcon::Lightning:
        return {{R::Main, PolygonPart({{0.3f, -1.0f},
                                       {-0.6f, 0.12f},
                                       {-0.06f, 0.12f},
                                       {-0.32f, 1.0f},
                                       {0.6f, -0.18f},
                                       {0.06f, -0.18f}},
                                      0.02f)}};
    case ArtIcon::Magnet:
    {
        // A U opening upwards: the half ring below, two legs, pole tips on the legs.
        auto body = [](Vector2 p)
        {
            // A band from radius 0.4 to 0.8. The next line keeps its half below y = 0.1, and the
            // legs, also 0.4 to 0.8 from the middle, end at that y, so the pieces join flush.
            const float ring = std::fabs(Circle(p - Vector2(0.0f, 0.1f), 0.6f)) - 0.2f;
            const float lower = Intersect(ring, -(p.y - 0.1f));
            const float legs = Union(RoundedBox(p - Vector2(-0.6f, -0.35f), Vector2(0.2f, 0.45f), 0.0f),
                                     RoundedBox(p - Vector2(0.6f, -0.35f), Vector2(0.2f, 0.45f), 0.0f));
            return Union(lower, legs);
        };
        auto tips = [](Vector2 p)
        {
            return Union(RoundedBox(p - Vector2(-0.6f, -0.67f), Vector2(0.2f, 0.13f), 0.0f),
                         RoundedBox(p - Vector2(0.6f, -0.67f), Vector2(0.2f, 0.13f), 0.0f));
        };
        // The tips are cut out of the body, so the two colours meet at an edge and do not overlap.
        return {{R::Main, [body, tips](Vector2 p) { return Subtract(body(p), tips(p)); }}, {R::Accent, tips}};
    }
    case ArtIcon::Eye:
    {
        // The almond is where two large circles overlap.
        auto almond = [](Vector2 p) {
            return Intersect(Circle(p - Vector2(0.0f, 0.9f), 1.35f), Circle(p - Vector2(0.0f, -0.9f), 1.35f));
        };
        // The iris is clipped to the almond, whose half-height of 1.35 - 0.9 = 0.45 narrows
        // towards the sides. The pupil is small enough to need no clipping.
        return {{R::Main, almond},
                {R::Accent, [almond](Vector2 p) { return Intersect(Circle(p, 0.4f), almond(p)); }},
                {R::Accent2, [](Vector2 p) { return Circle(p, 0.18f); }}};
    }
    case ArtIcon::Shield:
    {
        // The rim is a band 0.05 to either side of this smaller outline, not a filled shape.
        auto inner = PolygonPart(ShieldPoints(0.72f));
        return {{R::Main, PolygonPart(ShieldPoints(1.0f), 0.03f)},
                {R::Accent, [inner](Vector2 p) { return std::fabs(inner(p)) - 0.05f; }}};
    }
    case ArtIcon::Snowflake:
        return {{R::Main, [](Vector2 p)
                 {
                     float d = 1e9f;
                     for (int i = 0; i < 6; ++i)
                     {
                         const float a = Math::Pi / 3.0f * static_cast<float>(i) - Math::Pi / 2.0f;
                         const Vector2 dir(std::cos(a), std::sin(a));
                         const Vector2 side(-dir.y, dir.x);
                         d = Union(d, Segment(p, Vector2(0.0f), dir * 0.92f) - 0.08f);
                         // Two twigs leave each arm just past its middle, at 45 degrees to either
                         // side, because dir and side are perpendicular and of equal length.
                         const Vector2 fork = dir * 0.52f;
                         d = Union(d, Segment(p, fork, fork + (dir + side) * 0.22f) - 0.06f);
                         d = Union(d, Segment(p, fork, fork + (dir - side) * 0.22f) - 0.06f);
                     }
                     return d;
                 }}};
    case ArtIcon::Star:
        return {{R::Main, PolygonPart(StarPoints(5, 0.45f), 0.04f)}};
    case ArtIcon::Plus:
        return {{R::Main, [](Vector2 p) {
                     return Union(RoundedBox(p, Vector2(0.9f, 0.3f), 0.1f),
                                  RoundedBox(p, Vector2(0.3f, 0.9f), 0.1f));
                 }}};
    case ArtIcon::Arrow:
        return {{R::Main, [](Vector2 p)
                 {
                     static const std::vector<Vector2> head = {{0.05f, -0.7f}, {0.95f, 0.0f}, {0.05f, 0.7f}};
                     // The shaft runs to x = 0.08, past the back of the head at 0.05, so no gap
                     // shows between them.
                     return Union(RoundedBox(p - Vector2(-0.42f, 0.0f), Vector2(0.5f, 0.22f), 0.06f),
                                  Polygon(p, head) - 0.03f);
                 }}};
    case ArtIcon::Heart:
        return {{R::Main, [](Vector2 p) { return Heart(p); }}};
    case ArtIcon::Coin:
    {
        // Used below at 0.42 of its size: the point is divided by 0.42 and the distance multiplied
        // by it, which keeps the edge as sharp as the rim's.
        auto star = PolygonPart(StarPoints(5, 0.45f));
        return {{R::Main, [](Vector2 p) { return Circle(p, 1.0f); }},
                {R::Accent, [star](Vector2 p)
                 { return Union(std::fabs(Circle(p, 0.8f)) - 0.06f, star(p / 0.42f) * 0.42f); }}};
    }
    }
    return {};
}

} // namespace Engine
