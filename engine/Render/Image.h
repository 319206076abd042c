#pragma once
// CPU pixels: an RGBA8 image, rows from top to bottom. Procedural art paints into one and hands it
// to the TextureStore; the back end uploads it. Reads outside the image answer transparent black,
// writes outside it are ignored, so painting code may overrun edges freely.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/Render/Color.h"

namespace Engine
{

class Image
{
public:
    Image() = default;
    Image(int width, int height, Color32 fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    // Source-over blend of a colour (its alpha as coverage) onto the pixel.
    void BlendPixel(int x, int y, const Color& c);
    void Fill(Color32 c);

    // Row-major pixels, width * height entries; byte order r, g, b, a.
    const std::vector<Color32>& Pixels() const { return pixels_; }
    std::vector<Color32>& MutablePixels() { return pixels_; }
    const std::uint8_t* Bytes() const { return reinterpret_cast<const std::uint8_t*>(pixels_.data()); }
    int PitchBytes() const { return width_ * 4; }

    // PNG through SDL_image. Failures are logged; Save answers false, Load an empty image.
    bool SavePng(const std::filesystem::path& file) const;
    static Image LoadPng(const std::filesystem::path& file);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
};

} // namespace Engine
