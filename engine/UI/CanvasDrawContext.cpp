/*
 * Builds draw items that already carry the state inherited in a canvas walk, and intersects the
 * clip rects of nested masks.
 */
#include "engine/UI/CanvasDrawContext.h"

#include <algorithm>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"

namespace Engine::UI
{

DrawItem CanvasDrawContext::MakeItem(DrawKind kind, const Component& element, const Color& color) const
{
    DrawItem d;
    d.kind = kind;
    d.space = space;
    d.layer = layer;
    d.order = order;
    d.objectLayer = element.gameObject().Layer();
    d.model = element.transform().LocalToWorld();
    d.color = color;
    d.color.a *= alpha;
    d.clip = clip;
    d.clipRect = clipRect;
    return d;
}

// (0, 0, 100, 100) and (60, 20, 100, 50) share x from 60 to 100 and y from 20 to 70, giving (60,
// 20, 40, 50).
Rect IntersectRects(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 < x0 || y1 < y0)
        return Rect{a.x, a.y, 0.0f, 0.0f};
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

} // namespace Engine::UI
