#pragma once
// Ready-drawn pictures of round shapes for one SDL_Renderer. A soft circle or ring looks the same
// at any turn and in any colour but for a tint, so it is tessellated and rasterised once per size
// (radius, thickness and softness in quarter pixels) in white, with its coverage as straight alpha,
// and then drawn as one copy tinted by the item's colour: the software renderer draws a translucent
// triangle through a temporary surface, while a tinted copy is one blended blit.
//
// Only circles and rings whose local units map to pixels as a turn and an even scale take this
// path, without a clip of their own and up to a size; a size on its first frame (a breathing glow
// gives a new one every frame) and any beyond the per-frame budget of new pictures are left to the
// caller's triangles (Draw answers false). Pictures unused for a while are dropped.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Render/DrawItem.h"
#include "engine/Render/Sdl/SdlPictureTarget.h"
#include "engine/Render/ShapeTessellator.h"

namespace Engine
{

class SdlShapePictures
{
public:
    explicit SdlShapePictures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlShapePictures();
    SdlShapePictures(const SdlShapePictures&) = delete;
    SdlShapePictures& operator=(const SdlShapePictures&) = delete;

    // `centre` the item's origin in target pixels, `pixelsPerUnit` its scale there.
    bool Draw(const DrawItem& item, Vector2 centre, float pixelsPerUnit);
    void EndFrame();
    std::uint64_t Made() const { return made_; }
    static constexpr int NewPerFrame = 32;
    static constexpr int MaxSide = 256;

private:
    struct Key
    {
        DrawKind kind = DrawKind::Circle;
        int radius = 0, thickness = 0, softness = 0; // quarter pixels
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& k) const
        {
            return (static_cast<std::size_t>(k.radius) * 73856093u) ^ (static_cast<std::size_t>(k.thickness) * 19349663u) ^
                   (static_cast<std::size_t>(k.softness) * 83492791u) ^ static_cast<std::size_t>(k.kind);
        }
    };
    struct Entry
    {
        SDL_Texture* texture = nullptr;
        int side = 0;
        std::uint64_t lastUsed = 0;
    };
    SDL_Texture* Make(const Key& key, int& side);

    SDL_Renderer* renderer_;
    ShapeTessellator tessellator_;
    std::vector<Vertex2D> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<SDL_Vertex> sdl_;
    std::vector<int> sdlIndices_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    PictureBudget<Key, KeyHash> budget_{NewPerFrame};
    std::uint64_t made_ = 0;
    bool unsupported_ = false;
};

} // namespace Engine
