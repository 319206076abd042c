#pragma once
// A coverage mask (0-1 per pixel) over a rectangle of canvas pixels, which may reach past the
// canvas. Shapes become masks through their distance in pixels (anti-aliased: a pixel centre on
// the edge is half covered); shadows blur and shift them.

#include <functional>
#include <vector>

#include "engine/Core/Math.h"
#include "engine/Render/Rect.h"

namespace Engine
{

class ArtMask
{
  public:
    ArtMask() = default;
    explicit ArtMask(RectInt area);
    // distancePx(pixel centre in canvas pixels) < 0 inside.
    static ArtMask FromDistance(RectInt area, const std::function<float(Vector2)>& distancePx);
    static float Coverage(float distancePx) { return Math::Clamp01(0.5f - distancePx); }

    const RectInt& Area() const { return area_; }
    // Canvas coordinates; 0 outside the area.
    float At(int x, int y) const;
    void Set(int x, int y, float coverage);
    // Softens the edges: three box passes (close to a Gaussian) spreading about `radiusPx`; the
    // area grows so nothing is clipped.
    void Blur(float radiusPx);
    void Shift(int dx, int dy)
    {
        area_.x += dx;
        area_.y += dy;
    }

  private:
    RectInt area_;
    std::vector<float> values_;
};

} // namespace Engine
