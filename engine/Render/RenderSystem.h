#pragma once
// The world's renderer (a world service: World::GetService<RenderSystem>()). Renderers, cameras
// and camera rigs register themselves while enabled on active objects. It takes two steps of the
// frame: in the cameras step, every frame, the rigs move their cameras; in the render step,
// while drawing is on (SetDrawing: a window, or a test that looks at what is drawn; headless runs
// leave it off), RenderFrame() asks every registered renderer for its items (registration order),
// adds the one-frame items submitted directly, sorts, and hands the frame to the back end (the
// null back end until a window installs another).

#include <memory>
#include <utility>
#include <vector>

#include "engine/Render/CameraView.h"
#include "engine/Render/DrawList.h"
#include "engine/Render/RenderBackend.h"

namespace Engine
{

class Camera;
class FollowCamera;
class Renderer;
class World;

struct RenderStats
{
    std::uint64_t frames = 0;
    std::size_t items = 0;
    std::size_t renderers = 0;
    std::size_t cameras = 0;
};

class RenderSystem
{
public:
    RenderSystem();
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Registers the cameras and render steps (the world calls it when it makes the service).
    void Attach(World& world);
    void SetDrawing(bool on) { drawing_ = on; }
    bool IsDrawing() const { return drawing_; }
    void RenderFrame(World& world);

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& Backend() { return *backend_; }
    // The back end as a type, or null when it is another.
    template <class T> T* BackendAs() { return dynamic_cast<T*>(backend_.get()); }

    // An item drawn in the next rendered frame only (overlays of services that are not renderers).
    void Submit(DrawItem item) { oneFrame_.push_back(std::move(item)); }

    // The list of the last rendered frame (sorted).
    const DrawList& LastList() const { return list_; }
    const std::vector<CameraView>& LastCameras() const { return views_; }
    const RenderStats& Stats() const { return stats_; }

    // Cameras registered now, by ascending depth (ties: registration order).
    std::vector<Camera*> Cameras() const;
    Camera* MainCamera() const;
    std::size_t RendererCount() const;
    // Registered renderers and the holes left by those gone, as the list holds them now.
    std::size_t RendererSlots() const { return renderers_.size(); }

    // Registration, used by the components themselves: Enlist when enabled, Delist when disabled or
    // destroyed; `registered` is the component's own flag, so both are idempotent.
    template <class T> static void Enlist(T& component, bool& registered);
    template <class T> static void Delist(T& component, bool& registered);
    void Register(Renderer& r);
    void Unregister(Renderer& r);
    void Register(Camera& c);
    void Unregister(Camera& c);
    void Register(FollowCamera& f);
    void Unregister(FollowCamera& f);
    void ApplyRigs(float dt);

private:
    template <class T> static void Remove(std::vector<T*>& v, T* item, bool& dirty);
    template <class T> static void Compact(std::vector<T*>& v, bool& dirty);
    void CompactRenderers();

    std::unique_ptr<RenderBackend> backend_;
    bool drawing_ = false;
    std::vector<Renderer*> renderers_; // null slots until compacted, to keep the order stable
    std::vector<Camera*> cameras_;
    std::vector<FollowCamera*> rigs_;
    std::vector<std::pair<Camera*, FollowCamera*>> rigWinners_;
    bool renderersDirty_ = false;
    std::size_t rendererHoles_ = 0;
    bool camerasDirty_ = false;
    bool rigsDirty_ = false;
    std::vector<DrawItem> oneFrame_;
    DrawList list_;
    std::vector<CameraView> views_;
    RenderStats stats_;
};

} // namespace Engine
