/*
 * Turns the image into canvas draw items, with the geometry chosen by type and fill method.
 * Populate takes the area from DrawRect and emits one quad, up to nine for a sliced sprite, or a
 * triangle fan for a radial fill. Local y runs up while texture v runs down, so each path flips v.
 * Quads give their uv as fractions of the sprite; the fan maps its vertices through the sprite's
 * UvRect itself.
 */
#include "engine/UI/Image.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/UI/CanvasDrawContext.h"
#include "engine/UI/RectTransform.h"

namespace Engine::UI
{

void Image::SetNativeSize()
{
    if (!sprite_)
        return;
    RectTransform& rt = GetRectTransform();
    rt.SetSizeWithCurrentAnchors(0, static_cast<float>(sprite_->rect.width));
    rt.SetSizeWithCurrentAnchors(1, static_cast<float>(sprite_->rect.height));
}

Rect Image::DrawRect() const
{
    const RectTransform& rt = GetRectTransform();
    Rect r = rt.GetRect();
    // The aspect arithmetic below divides by these sizes, so an empty rect or sprite returns the
    // full rect unchanged.
    if (!preserveAspect_ || !sprite_ || sprite_->rect.width <= 0 || sprite_->rect.height <= 0 || r.width <= 0.0f ||
        r.height <= 0.0f)
        return r;
    const float aspect = static_cast<float>(sprite_->rect.width) / static_cast<float>(sprite_->rect.height);
    const Vector2 pivot = rt.Pivot();
    // The rect is relatively wider than the sprite, so the width shrinks and the pivot shares out
    // the slack. A square sprite in a 200 x 100 rect becomes 100 wide; pivot 0.5 moves it right by
    // 50, pivot 0 keeps it at the left edge.
    if (r.width / r.height > aspect)
    {
        const float w = r.height * aspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    else
    {
        const float h = r.width / aspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

void Image::AddQuad(const CanvasDrawContext& context, const Color& color, const Rect& r, const Vector4& uv)
{
    // Callers rely on this to drop empty pieces, such as the slices of a border that is zero on
    // one side.
    if (r.width <= 0.0f || r.height <= 0.0f)
        return;
    DrawItem item = context.MakeItem(sprite_ ? DrawKind::Sprite : DrawKind::RoundedRect, GetRectTransform(), color);
    // The model is moved to the rect's lower-left corner and the pivot zeroed, so the quad extends
    // from that corner by its size.
    item.model = glm::translate(item.model, Vector3(r.x, r.y, 0.0f));
    item.size = r.Size();
    item.pivot = Vector2(0.0f);
    if (sprite_)
    {
        item.sprite = sprite_;
        item.uv = uv;
    }
    else
        item.radius = 0.0f;
    context.Add(std::move(item));
}

void Image::Populate(const CanvasDrawContext& context, const Color& color)
{
    const Rect r = DrawRect();
    if (type_ == ImageType::Sliced)
    {
        PopulateSliced(context, color, r);
        return;
    }
    if (type_ != ImageType::Filled)
    {
        AddQuad(context, color, r, Vector4(0.0f, 0.0f, 1.0f, 1.0f));
        return;
    }
    const float f = fillAmount_;
    if (f <= 0.0f)
        return;
    switch (fillMethod_)
    {
    case FillMethod::Horizontal:
        // Rect and uv are cut by the same fraction, so the picture is uncovered, not squeezed: a
        // fill of 0.25 from the right on a width of 200 draws the last 50 units with u from 0.75
        // to 1. Any origin other than Right fills from the left.
        if (fillOrigin_ == FillOrigin::Right)
            AddQuad(context, color, Rect{r.x + r.width * (1.0f - f), r.y, r.width * f, r.height},
                    Vector4(1.0f - f, 0.0f, 1.0f, 1.0f));
        else
            AddQuad(context, color, Rect{r.x, r.y, r.width * f, r.height}, Vector4(0.0f, 0.0f, f, 1.0f));
        break;
    // Any origin other than Top fills from the bottom, including the default Left.
    case FillMethod::Vertical:
        // Texture v runs down the image: the bottom part of the picture is the end of the v range.
        if (fillOrigin_ == FillOrigin::Top)
            AddQuad(context, color, Rect{r.x, r.y + r.height * (1.0f - f), r.width, r.height * f},
                    Vector4(0.0f, 0.0f, 1.0f, f));
        else
            AddQuad(context, color, Rect{r.x, r.y, r.width, r.height * f}, Vector4(0.0f, 1.0f - f, 1.0f, 1.0f));
        break;
    case FillMethod::Radial360:
        PopulateRadial(context, color, r);
        break;
    }
}

// Builds a fan around the centre whose rim follows the rect's edge. Clockwise from the bottom at
// 0.25 on a square, the sweep is 90 degrees and only the lower-left corner, at offset 45, falls
// inside it: the rim offsets are 0, 45 and 90, making two triangles.
void Image::PopulateRadial(const CanvasDrawContext& context, const Color& color, const Rect& r)
{
    const float hw = r.width * 0.5f;
    const float hh = r.height * 0.5f;
    if (hw <= 0.0f || hh <= 0.0f)
        return;
    const Vector2 c = r.Center();
    float start = -90.0f;
    switch (fillOrigin_)
    {
    case FillOrigin::Bottom: start = -90.0f; break;
    case FillOrigin::Right: start = 0.0f; break;
    case FillOrigin::Top: start = 90.0f; break;
    case FillOrigin::Left: start = 180.0f; break;
    }
    // Angles grow counter-clockwise from the right, so a clockwise fill runs through them
    // backwards.
    const float dir = fillClockwise_ ? -1.0f : 1.0f;
    const float sweep = 360.0f * fillAmount_;

    // Boundary points: where the start and end rays leave the rect, and the corners between.
    auto wrap360 = [](float a) {
        // fmod keeps the sign of its argument, so negative angles are lifted into the range from 0
        // to 360.
        a = std::fmod(a, 360.0f);
        return a < 0.0f ? a + 360.0f : a;
    };
    std::vector<float> offsets{0.0f};
    const float corners[4] = {std::atan2(hh, hw) * Math::Rad2Deg, std::atan2(hh, -hw) * Math::Rad2Deg,
                              std::atan2(-hh, -hw) * Math::Rad2Deg, std::atan2(-hh, hw) * Math::Rad2Deg};
    for (float corner : corners)
    {
        const float off = wrap360((corner - start) * dir);
        // Corners lying exactly on the start or end ray are left out, since those rays add that
        // point themselves.
        if (off > 0.0f && off < sweep)
            offsets.push_back(off);
    }
    // The corners were tested in a fixed order, but the fan joins neighbouring points, so they
    // must follow the sweep. The end is appended afterwards because it exceeds every offset kept.
    std::sort(offsets.begin(), offsets.end());
    offsets.push_back(sweep);

    Vector4 uvRect(0.0f, 0.0f, 1.0f, 1.0f);
    if (sprite_)
        uvRect = sprite_->UvRect();
    // Rim points come from a ray cast, so they can land a rounding error outside the rect;
    // clamping keeps both the point and its texture coordinate on the sprite.
    auto vertexAt = [&](Vector2 p) {
        p.x = std::clamp(p.x, r.x, r.x + r.width);
        p.y = std::clamp(p.y, r.y, r.y + r.height);
        // uvRect holds two opposite corners, not a corner and a size, hence the differences.
        const float u = uvRect.x + (p.x - r.x) / r.width * (uvRect.z - uvRect.x);
        const float v = uvRect.y + (r.y + r.height - p.y) / r.height * (uvRect.w - uvRect.y);
        return Vertex2D{p, Colors::White, Vector2(u, v)};
    };

    DrawItem item = context.MakeItem(DrawKind::Geometry, GetRectTransform(), color);
    item.texture = sprite_ ? sprite_->texture : nullptr;
    item.vertices.push_back(vertexAt(c));
    for (float off : offsets)
    {
        const float a = (start + dir * off) * Math::Deg2Rad;
        const Vector2 d(std::cos(a), std::sin(a));
        // The ray leaves through whichever side it reaches first, so the smaller distance wins. A
        // ray nearly parallel to a pair of sides gets infinity for them; sine and cosine are never
        // both near zero, so the minimum stays finite.
        const float tx = std::fabs(d.x) > Math::Epsilon ? hw / std::fabs(d.x) : INFINITY;
        const float ty = std::fabs(d.y) > Math::Epsilon ? hh / std::fabs(d.y) : INFINITY;
        item.vertices.push_back(vertexAt(c + d * std::min(tx, ty)));
    }
    // Vertex 0 is the centre. The winding of the triangles follows the sweep direction, so it
    // reverses with fillClockwise_.
    for (std::uint32_t i = 1; i + 1 < item.vertices.size(); ++i)
        item.indices.insert(item.indices.end(), {0u, i, i + 1});
    context.Add(std::move(item));
}

void Image::PopulateSliced(const CanvasDrawContext& context, const Color& color, const Rect& r)
{
    const Vector4 border = sprite_ ? sprite_->border : Vector4(0.0f);
    const float sw = sprite_ ? static_cast<float>(sprite_->rect.width) : 0.0f;
    const float sh = sprite_ ? static_cast<float>(sprite_->rect.height) : 0.0f;
    // Without borders there is nothing to slice, so one stretched quad does; the size checks also
    // protect the divisions by sw and sh below.
    if (!sprite_ || sw <= 0.0f || sh <= 0.0f || border == Vector4(0.0f))
    {
        AddQuad(context, color, r, Vector4(0.0f, 0.0f, 1.0f, 1.0f));
        return;
    }
    // Borders keep their size in canvas units, shrinking together when the rect is too small.
    float left = border.x, bottom = border.y, right = border.z, top = border.w;
    // Each axis shrinks on its own. Borders of 20 and 20 in a width of 30 give kx = 0.75, so both
    // become 15 and the middle column is empty.
    const float kx = left + right > r.width && left + right > 0.0f ? r.width / (left + right) : 1.0f;
    const float ky = bottom + top > r.height && bottom + top > 0.0f ? r.height / (bottom + top) : 1.0f;
    const float xs[4] = {r.x, r.x + left * kx, r.x + r.width - right * kx, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom * ky, r.y + r.height - top * ky, r.y + r.height};
    // The uv cuts use the unshrunk borders, so a squeezed border still shows all of its artwork. A
    // sprite 100 wide with borders of 20 and 30 is cut at 0.2 and 0.7.
    const float us[4] = {0.0f, left / sw, 1.0f - right / sw, 1.0f};
    const float vs[4] = {1.0f, 1.0f - bottom / sh, top / sh, 0.0f}; // bottom to top, v running down
    // Rows go upwards while vs falls, so vs[j + 1] is the smaller v and comes first in the uv, as
    // in the other quads.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            AddQuad(context, color, Rect{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                    Vector4(us[i], vs[j + 1], us[i + 1], vs[j]));
}

} // namespace Engine::UI
