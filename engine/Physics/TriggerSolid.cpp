#include "engine/Physics/TriggerSolid.h"

namespace Engine
{
namespace
{

// Overlap when the centre lies strictly inside the box, or the distance from the centre to the
// box is strictly below the radius.
bool CircleBox(float px, float py, float r, const TriggerSolid& b)
{
    const float dx = px - b.x;
    const float dy = py - b.y;
    const float ax = std::fabs(b.c * dx + b.s * dy);
    const float ay = std::fabs(-b.s * dx + b.c * dy);
    if (ax < b.hx && ay < b.hy)
        return true;
    const float ex = std::max(ax - b.hx, 0.0f);
    const float ey = std::max(ay - b.hy, 0.0f);
    return ex * ex + ey * ey < r * r;
}

// Separating axes of two oriented boxes, seen from a's frame. Touching projections separate.
bool BoxBoxFrom(const TriggerSolid& a, const TriggerSolid& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float r00 = std::fabs(a.c * b.c + a.s * b.s);
    const float r01 = std::fabs(-a.c * b.s + a.s * b.c);
    const float r10 = std::fabs(-a.s * b.c + a.c * b.s);
    const float r11 = std::fabs(a.s * b.s + a.c * b.c);
    if (!(std::fabs(a.c * dx + a.s * dy) < a.hx + b.hx * r00 + b.hy * r01))
        return false;
    if (!(std::fabs(-a.s * dx + a.c * dy) < a.hy + b.hx * r10 + b.hy * r11))
        return false;
    if (!(std::fabs(b.c * dx + b.s * dy) < b.hx + a.hx * r00 + a.hy * r10))
        return false;
    if (!(std::fabs(-b.s * dx + b.c * dy) < b.hy + a.hx * r01 + a.hy * r11))
        return false;
    return true;
}

} // namespace

bool TriggerSolid::Overlaps(const TriggerSolid& a, const TriggerSolid& b)
{
    if (!a.box && !b.box)
        return CirclesOverlap(a.x, a.y, a.r, b.x, b.y, b.r);
    if (!a.box)
        return CircleBox(a.x, a.y, a.r, b);
    if (!b.box)
        return CircleBox(b.x, b.y, b.r, a);
    return BoxBoxFrom(a, b) && BoxBoxFrom(b, a);
}

} // namespace Engine
