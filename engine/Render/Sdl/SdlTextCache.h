#pragma once
// Rasterised text for one SDL_Renderer. A block of text is rasterised once, in white, per
// (text, pixel size, bold, italic, alignment, wrap width, outline width) and tinted at draw time,
// so a label whose colour or position changes costs nothing; only new text or a new size
// rasterises. An opaque black outline (the common case) is baked under the glyphs into the same
// texture, since tinting leaves black black: one copy per label instead of two. Entries unused for
// a few seconds of frames are dropped. Rasterisations() counts the blocks rasterised since creation.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/Render/TextStyle.h"

namespace Engine
{

class FontLibrary;

class SdlTextCache
{
public:
    struct Entry
    {
        SDL_Texture* fill = nullptr;    // white glyphs (baked: over their black outline)
        SDL_Texture* outline = nullptr; // white outline, `outlinePixels` larger on each side; null when baked
        int width = 0;                  // the glyph block, outline excluded
        int height = 0;
        int outlinePixels = 0;
        bool baked = false;
        std::uint64_t lastUsed = 0;
    };

    explicit SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // Null when the text is empty or no font is available.
    const Entry* Get(FontLibrary& fonts, const std::string& text, int pixelSize, bool bold, bool italic,
                     TextAlign align, int wrapPixels, int outlinePixels, bool bakeBlackOutline = false);
    void EndFrame();

    std::uint64_t Rasterisations() const { return rasterisations_; }
    std::size_t Size() const { return entries_.size(); }

private:
    struct Key
    {
        std::string text;
        int pixelSize;
        int wrap;
        int outline;
        std::uint8_t flags; // bold, italic, alignment
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& k) const;
    };
    SDL_Surface* Compose(FontLibrary& fonts, const std::string& text, int pixelSize, bool bold, bool italic,
                         TextAlign align, int wrapPixels, int outlinePixels);
    SDL_Texture* Upload(SDL_Surface* s);
    static void Bake(SDL_Surface* fill, SDL_Surface* outline, int outlinePixels);

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    Key probe_{};
    std::uint64_t frame_ = 0;
    std::uint64_t rasterisations_ = 0;
};

} // namespace Engine
