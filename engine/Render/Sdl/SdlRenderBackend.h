#pragma once
// The window's back end: draws a frame's sorted items with an SDL_Renderer. World items are drawn
// once per camera that sees their object layer, through its matrices, clipped to its pixel
// rectangle (cleared to its background first); screen items are drawn last over the whole target.
// Sprites go through SDL_RenderCopyEx when they project to a rectangle (the fast path of every
// renderer) and through SDL_RenderGeometry otherwise; shapes are tessellated into soft-edged
// triangles; meshes go through the small 3D path; text through the text cache. It does not
// present: the window does, after any screenshot has been read back.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Render/Image.h"
#include "engine/Render/MeshProjector.h"
#include "engine/Render/RenderBackend.h"
#include "engine/Render/Sdl/SdlMeshImpostors.h"
#include "engine/Render/Sdl/SdlShapePictures.h"
#include "engine/Render/Sdl/SdlTextCache.h"
#include "engine/Render/Sdl/SdlTextureCache.h"
#include "engine/Render/ShapeTessellator.h"

namespace Engine
{

struct SdlDrawStats
{
    std::array<std::uint64_t, 8> items{}; // per DrawKind, last frame
    std::uint64_t triangles = 0;          // sent through SDL_RenderGeometry, last frame
    std::uint64_t frames = 0;
    // With profiling on: seconds spent per DrawKind last frame (the renderer is flushed where the
    // kind changes, so queued work is charged to the kind that queued it), and on clearing.
    std::array<double, 8> seconds{};
    double clearSeconds = 0.0;
};

class SdlRenderBackend final : public RenderBackend
{
public:
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    ~SdlRenderBackend() override;

    void Draw(const FrameDrawData& frame) override;

    SDL_Renderer* Renderer() const { return renderer_; }
    const SdlTextCache& TextCache() const { return text_; }
    const SdlTextureCache& TextureCache() const { return textures_; }
    const SdlMeshImpostors& MeshPictures() const { return impostors_; }
    const SdlShapePictures& ShapePictures() const { return shapes_; }
    // Small meshes, circles and rings drawn from ready-made pictures (on by default); off: always
    // as triangles.
    void SetMeshPictures(bool on) { meshPictures_ = on; }
    const SdlDrawStats& Stats() const { return stats_; }
    // Per-kind timing for benchmarks; costs a renderer flush at every change of kind.
    void SetProfiling(bool on) { profiling_ = on; }
    // The pixels drawn so far this frame (before presenting).
    Image ReadPixels() const;

    // The pixel size a text asked at `pixels` is rasterised at: whole pixels, and above 40 px
    // multiples of 4 (drawn slightly scaled), so a label that zooms reuses a few rasterisations.
    static int SnapTextSize(float pixels);
    // A local point through a pixel matrix; false when it lies behind a perspective camera.
    static bool Project(const Matrix4& m, Vector2 p, Vector2& out);

private:
    void DrawOne(const DrawItem& item, const Matrix4& toPixels, const Matrix4& toView, const CameraView* camera,
                 FontLibrary& fonts);
    void DrawSprite(const DrawItem& item, const Matrix4& toPixels);
    void DrawShape(const DrawItem& item, const Matrix4& toPixels);
    void DrawText(const DrawItem& item, const Matrix4& toPixels, FontLibrary& fonts);
    void DrawMesh(const DrawItem& item, const Matrix4& toPixels, const Matrix4& toView, const CameraView* camera);
    void DrawGeometry(const DrawItem& item, const Matrix4& toPixels);
    void Submit(SDL_Texture* texture, const std::vector<Vertex2D>& vertices, const std::vector<std::uint32_t>* indices,
                const Matrix4* toPixels, const Color& tint);
    void SetClip(const SDL_Rect* rect);

    SDL_Renderer* renderer_;
    SdlTextureCache textures_;
    SdlTextCache text_;
    SdlMeshImpostors impostors_{renderer_, textures_};
    SdlShapePictures shapes_{renderer_};
    ShapeTessellator tessellator_;
    MeshProjector projector_;
    ProjectedMesh projected_;
    std::vector<Vertex2D> scratch_;
    std::vector<std::uint32_t> scratchIndices_;
    std::vector<SDL_Vertex> sdlVertices_;
    std::vector<int> sdlIndices_;
    SdlDrawStats stats_;
    bool geometryErrorLogged_ = false;
    SDL_Rect frameClip_{};
    bool hasFrameClip_ = false;
    float targetHeight_ = 720.0f;
    Vector2 scale_{1.0f}; // target pixels per screen pixel
    bool warnedNoCamera_ = false;
    bool profiling_ = false;
    bool meshPictures_ = true;
    int profiledKind_ = -1; // -1: clearing
    std::uint64_t profileStart_ = 0;
    void ProfileSwitch(int kind);
};

} // namespace Engine
