#include "engine/Render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace Engine
{

namespace
{
// One piece of a tiled or sliced sprite: a local rectangle showing a part of the sprite.
struct Piece
{
    Vector2 min;
    Vector2 size;
    Vector4 uv;
};

void Tile(const Vector2& area, const Vector2& tile, std::vector<Piece>& out)
{
    if (tile.x <= Math::Epsilon || tile.y <= Math::Epsilon)
        return;
    // Tiles start at the area's bottom-left corner; the last row and column are cut short.
    constexpr int MaxTiles = 4096;
    const int nx = std::min(MaxTiles, static_cast<int>(std::ceil(area.x / tile.x - 1e-4f)));
    const int ny = std::min(MaxTiles, static_cast<int>(std::ceil(area.y / tile.y - 1e-4f)));
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
        {
            const Vector2 min(static_cast<float>(i) * tile.x, static_cast<float>(j) * tile.y);
            const Vector2 size(std::min(tile.x, area.x - min.x), std::min(tile.y, area.y - min.y));
            const float fu = size.x / tile.x;
            const float fv = size.y / tile.y;
            // v runs down the image: a piece cut at its top shows the lower part of the sprite.
            out.push_back(Piece{min, size, Vector4(0.0f, 1.0f - fv, fu, 1.0f)});
        }
}

void Slice(const Vector2& area, const Sprite& s, std::vector<Piece>& out)
{
    const float ppu = s.pixelsPerUnit > 0.0f ? s.pixelsPerUnit : 100.0f;
    const Vector2 px(static_cast<float>(s.rect.width), static_cast<float>(s.rect.height));
    if (px.x <= 0.0f || px.y <= 0.0f)
        return;
    // Borders in world units; shrunk together when the area is smaller than both borders.
    float l = s.border.x / ppu, b = s.border.y / ppu, r = s.border.z / ppu, t = s.border.w / ppu;
    const float kx = (l + r) > area.x && (l + r) > 0.0f ? area.x / (l + r) : 1.0f;
    const float ky = (b + t) > area.y && (b + t) > 0.0f ? area.y / (b + t) : 1.0f;
    l *= kx;
    r *= kx;
    b *= ky;
    t *= ky;
    const float xs[4] = {0.0f, l, area.x - r, area.x};
    const float ys[4] = {0.0f, b, area.y - t, area.y};
    const float us[4] = {0.0f, s.border.x / px.x, 1.0f - s.border.z / px.x, 1.0f};
    // v down: the bottom border is at the end of the v range.
    const float vs[4] = {1.0f, 1.0f - s.border.y / px.y, s.border.w / px.y, 0.0f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
        {
            const Vector2 size(xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
            if (size.x <= Math::Epsilon || size.y <= Math::Epsilon)
                continue;
            out.push_back(Piece{Vector2(xs[i], ys[j]), size, Vector4(us[i], vs[j + 1], us[i + 1], vs[j])});
        }
}
} // namespace

void SpriteRenderer::Submit(DrawList& list)
{
    if (!sprite_ || color_.a <= 0.0f)
        return;
    DrawItem base = MakeItem(DrawKind::Sprite);
    base.sprite = sprite_;
    base.color = color_;
    if (mode_ == SpriteDrawMode::Simple)
    {
        base.size = sprite_->Size();
        base.pivot = sprite_->pivot;
        base.flipX = flipX_;
        base.flipY = flipY_;
        list.Add(std::move(base));
        return;
    }
    std::vector<Piece> pieces;
    if (mode_ == SpriteDrawMode::Tiled)
        Tile(size_, sprite_->Size(), pieces);
    else
        Slice(size_, *sprite_, pieces);
    // The area is placed by the sprite's pivot; flips mirror the whole area about the object.
    const Matrix4 placed = glm::scale(base.model, Vector3(flipX_ ? -1.0f : 1.0f, flipY_ ? -1.0f : 1.0f, 1.0f)) *
                           glm::translate(Matrix4(1.0f), Vector3(-sprite_->pivot * size_, 0.0f));
    for (const Piece& p : pieces)
    {
        DrawItem d = base;
        d.model = glm::translate(placed, Vector3(p.min, 0.0f));
        d.size = p.size;
        d.pivot = Vector2(0.0f);
        d.uv = p.uv;
        list.Add(std::move(d));
    }
}

} // namespace Engine
