/*
 * Turns blocks of text into textures and keeps them by content and style. Get normalises the
 * request into probe_, and on a miss runs Compose once for the glyphs and, when an outline is
 * wanted, again for the outline; Bake may merge the two surfaces before Upload turns them into
 * textures. Surfaces are handed along this chain and freed on the way, while the textures belong
 * to entries_. EndFrame advances the frame counter that Get stamps on entries and that decides
 * when they are dropped.
 */
#include "engine/Render/Sdl/SdlTextCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Core/Log.h"
#include "engine/Render/FontLibrary.h"

namespace Engine
{

namespace
{
constexpr std::uint64_t SweepEvery = 60;
// Counted in frames and tested only at a sweep: an entry last used in frame 10 is too old from
// frame 611 and goes at the sweep of frame 660.
constexpr std::uint64_t KeepUnused = 600;
} // namespace

std::size_t SdlTextCache::KeyHash::operator()(const Key& k) const
{
    std::size_t h = std::hash<std::string>{}(k.text);
    // Each step depends on the hash so far, so swapped values, such as size 12 with wrap 16 and
    // size 16 with wrap 12, normally hash apart.
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(k.pixelSize));
    mix(static_cast<std::size_t>(k.wrap));
    mix(static_cast<std::size_t>(k.outline));
    mix(k.flags);
    return h;
}

// Has to run while the renderer still exists, since SDL_DestroyRenderer frees the renderer's
// textures itself.
SdlTextCache::~SdlTextCache()
{
    for (auto& [k, e] : entries_)
    {
        if (e.fill)
            SDL_DestroyTexture(e.fill);
        if (e.outline)
            SDL_DestroyTexture(e.outline);
    }
}

// Returns a surface the caller must free, or null when there is no font or nothing to show. The
// size is that of the glyph block plus outlinePixels on each side, so the plain and the outlined
// result of one text line up when shifted by that amount.
SDL_Surface* SdlTextCache::Compose(FontLibrary& fonts, const std::string& text, int pixelSize, bool bold,
                                   bool italic, TextAlign align, int wrapPixels, int outlinePixels)
{
    TTF_Font* font = fonts.Font(pixelSize, bold, italic);
    if (!font)
        return nullptr;
    const auto lines = fonts.Layout(text, pixelSize, bold, italic, static_cast<float>(wrapPixels));
    const int skip = fonts.LineHeight(pixelSize, bold, italic);
    std::vector<int> widths;
    int maxWidth = 0;
    for (const auto& l : lines)
    {
        widths.push_back(static_cast<int>(fonts.MeasureLine(l, pixelSize, bold, italic)));
        maxWidth = std::max(maxWidth, widths.back());
    }
    const int o = outlinePixels;
    // Set only after the lines are measured, so widths stay those of the bare glyphs.
    TTF_SetFontOutline(font, o);
    const SDL_Color white{255, 255, 255, 255};
    std::vector<SDL_Surface*> rendered(lines.size(), nullptr);
    int tallest = 0;
    // An empty line leaves a null slot but still takes up its line skip in the layout. The outline
    // is taken off the height so both passes get the same tallest value.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].empty())
            if ((rendered[i] = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white)) != nullptr)
                tallest = std::max(tallest, rendered[i]->h - 2 * o);
    // The font comes from the library and is used again, so the outline must not stay set on it.
    TTF_SetFontOutline(font, 0);
    const int w = maxWidth + 2 * o;
    // At some sizes a line's glyphs reach a row below the line skip (an underscore at 11 or 12
    // pixels): the last line keeps its full height, so those rows are not cut off.
    const int n = static_cast<int>(lines.size());
    // Three lines with skip 14, tallest 15 and outline 2 give 2 * 14 + 15 + 4 = 47; without the
    // outline it is 43.
    const int h = (n > 0 ? (n - 1) * skip + std::max(skip, tallest) : 0) + 2 * o;
    SDL_Surface* out = w > 0 && h > 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (!out)
    {
        for (SDL_Surface* line : rendered)
            if (line)
                SDL_FreeSurface(line);
        return nullptr;
    }
    // Transparent but white, so filtering at a glyph's edge does not pull in black.
    SDL_FillRect(out, nullptr, 0x00FFFFFFu);
    SDL_LockSurface(out);
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        SDL_Surface* line = rendered[i];
        if (!line)
            continue;
        // With a widest line of 100, a line of 60 starts at 0, 40 or 20 for left, right or centre.
        const int x0 = align == TextAlign::Left     ? 0
                       : align == TextAlign::Right  ? maxWidth - widths[i]
                                                    : (maxWidth - widths[i]) / 2;
        const int y0 = static_cast<int>(i) * skip;
        // Glyphs are white with coverage in alpha: composing keeps the larger coverage, so lines
        // that overlap (outlines, tall accents) neither cut nor darken each other.
        SDL_LockSurface(line);
        for (int y = 0; y < line->h; ++y)
        {
            const int dy = y0 + y;
            if (dy < 0 || dy >= h)
                continue;
            const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(line->pixels) +
                                                                     static_cast<std::ptrdiff_t>(y) * line->pitch);
            auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) +
                                                         static_cast<std::ptrdiff_t>(dy) * out->pitch);
            for (int x = 0; x < line->w; ++x)
            {
                // A rendered line can be wider than its measured width; the excess is dropped
                // instead of being written outside the row.
                const int dx = x0 + x;
                if (dx < 0 || dx >= w)
                    continue;
                const std::uint32_t a = std::max(src[x] >> 24, dst[dx] >> 24);
                dst[dx] = (a << 24) | 0x00FFFFFFu;
            }
        }
        SDL_UnlockSurface(line);
        SDL_FreeSurface(line);
    }
    SDL_UnlockSurface(out);
    return out;
}

// Works in place: the result replaces the outline's pixels and the fill is only read. The outline
// surface must be the fill grown by o on each side.
void SdlTextCache::Bake(SDL_Surface* fill, SDL_Surface* outline, int o)
{
    // Glyphs (white) over the outline (black): alpha is their union, grey the glyphs' share of it.
    SDL_LockSurface(fill);
    SDL_LockSurface(outline);
    for (int y = 0; y < outline->h; ++y)
    {
        auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(outline->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * outline->pitch);
        const int fy = y - o;
        const auto* src = (fy >= 0 && fy < fill->h)
                              ? reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(fill->pixels) +
                                                                       static_cast<std::ptrdiff_t>(fy) * fill->pitch)
                              : nullptr;
        for (int x = 0; x < outline->w; ++x)
        {
            const int fx = x - o;
            const float fa = (src && fx >= 0 && fx < fill->w) ? static_cast<float>(src[fx] >> 24) / 255.0f : 0.0f;
            const float oa = static_cast<float>(dst[x] >> 24) / 255.0f;
            // Glyph alpha 128 over a full outline gives alpha 255 and grey 128: half white, half
            // black. The test for zero below avoids 0 / 0 where neither covers the pixel.
            const float a = fa + oa * (1.0f - fa);
            const auto grey = static_cast<std::uint32_t>(a > 0.0f ? std::lround(255.0f * fa / a) : 0);
            const auto alpha = static_cast<std::uint32_t>(std::lround(255.0f * a));
            dst[x] = (alpha << 24) | (grey << 16) | (grey << 8) | grey;
        }
    }
    SDL_UnlockSurface(outline);
    SDL_UnlockSurface(fill);
}

// Takes over the surface and frees it even on failure. Null passes straight through, so a failed
// Compose needs no check by the caller.
SDL_Texture* SdlTextCache::Upload(SDL_Surface* s)
{
    if (!s)
        return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (!t)
    {
        Log::Error(fmt::format("[Render] Cannot make a text texture: {}", SDL_GetError()));
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// The entry stays owned by the cache. Its address survives later insertions into the map, but
// EndFrame may erase it, so it should not be kept across frames.
const SdlTextCache::Entry* SdlTextCache::Get(FontLibrary& fonts, const std::string& text, int pixelSize, bool bold,
                                             bool italic, TextAlign align, int wrapPixels, int outlinePixels,
                                             bool bakeBlackOutline)
{
    if (text.empty())
        return nullptr;
    // Clamped before the key is built, so a wrap of -5 and one of 0 share an entry.
    pixelSize = std::max(1, pixelSize);
    wrapPixels = std::max(0, wrapPixels);
    outlinePixels = std::max(0, outlinePixels);
    // One member key serves every lookup, so its string can reuse its storage instead of
    // allocating on each hit.
    probe_.text.assign(text);
    probe_.pixelSize = pixelSize;
    probe_.wrap = wrapPixels;
    probe_.outline = outlinePixels;
    bakeBlackOutline = bakeBlackOutline && outlinePixels > 0;
    // Alignment sits in bits 2 and 3 and must stay below 4: a value of 4 would land on 16, the
    // baked bit.
    probe_.flags = static_cast<std::uint8_t>((bold ? 1 : 0) | (italic ? 2 : 0) | (static_cast<int>(align) << 2) |
                                             (bakeBlackOutline ? 16 : 0));
    auto it = entries_.find(probe_);
    if (it == entries_.end())
    {
        // Nothing is stored here, so the text is tried again once fonts are available.
        if (!fonts.Available())
            return nullptr;
        Entry e;
        SDL_Surface* fill = Compose(fonts, text, pixelSize, bold, italic, align, wrapPixels, 0);
        if (fill)
        {
            // Taken before baking, which swaps in the larger outline surface.
            e.width = fill->w;
            e.height = fill->h;
        }
        e.outlinePixels = outlinePixels;
        if (outlinePixels > 0)
        {
            SDL_Surface* outline = Compose(fonts, text, pixelSize, bold, italic, align, wrapPixels, outlinePixels);
            if (bakeBlackOutline && fill && outline)
            {
                Bake(fill, outline, outlinePixels);
                SDL_FreeSurface(fill);
                // The merged surface now counts as the fill; clearing outline keeps it from being
                // uploaded and freed twice.
                fill = outline;
                outline = nullptr;
                e.baked = true;
            }
            e.outline = Upload(outline);
        }
        e.fill = Upload(fill);
        ++rasterisations_;
        // Stored even when the fill failed, so a text that cannot be rendered is not rasterised
        // again on every call.
        it = entries_.emplace(probe_, e).first;
    }
    it->second.lastUsed = frame_;
    return it->second.fill ? &it->second : nullptr;
}

void SdlTextCache::EndFrame()
{
    if (++frame_ % SweepEvery != 0)
        return;
    for (auto it = entries_.begin(); it != entries_.end();)
    {
        if (it->second.lastUsed + KeepUnused < frame_)
        {
            if (it->second.fill)
                SDL_DestroyTexture(it->second.fill);
            if (it->second.outline)
                SDL_DestroyTexture(it->second.outline);
            it = entries_.erase(it);
        }
        else
            ++it;
    }
}

} // namespace Engine
