/*
 * Turns the component's settings into one draw item; every field is copied whatever the shape, and
 * the kind decides which ones count.
 */
#include "engine/Render/ShapeRenderer.h"

namespace Engine
{

void ShapeRenderer::Submit(DrawList& list)
{
    if (color_.a <= 0.0f)
        return;
    DrawKind kind = DrawKind::Circle;
    switch (shape_)
    {
    case ShapeKind::Circle: kind = DrawKind::Circle; break;
    case ShapeKind::Ring: kind = DrawKind::Ring; break;
    case ShapeKind::RoundedRect: kind = DrawKind::RoundedRect; break;
    case ShapeKind::Line: kind = DrawKind::Line; break;
    }
    DrawItem d = MakeItem(kind);
    d.color = color_;
    d.radius = radius_;
    d.thickness = thickness_;
    d.softness = softness_;
    d.size = size_;
    // Centred, so a rounded rectangle extends half its size to each side of the object.
    d.pivot = Vector2(0.5f);
    d.a = a_;
    d.b = b_;
    list.Add(std::move(d));
}

} // namespace Engine
