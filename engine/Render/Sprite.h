#pragma once
// A sprite: a rectangle of a texture with a pivot and a scale (pixels per world unit). Sprites are
// registered at asset addresses (Assets::RegisterValue<Sprite>) and shared by std::shared_ptr.
// Conventions: rect in texture pixels with origin top-left (as the image rows run); pivot normalised
// within the rect with (0, 0) bottom-left and (1, 1) top-right; border (9-slice) in pixels as left,
// bottom, right, top.

#include <memory>
#include <string>

#include "engine/Render/Rect.h"
#include "engine/Render/Texture.h"

namespace Engine
{

class Sprite
{
public:
    std::string name;
    std::shared_ptr<Texture> texture;
    RectInt rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    Vector4 border{0.0f};

    // The whole texture (or the rect given) with a centred pivot.
    static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture> texture,
                                          float pixelsPerUnit = 100.0f);
    static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture> texture, RectInt rect,
                                          Vector2 pivot = Vector2(0.5f), float pixelsPerUnit = 100.0f);

    // Size in world units: rect size / pixels per unit.
    Vector2 Size() const;
    // Texture coordinates of the rect: (u0, v0) of its top-left corner, (u1, v1) of its bottom-right,
    // v running down the image. All zero without a texture of known size.
    Vector4 UvRect() const;
};

} // namespace Engine
