#pragma once
// Glyph masks for the screenshot checkers: a text rasterised in the font the window draws it with
// (the same DejaVu faces, through the engine's FontLibrary), as coverage 0..1 per pixel, so that a
// checker can look for each of its strokes in a frame.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Render/FontLibrary.h"

namespace ScreenshotGlyphs
{

// Coverage 0..1 per pixel, rows top to bottom; outside it, nothing.
struct Mask
{
    int w = 0, h = 0;
    std::vector<float> a;
    float At(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? 0.0f : a[y * w + x]; }
};

// One line of text as SDL_ttf renders it at that pixel size and style; empty when no font opens.
inline Mask Rasterise(Engine::FontLibrary& fonts, const std::string& text, int pixels, bool bold, bool italic = false)
{
    Mask m;
    TTF_Font* font = fonts.Font(pixels, bold, italic);
    if (font == nullptr)
        return m;
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (raw == nullptr)
        return m;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (rgba == nullptr)
        return m;
    m.w = rgba->w;
    m.h = rgba->h;
    m.a.resize(static_cast<std::size_t>(m.w * m.h));
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            m.a[static_cast<std::size_t>(y * m.w + x)] =
                static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3] / 255.0f;
    SDL_FreeSurface(rgba);
    return m;
}

// The inclusive pixel bounds of a mask's ink (coverage of half or more); x1 < 0 when it has none.
struct InkBounds
{
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};

inline InkBounds InkOf(const Mask& m)
{
    InkBounds b{m.w, m.h, -1, -1};
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m.At(x, y) >= 0.5f)
            {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

// A mask cut to its ink's bounds.
inline Mask Trim(const Mask& m)
{
    const auto [x0, y0, x1, y1] = InkOf(m);
    Mask out;
    if (x1 < 0)
        return out;
    out.w = x1 - x0 + 1;
    out.h = y1 - y0 + 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            out.a.push_back(m.At(x, y));
    return out;
}

} // namespace ScreenshotGlyphs
