/*
 * Stores pixels in one tightly packed vector and exchanges them with PNG files through SDL
 * surfaces. Single-pixel access checks the bounds and then indexes y * width + x. Saving wraps the
 * vector in a surface without a copy, while loading converts whatever format the file has to RGBA
 * and copies it row by row.
 */
#include "engine/Render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/Core/Log.h"

namespace Engine
{

// Negative sizes become 0. The pixel count uses the clamped members, which works because they are
// declared, and so initialised, before pixels_.
Image::Image(int width, int height, Color32 fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill)
{
    // A 5 x 0 request ends as 0 x 0, so an empty image reports no size in either direction.
    if (width_ == 0 || height_ == 0)
        width_ = height_ = 0;
}

Color32 Image::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return {};
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Image::SetPixel(int x, int y, Color32 c)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

void Image::BlendPixel(int x, int y, const Color& c)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    Color32& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
    const Color dst = Colors::FromColor32(d);
    const float sa = Math::Clamp01(c.a);
    // Colours are stored unmultiplied, hence the division below. Half-opaque over half-opaque
    // gives 0.5 + 0.5 * 0.5 = 0.75, with the source weighing 0.5 / 0.75 = 2/3.
    const float outA = sa + dst.a * (1.0f - sa);
    // Two fully transparent colours would otherwise divide by zero.
    if (outA <= 0.0f)
    {
        d = {};
        return;
    }
    const Vector3 rgb = (Vector3(c) * sa + Vector3(dst) * dst.a * (1.0f - sa)) / outA;
    d = Colors::ToColor32(Color(rgb, outA));
}

void Image::Fill(Color32 c) { std::fill(pixels_.begin(), pixels_.end(), c); }

bool Image::SavePng(const std::filesystem::path& file) const
{
    if (Empty())
    {
        Log::Error(fmt::format("[Render] Cannot save an empty image to '{}'", file.string()));
        return false;
    }
    // The surface borrows the pixels, so freeing it leaves them alone; the cast is there because
    // SDL takes a non-const pointer.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(pixels_.data()), width_, height_, 32,
                                                        PitchBytes(), SDL_PIXELFORMAT_RGBA32);
    if (!s)
    {
        Log::Error(fmt::format("[Render] Cannot wrap the image for saving: {}", SDL_GetError()));
        return false;
    }
    const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    if (!ok)
        Log::Error(fmt::format("[Render] Cannot save '{}': {}", file.string(), IMG_GetError()));
    SDL_FreeSurface(s);
    return ok;
}

Image Image::LoadPng(const std::filesystem::path& file)
{
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded)
    {
        Log::Error(fmt::format("[Render] Cannot load '{}': {}", file.string(), IMG_GetError()));
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the check below, so a failed conversion does not leak it.
    SDL_FreeSurface(loaded);
    if (!rgba)
    {
        Log::Error(fmt::format("[Render] Cannot convert '{}': {}", file.string(), SDL_GetError()));
        return {};
    }
    Image img(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Row by row, because a surface's pitch may include padding that the image does not have.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(img.pixels_.data() + static_cast<std::size_t>(y) * img.width_,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(img.width_) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

} // namespace Engine
