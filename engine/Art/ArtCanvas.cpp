/*
 * Layers accumulate in one row-major buffer of premultiplied colour that starts fully transparent.
 * Composite walks a mask and hands covered pixels to Blend, which does the source-over step; At
 * undoes the premultiplication, and ToImage reads through At. Blending depends on order, so
 * callers paint from back to front.
 */
#include "engine/Art/ArtCanvas.h"

#include <algorithm>

namespace Engine
{

ArtCanvas::ArtCanvas(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      premultiplied_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), glm::vec4(0.0f))
{
}

void ArtCanvas::Blend(int x, int y, const Color& colour, float coverage)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    const float a = Math::Clamp01(colour.a) * Math::Clamp01(coverage);
    if (a <= 0.0f)
        return;
    glm::vec4& d = premultiplied_[static_cast<std::size_t>(y) * width_ + x];
    // Half-transparent white over opaque black: src is 0.5 in all four channels and the black
    // keeps a weight of 0.5, giving RGB 0.5 with alpha 1.
    const glm::vec4 src(glm::clamp(glm::vec3(colour), glm::vec3(0.0f), glm::vec3(1.0f)) * a, a);
    d = src + d * (1.0f - a);
}

void ArtCanvas::Composite(const ArtMask& mask, const std::function<Color(int, int)>& colourAt, float opacity)
{
    const RectInt& r = mask.Area();
    // Clipping to the canvas first means colourAt never sees a pixel outside it.
    const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
    const int x1 = std::min(width_, r.x + r.width), y1 = std::min(height_, r.y + r.height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const float c = mask.At(x, y) * opacity;
            if (c > 0.0f)
                Blend(x, y, colourAt(x, y), c);
        }
}

Color ArtCanvas::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return Colors::Clear;
    const glm::vec4& p = premultiplied_[static_cast<std::size_t>(y) * width_ + x];
    // Without alpha there is no colour to recover, and the division below would be by zero.
    if (p.a <= 0.0f)
        return Colors::Clear;
    return Color(glm::vec3(p) / p.a, p.a);
}

Image ArtCanvas::ToImage() const
{
    Image img(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            img.SetPixel(x, y, Colors::ToColor32(At(x, y)));
    return img;
}

} // namespace Engine
