/*
 * Builds sprites and derives their world size and texture coordinates from the pixel rectangle on
 * each call, so changes to the public fields show up at once.
 */
#include "engine/Render/Sprite.h"

namespace Engine
{

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture> texture, float pixelsPerUnit)
{
    RectInt r;
    // The size is read here, before the texture pointer is moved into the other overload.
    if (texture)
        r = RectInt{0, 0, texture->Width(), texture->Height()};
    return Create(std::move(name), std::move(texture), r, Vector2(0.5f), pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture> texture, RectInt rect, Vector2 pivot,
                                       float pixelsPerUnit)
{
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    s->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return s;
}

Vector2 Sprite::Size() const
{
    // Checked again because the field is public and can be set to zero after Create.
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return Vector2(static_cast<float>(rect.width), static_cast<float>(rect.height)) / ppu;
}

Vector4 Sprite::UvRect() const
{
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0)
        return Vector4(0.0f);
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    // A rect at x 64, 32 wide, in a 128-pixel texture gives u from 0.5 to 0.75.
    return Vector4(static_cast<float>(rect.x) / w, static_cast<float>(rect.y) / h,
                   static_cast<float>(rect.x + rect.width) / w, static_cast<float>(rect.y + rect.height) / h);
}

} // namespace Engine
