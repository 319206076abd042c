/*
 * Builds draw items for the sprite, shape and text kinds. Each builder starts from At, which sets
 * kind, space, colour and a translation, then fills in the fields its kind needs; the others keep
 * the struct's defaults, including layer, order and clipping.
 */
#include "engine/Render/DrawItem.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine
{

namespace
{
DrawItem At(DrawKind kind, Vector2 position, Color color, DrawSpace space)
{
    DrawItem d;
    d.kind = kind;
    d.space = space;
    d.color = color;
    d.model = glm::translate(Matrix4(1.0f), Vector3(position, 0.0f));
    return d;
}
} // namespace

DrawItem DrawItem::MakeSprite(std::shared_ptr<Sprite> sprite, Vector2 position, Color tint, DrawSpace space)
{
    DrawItem d = At(DrawKind::Sprite, position, tint, space);
    // A null sprite still yields an item, with the default unit size and centred pivot.
    if (sprite)
    {
        // On screen the size is the sprite's rect in pixels, so a 64x32 rect covers 64x32 screen
        // pixels.
        d.size = space == DrawSpace::World ? sprite->Size()
                                           : Vector2(static_cast<float>(sprite->rect.width),
                                                     static_cast<float>(sprite->rect.height));
        d.pivot = sprite->pivot;
    }
    // Moved last, since the parameter is null afterwards and the lines above read it.
    d.sprite = std::move(sprite);
    return d;
}

DrawItem DrawItem::MakeCircle(Vector2 centre, float radius, Color color, DrawSpace space)
{
    DrawItem d = At(DrawKind::Circle, centre, color, space);
    d.radius = radius;
    return d;
}

DrawItem DrawItem::MakeRing(Vector2 centre, float radius, float thickness, Color color, DrawSpace space)
{
    DrawItem d = At(DrawKind::Ring, centre, color, space);
    d.radius = radius;
    d.thickness = thickness;
    return d;
}

DrawItem DrawItem::MakeRoundedRect(Rect rect, float cornerRadius, Color color, DrawSpace space)
{
    DrawItem d = At(DrawKind::RoundedRect, rect.Min(), color, space);
    d.size = rect.Size();
    // The model sits at the rect's minimum corner, so the pivot must be zero; the default 0.5
    // would centre the rectangle on that corner.
    d.pivot = Vector2(0.0f);
    d.radius = cornerRadius;
    return d;
}

DrawItem DrawItem::MakeLine(Vector2 a, Vector2 b, float thickness, Color color, DrawSpace space)
{
    // The end points already hold the position, so the model stays at the origin; translating it
    // as well would offset the line twice.
    DrawItem d = At(DrawKind::Line, Vector2(0.0f), color, space);
    d.a = a;
    d.b = b;
    d.thickness = thickness;
    return d;
}

DrawItem DrawItem::MakeText(std::string text, Vector2 position, const TextStyle& style, Color color, DrawSpace space)
{
    DrawItem d = At(DrawKind::Text, position, color, space);
    d.text = std::move(text);
    d.textStyle = style;
    return d;
}

} // namespace Engine
