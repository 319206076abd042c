#pragma once
// Ready-drawn pictures of small meshes for one SDL_Renderer. A worm segment seen from above looks
// the same wherever it is on screen: only its turn against the camera, its size in pixels and its
// colours change the picture. So the first time a mesh is seen at one (quantised) turn and size
// it is projected, shaded and rasterised once into a transparent target texture, and from then on
// it is drawn as one blended copy at its projected origin, which the software renderer does many
// times faster than the triangles themselves.
//
// Only what that holds for takes this path: a mesh of uniform scale, small on screen, opaque, with
// no "_AddColor" tint (a blinking worm changes colour every frame), under a camera without roll.
// Everything else is left to the caller's triangles (Draw answers false), and so is a look on the
// first frame it is seen (a picture is made when it shows again the next frame, so passing sizes
// of an animation make none) and any look beyond the per-frame budget of new pictures, unless the
// same look has a picture at a size within a quarter of it, which then stands in stretched (a
// worm's punch as it grows). Pictures unused for a while are dropped.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/Render/DrawItem.h"
#include "engine/Render/MeshProjector.h"
#include "engine/Render/Sdl/SdlPictureTarget.h"
#include "engine/Render/Sdl/SdlTextureCache.h"

namespace Engine
{

class SdlMeshImpostors
{
public:
    SdlMeshImpostors(SDL_Renderer* renderer, SdlTextureCache& textures) : renderer_(renderer), textures_(textures) {}
    ~SdlMeshImpostors();
    SdlMeshImpostors(const SdlMeshImpostors&) = delete;
    SdlMeshImpostors& operator=(const SdlMeshImpostors&) = delete;

    // Draws the mesh item through its picture and answers true (also when the picture lies wholly
    // outside `visible`, target pixels, so nothing needed drawing); false when the item does not
    // qualify and the caller must draw its triangles. The renderer's target and clip are as before.
    bool Draw(const DrawItem& item, const Matrix4& toPixels, const Matrix4& toView, const SDL_Rect* visible);
    void EndFrame();

    std::size_t Size() const { return entries_.size(); }
    std::uint64_t Made() const { return made_; }
    // New pictures one frame may make; the rest of that frame's newcomers go as triangles.
    static constexpr int NewPerFrame = 48;
    // Largest picture side in pixels; bigger meshes (close-ups, the lobby preview) go as triangles.
    static constexpr int MaxSide = 160;

private:
    struct Key
    {
        const Mesh* mesh = nullptr;
        std::uint32_t meshVersion = 0;
        std::uint64_t baseTexture = 0; // id << 32 | version
        std::uint64_t faceTexture = 0;
        std::uint32_t color = 0; // item tint times main colour, 8 bits a channel
        std::int8_t turn[9] = {};
        std::int16_t scale = 0;
        std::int8_t scaleLevel = 0; // 2^level size steps to a doubling
        std::int8_t flipX = 1, flipY = 1;
        bool lit = true;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry
    {
        std::weak_ptr<const Mesh> mesh; // a new mesh at a freed one's address is not mistaken for it
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        float scale = 1.0f; // pixels per local unit it was drawn at
        std::uint64_t lastUsed = 0;
    };
    // Rasterises the item through `linear` (local to picture pixels about the origin, turn and size
    // only) and `turn` (local to view directions); null when it is too big or shows nothing.
    SDL_Texture* Make(const DrawItem& item, const Matrix4& linear, const Matrix4& turn, int& w, int& h);

    struct Reach
    {
        std::weak_ptr<const Mesh> mesh;
        std::uint32_t version = 0;
        float reach = 0.0f; // farthest point from the origin, local units
    };
    float ReachOf(const std::shared_ptr<Mesh>& mesh);

    SDL_Renderer* renderer_;
    SdlTextureCache& textures_;
    MeshProjector projector_;
    ProjectedMesh projected_;
    std::vector<SDL_Vertex> vertices_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_map<const Mesh*, Reach> reach_;
    // The look at a size without its picture yet, from the picture of that look made last at
    // another size within a quarter of it, stretched; false when there is none.
    bool DrawStretched(const Key& key, float scale, Vector2 origin, const SDL_Rect* visible);
    std::unordered_map<Key, Key, KeyHash> nearest_; // a look without its size -> its latest picture
    PictureBudget<Key, KeyHash> budget_{NewPerFrame};
    std::uint64_t made_ = 0;
    bool unsupported_ = false;
};

} // namespace Engine
