/*
 * Keeps SDL copies of the engine's textures, at full size and, for the software renderer,
 * resampled to the sizes they are drawn at. Get uploads a texture when its version changes;
 * GetScaled does the same per source rectangle and target size, averaging small copies and
 * point-sampling large ones. Each upload also updates opaque_, the set of copies without a
 * translucent pixel, which GetScaled relies on before making a large copy. EndFrame advances the
 * shared frame counter and destroys copies that are too old or whose texture is gone.
 */
#include "engine/Render/Sdl/SdlTextureCache.h"

#include <algorithm>
#include <vector>

#include "engine/Core/Log.h"

namespace Engine
{

namespace
{
// Tested per side: a 200 by 50 copy already counts as large.
constexpr int MaxScaledSide = 160;
// Opaque pictures (floor tiles) are also kept pre-scaled up to this side, point-sampled as the
// software renderer would stretch them, so the floor goes down as plain copies. Such copies are
// large, so they are dropped as soon as a frame does not use them (a zoom makes new sizes).
constexpr int MaxOpaqueScaledSide = 1024;
// A copy used in frame 10 survives while frame_ is at most 12 and goes in the EndFrame that makes
// it 13.
constexpr std::uint64_t LargeKeepFrames = 2;

// GPU copies are ARGB8888: the format SDL's software renderer blends fastest onto window surfaces
// (same-format alpha blits take its optimised path), and one every accelerated renderer takes.
constexpr Uint32 GpuFormat = SDL_PIXELFORMAT_ARGB8888;

std::uint32_t Argb(Color32 c)
{
    return (static_cast<std::uint32_t>(c.a) << 24) | (static_cast<std::uint32_t>(c.r) << 16) |
           (static_cast<std::uint32_t>(c.g) << 8) | c.b;
}
// Checked only every 120 frames: a copy last used in frame 10 goes at frame 360.
constexpr std::uint64_t ScaledKeepFrames = 300;

// Area-weighted resampling of a rectangle of the image with premultiplied alpha, so transparent
// texels do not darken the edges; sampling footprints smaller than a texel fall back to the texel.
std::vector<std::uint32_t> Resample(const Image& img, const SDL_Rect& src, int w, int h)
{
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Source texels per output pixel: 64 texels onto 16 pixels gives 4, and 16 onto 64 gives 0.25,
    // a footprint within one texel.
    const float fx = static_cast<float>(src.w) / static_cast<float>(w);
    const float fy = static_cast<float>(src.h) / static_cast<float>(h);
    for (int y = 0; y < h; ++y)
    {
        const float y0 = static_cast<float>(src.y) + static_cast<float>(y) * fy, y1 = y0 + fy;
        for (int x = 0; x < w; ++x)
        {
            const float x0 = static_cast<float>(src.x) + static_cast<float>(x) * fx, x1 = x0 + fx;
            Vector4 acc(0.0f);
            float area = 0.0f;
            for (int sy = static_cast<int>(y0); static_cast<float>(sy) < y1; ++sy)
            {
                // The overlap of this texel row with the footprint: from 1.5 to 3, row 1 weighs
                // 0.5 and row 2 weighs 1.
                const float wy = std::min(y1, static_cast<float>(sy + 1)) - std::max(y0, static_cast<float>(sy));
                for (int sx = static_cast<int>(x0); static_cast<float>(sx) < x1; ++sx)
                {
                    const float wx = std::min(x1, static_cast<float>(sx + 1)) - std::max(x0, static_cast<float>(sx));
                    const Color32 c = img.GetPixel(sx, sy);
                    const float a = static_cast<float>(c.a) / 255.0f;
                    acc += Vector4(c.r * a, c.g * a, c.b * a, c.a) * (wx * wy);
                    area += wx * wy;
                }
            }
            std::uint32_t& d = out[static_cast<std::size_t>(y) * w + x];
            // Nothing visible was covered, and going on would divide by zero.
            if (area <= 0.0f || acc.w <= 0.0f)
            {
                d = 0;
                continue;
            }
            const float alpha = acc.w / area;
            // Turns the premultiplied sums back into straight colour. Half opaque red and half
            // transparent sums to red 127.5 and alpha 127.5 over area 1: red becomes 127.5 * 2 =
            // 255 and alpha rounds to 128, so the red stays pure.
            const float unpremultiply = 255.0f / acc.w;
            auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
            d = Argb(Color32{byte(acc.x * unpremultiply), byte(acc.y * unpremultiply), byte(acc.z * unpremultiply),
                             byte(alpha)});
        }
    }
    return out;
}
} // namespace

std::size_t SdlTextureCache::ScaledHash::operator()(const ScaledKey& k) const
{
    std::size_t h = std::hash<std::uint64_t>{}(k.id);
    for (int v : {k.x, k.y, k.sw, k.sh, k.w, k.h})
        h ^= static_cast<std::size_t>(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

SdlTextureCache::~SdlTextureCache()
{
    for (auto& [id, e] : entries_)
        if (e.gpu)
            SDL_DestroyTexture(e.gpu);
    for (auto& [k, s] : scaled_)
        if (s.gpu)
            SDL_DestroyTexture(s.gpu);
}

// Has to follow every pixel upload, since a reused texture may gain or lose translucency. Whoever
// destroys a copy erases it from opaque_ first, as a later texture could get the same address.
void SdlTextureCache::NoteOpacity(SDL_Texture* copy, const std::vector<std::uint32_t>& argb)
{
    if (std::all_of(argb.begin(), argb.end(), [](std::uint32_t p) { return (p >> 24) == 0xFFu; }))
        opaque_.insert(copy);
    else
        opaque_.erase(copy);
}

// Nearest texel for each pixel, sampled at pixel centres.
std::vector<std::uint32_t> PointSample(const Image& img, const SDL_Rect& src, int w, int h)
{
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    std::vector<int> xs(static_cast<std::size_t>(w));
    // Worked out once, as the columns are the same for each row. For 4 texels onto 8 pixels, pixel
    // 0 gives 4 / 16 = 0, pixel 3 gives 28 / 16 = 1 and pixel 7 gives 60 / 16 = 3.
    for (int x = 0; x < w; ++x)
        xs[static_cast<std::size_t>(x)] = std::min(src.x + src.w - 1, src.x + (2 * x + 1) * src.w / (2 * w));
    for (int y = 0; y < h; ++y)
    {
        const int sy = std::min(src.y + src.h - 1, src.y + (2 * y + 1) * src.h / (2 * h));
        std::uint32_t* row = out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        for (int x = 0; x < w; ++x)
            row[x] = Argb(img.GetPixel(xs[static_cast<std::size_t>(x)], sy));
    }
    return out;
}

SDL_Texture* SdlTextureCache::GetScaled(const std::shared_ptr<Texture>& texture, const SDL_Rect& src, int w, int h)
{
    // Null means no scaled copy is on offer; at the source's own size none is needed.
    if (!software_ || !texture || !texture->HasPixels() || w <= 0 || h <= 0 || (w == src.w && h == src.h))
        return nullptr;
    const bool large = w > MaxScaledSide || h > MaxScaledSide;
    // Get comes first because uploading the full picture is what records whether it is opaque.
    // That test covers the whole texture, not just the source rectangle.
    if (large && (w > MaxOpaqueScaledSide || h > MaxOpaqueScaledSide || !IsOpaque(Get(texture))))
        return nullptr;
    const ScaledKey key{texture->Id(), src.x, src.y, src.w, src.h, w, h};
    Scaled& s = scaled_[key];
    s.lastUsed = frame_;
    // On a new version the texture is kept and only its pixels are replaced: the size is part of
    // the key, so it still fits.
    if (s.gpu && s.version == texture->Version())
        return s.gpu;
    if (!s.gpu)
    {
        s.gpu = SDL_CreateTexture(renderer_, GpuFormat, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!s.gpu)
        {
            // Removes the empty entry made by the lookup above, which leaves s dangling, so return
            // at once.
            scaled_.erase(key);
            return nullptr;
        }
        SDL_SetTextureBlendMode(s.gpu, SDL_BLENDMODE_BLEND);
    }
    // Runs on every upload, so a key can be listed twice after a version change; EndFrame copes
    // with that.
    if (large)
        large_.push_back(key);
    const std::vector<std::uint32_t> px =
        large ? PointSample(texture->GetImage(), src, w, h) : Resample(texture->GetImage(), src, w, h);
    SDL_UpdateTexture(s.gpu, nullptr, px.data(), w * 4);
    NoteOpacity(s.gpu, px);
    s.version = texture->Version();
    ++uploads_;
    return s.gpu;
}

SDL_Texture* SdlTextureCache::Get(const std::shared_ptr<Texture>& texture)
{
    if (!texture || !texture->HasPixels())
        return nullptr;
    Entry& e = entries_[texture->Id()];
    if (e.gpu && e.version == texture->Version())
        return e.gpu;
    // A failed creation is not tried again until the texture's version changes, which also keeps
    // the error from being logged on each draw.
    if (e.failed && e.version == texture->Version())
        return nullptr;
    const Image& img = texture->GetImage();
    e.source = texture;
    e.version = texture->Version();
    // An SDL texture cannot change size, so a resized image needs a new one.
    if (e.gpu && (e.width != img.Width() || e.height != img.Height()))
    {
        opaque_.erase(e.gpu);
        SDL_DestroyTexture(e.gpu);
        e.gpu = nullptr;
    }
    if (!e.gpu)
    {
        e.gpu = SDL_CreateTexture(renderer_, GpuFormat, SDL_TEXTUREACCESS_STATIC, img.Width(), img.Height());
        if (!e.gpu)
        {
            e.failed = true;
            Log::Error(fmt::format("[Render] Cannot make a texture for '{}': {}", texture->Name(), SDL_GetError()));
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.gpu, SDL_BLENDMODE_BLEND);
        e.width = img.Width();
        e.height = img.Height();
    }
    SDL_SetTextureScaleMode(e.gpu, texture->Filter() == TextureFilter::Point ? SDL_ScaleModeNearest
                                                                              : SDL_ScaleModeLinear);
    // Converted to the GPU copy's layout, four bytes per pixel, which is why the pitch below is
    // the width times 4.
    std::vector<std::uint32_t> argb(img.Pixels().size());
    std::transform(img.Pixels().begin(), img.Pixels().end(), argb.begin(), Argb);
    SDL_UpdateTexture(e.gpu, nullptr, argb.data(), img.Width() * 4);
    NoteOpacity(e.gpu, argb);
    e.failed = false;
    ++uploads_;
    return e.gpu;
}

void SdlTextureCache::EndFrame()
{
    ++frame_;
    // Large copies are checked every frame, through their own list so that scaled_ need not be
    // walked.
    std::erase_if(large_, [this](const ScaledKey& key) {
        auto it = scaled_.find(key);
        // Already erased, for instance through an earlier listing of the same key, so only the
        // listing goes.
        if (it == scaled_.end())
            return true;
        if (it->second.lastUsed + LargeKeepFrames >= frame_)
            return false;
        if (it->second.gpu)
        {
            opaque_.erase(it->second.gpu);
            SDL_DestroyTexture(it->second.gpu);
        }
        scaled_.erase(it);
        return true;
    });
    if (frame_ % 120 != 0)
        return;
    for (auto it = scaled_.begin(); it != scaled_.end();)
    {
        if (it->second.lastUsed + ScaledKeepFrames < frame_)
        {
            if (it->second.gpu)
            {
                opaque_.erase(it->second.gpu);
                SDL_DestroyTexture(it->second.gpu);
            }
            it = scaled_.erase(it);
        }
        else
            ++it;
    }
    for (auto it = entries_.begin(); it != entries_.end();)
    {
        // The cache does not keep textures alive: once the last owner lets go, the full-size copy
        // is destroyed at the next sweep. Scaled copies go by age instead.
        if (it->second.source.expired())
        {
            if (it->second.gpu)
            {
                opaque_.erase(it->second.gpu);
                SDL_DestroyTexture(it->second.gpu);
            }
            it = entries_.erase(it);
        }
        else
            ++it;
    }
}

} // namespace Engine
