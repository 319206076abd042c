#pragma once
// The procedural painter's working surface: premultiplied float RGBA, so layers composite
// source-over without rounding on the way; turned into an 8-bit Image once at the end.

#include <functional>
#include <vector>

#include "engine/Art/ArtMask.h"
#include "engine/Render/Color.h"
#include "engine/Render/Image.h"

namespace Engine
{

class ArtCanvas
{
  public:
    ArtCanvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Source-over of a straight (not premultiplied) colour whose alpha is further scaled by
    // coverage; outside the canvas does nothing.
    void Blend(int x, int y, const Color& colour, float coverage);
    // Every pixel of the mask's area, coloured by colourAt(x, y), scaled by opacity.
    void Composite(const ArtMask& mask, const std::function<Color(int, int)>& colourAt, float opacity = 1.0f);
    // Straight colour of a pixel (transparent outside).
    Color At(int x, int y) const;
    Image ToImage() const;

  private:
    int width_;
    int height_;
    std::vector<glm::vec4> premultiplied_;
};

} // namespace Engine
