#include "engine/Render/RenderSystem.h"

#include <algorithm>
#include <map>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Render/Camera.h"
#include "engine/Render/FollowCamera.h"
#include "engine/Render/FontLibrary.h"
#include "engine/Render/NullRenderBackend.h"
#include "engine/Render/Renderer.h"

namespace Engine
{

RenderSystem::RenderSystem() : backend_(std::make_unique<NullRenderBackend>()) {}
RenderSystem::~RenderSystem() = default;

void RenderSystem::Attach(World& world)
{
    // The rigs move in every frame, drawn or not: what is on screen is part of the game (deaths
    // near the player, the spawner's view), so a headless run sees what the window shows.
    world.AddFrameWork(FrameStep::Cameras, [this, &world] {
        ApplyRigs(world.GetTime().deltaTime);
        // The lists keep holes so order holds mid-walk; they are closed here, outside any walk,
        // drawn or not, so registrations that come and go all run long keep them bounded. The
        // renderers' once the holes are a quarter of the list: a pass over thousands every frame
        // would cost more than the holes.
        Compact(cameras_, camerasDirty_);
        if (rendererHoles_ > 64 && rendererHoles_ * 4 > renderers_.size())
            CompactRenderers();
    });
    world.AddFrameWork(FrameStep::Render, [this, &world] {
        if (drawing_)
            RenderFrame(world);
    });
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend)
{
    // A null argument puts the null back end in place, so backend_ is never empty and Backend()
    // can dereference it.
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

template <class T> void RenderSystem::Remove(std::vector<T*>& v, T* item, bool& dirty)
{
    // Nulled, not erased: registration order is drawing order and Submit may run mid-walk.
    for (T*& p : v)
        if (p == item)
        {
            p = nullptr;
            dirty = true;
            return;
        }
}

template <class T> void RenderSystem::Compact(std::vector<T*>& v, bool& dirty)
{
    if (!dirty)
        return;
    v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
    dirty = false;
}

template <class T> void RenderSystem::Enlist(T& component, bool& registered)
{
    if (registered)
        return;
    component.GetWorld().template GetService<RenderSystem>().Register(component);
    registered = true;
}

template <class T> void RenderSystem::Delist(T& component, bool& registered)
{
    if (!registered)
        return;
    // FindService may answer null, and then there is no list to leave; the flag is cleared either
    // way.
    if (RenderSystem* rs = component.GetWorld().template FindService<RenderSystem>())
        rs->Unregister(component);
    registered = false;
}

// The template bodies live in this source file, so each component type needs its pair here, along
// with Register and Unregister overloads, or callers elsewhere will not link.
template void RenderSystem::Enlist<Renderer>(Renderer&, bool&);
template void RenderSystem::Delist<Renderer>(Renderer&, bool&);
template void RenderSystem::Enlist<Camera>(Camera&, bool&);
template void RenderSystem::Delist<Camera>(Camera&, bool&);
template void RenderSystem::Enlist<FollowCamera>(FollowCamera&, bool&);
template void RenderSystem::Delist<FollowCamera>(FollowCamera&, bool&);

void RenderSystem::Register(Renderer& r)
{
    r.renderSlot_ = renderers_.size();
    renderers_.push_back(&r);
}

void RenderSystem::Unregister(Renderer& r)
{
    // Renderers know their slot, so a world of thousands tears down in linear time.
    if (r.renderSlot_ < renderers_.size() && renderers_[r.renderSlot_] == &r)
    {
        renderers_[r.renderSlot_] = nullptr;
        renderersDirty_ = true;
        ++rendererHoles_;
    }
    else
    {
        const bool before = renderersDirty_;
        renderersDirty_ = false;
        Remove(renderers_, &r, renderersDirty_);
        rendererHoles_ += renderersDirty_ ? 1 : 0;
        renderersDirty_ = renderersDirty_ || before;
    }
}

void RenderSystem::CompactRenderers()
{
    Compact(renderers_, renderersDirty_);
    rendererHoles_ = 0;
    for (std::size_t i = 0; i < renderers_.size(); ++i)
        renderers_[i]->renderSlot_ = i;
}
void RenderSystem::Register(Camera& c) { cameras_.push_back(&c); }
void RenderSystem::Unregister(Camera& c) { Remove(cameras_, &c, camerasDirty_); }
void RenderSystem::Register(FollowCamera& f) { rigs_.push_back(&f); }
void RenderSystem::Unregister(FollowCamera& f) { Remove(rigs_, &f, rigsDirty_); }

std::size_t RenderSystem::RendererCount() const
{
    return static_cast<std::size_t>(std::count_if(renderers_.begin(), renderers_.end(), [](Renderer* r) {
        return r != nullptr;
    }));
}

std::vector<Camera*> RenderSystem::Cameras() const
{
    std::vector<Camera*> out;
    for (Camera* c : cameras_)
        if (c && !c->IsDestroyed() && c->IsActiveAndEnabled())
            out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    return out;
}

// The first usable camera tagged MainCamera wins, in registration order, else the first usable
// one; depth plays no part.
Camera* RenderSystem::MainCamera() const
{
    Camera* first = nullptr;
    for (Camera* c : cameras_)
    {
        if (!c || c->IsDestroyed() || !c->IsActiveAndEnabled())
            continue;
        if (c->gameObject().CompareTag("MainCamera"))
            return c;
        if (!first)
            first = c;
    }
    return first;
}

void RenderSystem::ApplyRigs(float dt)
{
    Compact(rigs_, rigsDirty_);
    // Per camera the rig of highest priority wins; among equals the one enabled last. The list is
    // kept between frames: this runs every frame.
    std::vector<std::pair<Camera*, FollowCamera*>>& winners = rigWinners_;
    winners.clear();
    for (FollowCamera* f : rigs_)
    {
        if (!f || f->IsDestroyed() || !f->IsActiveAndEnabled())
            continue;
        Camera* cam = f->DrivenCamera();
        if (!cam)
            continue;
        auto it = std::find_if(winners.begin(), winners.end(), [cam](const auto& w) { return w.first == cam; });
        if (it == winners.end())
            winners.emplace_back(cam, f);
        else if (f->Priority() >= it->second->Priority())
            it->second = f;
    }
    for (auto& [cam, rig] : winners)
        rig->Apply(dt);
}

void RenderSystem::RenderFrame(World& world)
{
    if (renderersDirty_)
        CompactRenderers();
    list_.Clear();
    // Index walk: a Submit that enables another renderer appends to the list being walked.
    for (std::size_t i = 0; i < renderers_.size(); ++i)
    {
        Renderer* r = renderers_[i];
        if (r && !r->IsDestroyed() && r->IsActiveAndEnabled())
            r->Submit(list_);
    }
    for (DrawItem& d : oneFrame_)
        list_.Add(std::move(d));
    oneFrame_.clear();

    Compact(cameras_, camerasDirty_);
    views_.clear();
    for (Camera* c : Cameras())
        views_.push_back(c->MakeView());

    Vector2 screen = world.GetService<InputState>().ScreenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f)
        screen = Vector2(1280.0f, 720.0f);

    ++stats_.frames;
    stats_.items = list_.Size();
    stats_.renderers = RendererCount();
    stats_.cameras = views_.size();

    backend_->Draw(FrameDrawData{list_, views_, screen, world.GetService<FontLibrary>()});
}

} // namespace Engine
