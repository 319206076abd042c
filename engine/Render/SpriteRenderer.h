#pragma once
// Draws a sprite at its object: tinted by a colour, mirrored by flipX / flipY. Simple mode draws
// the sprite at its own size; Tiled repeats it over `size` (world units); Sliced stretches its
// centre over `size` keeping the 9-slice borders at their own scale.

#include <memory>

#include "engine/Render/Renderer.h"

namespace Engine
{

enum class SpriteDrawMode : std::uint8_t
{
    Simple,
    Tiled,
    Sliced
};

class SpriteRenderer : public Renderer
{
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }
    SpriteDrawMode DrawMode() const { return mode_; }
    void SetDrawMode(SpriteDrawMode m) { mode_ = m; }
    const Vector2& Size() const { return size_; }
    void SetSize(const Vector2& s) { size_ = s; }

    void Submit(DrawList& list) override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_{1.0f};
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode mode_ = SpriteDrawMode::Simple;
    Vector2 size_{1.0f};
};

} // namespace Engine
