#pragma once
// GPU copies of engine textures for one SDL_Renderer, keyed by texture id. A copy is refreshed when
// the texture's version moved on, and dropped (sweeping every so many frames) once the engine
// texture is gone. Textures without pixels have no copy.
//
// For the software renderer it also keeps pre-scaled copies of small sprite rectangles at the
// pixel size they are drawn at: SDL's software path scales a blended copy through a temporary
// surface on every call, which costs about as much again as the blend itself, while an unscaled
// blended copy is its fast path. Scaled copies are area-filtered (premultiplied), made on first
// use, and dropped when unused for a few seconds of frames or when the texture changes. Opaque
// pictures (floor tiles) get pre-scaled copies at larger sizes too, point-sampled as the renderer
// would stretch them, kept only while frames keep using them.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Render/Texture.h"

namespace Engine
{

class SdlTextureCache
{
public:
    explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // Null for a null texture, one without pixels, or a failed upload (logged once per texture).
    SDL_Texture* Get(const std::shared_ptr<Texture>& texture);
    // The source rectangle of the texture resampled to w x h pixels, or null when that is not
    // worth it (an accelerated renderer, a large or unscaled rectangle); the caller then scales
    // the full copy.
    SDL_Texture* GetScaled(const std::shared_ptr<Texture>& texture, const SDL_Rect& src, int w, int h);
    void SetSoftware(bool software) { software_ = software; }
    // Whether every pixel of a copy this cache made is fully opaque (such a copy drawn at full
    // opacity needs no blending: the software renderer copies it much faster).
    bool IsOpaque(SDL_Texture* copy) const { return opaque_.contains(copy); }
    void EndFrame();
    std::uint64_t Uploads() const { return uploads_; }
    std::size_t Size() const { return entries_.size(); }

private:
    void NoteOpacity(SDL_Texture* copy, const std::vector<std::uint32_t>& argb);
    struct Entry
    {
        std::weak_ptr<Texture> source;
        SDL_Texture* gpu = nullptr;
        std::uint32_t version = 0;
        int width = 0;
        int height = 0;
        bool failed = false;
    };
    struct ScaledKey
    {
        std::uint64_t id;
        int x, y, sw, sh, w, h;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledHash
    {
        std::size_t operator()(const ScaledKey& k) const;
    };
    struct Scaled
    {
        SDL_Texture* gpu = nullptr;
        std::uint32_t version = 0;
        std::uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::unordered_map<ScaledKey, Scaled, ScaledHash> scaled_;
    std::vector<ScaledKey> large_; // the scaled copies of opaque pictures above the small-copy size
    std::unordered_set<SDL_Texture*> opaque_;
    bool software_ = false;
    std::uint64_t uploads_ = 0;
    std::uint64_t frame_ = 0;
};

} // namespace Engine
