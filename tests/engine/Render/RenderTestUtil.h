#pragma once
// Drawing into memory for render tests: an SDL software renderer on a plain surface (no window, no
// video subsystem), its back end installed in the test's world, and pixel reads in screen
// coordinates (origin bottom-left, as the engine speaks them).

#include <SDL.h>

#include <memory>

#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Sdl/SdlRenderBackend.h"

namespace EngineTest
{

class SoftwareTarget
{
public:
    SoftwareTarget(Engine::World& world, int width = 320, int height = 180) : world_(&world), height_(height)
    {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        auto backend = std::make_unique<Engine::SdlRenderBackend>(renderer_);
        backend_ = backend.get();
        world.GetService<Engine::InputState>().SetScreenSize(Engine::Vector2(static_cast<float>(width), static_cast<float>(height)));
        world.GetService<Engine::RenderSystem>().SetBackend(std::move(backend));
        world.GetService<Engine::RenderSystem>().SetDrawing(true);
    }
    ~SoftwareTarget()
    {
        Detach();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    // Takes the back end and the render hook out of the world. A fixture whose world is torn down
    // before its members calls this first, so the destructor never reaches a world that is gone.
    void Detach()
    {
        if (world_ == nullptr)
            return;
        world_->GetService<Engine::RenderSystem>().SetDrawing(false);
        world_->GetService<Engine::RenderSystem>().SetBackend(nullptr);
        world_ = nullptr;
    }

    bool Ready() const { return surface_ != nullptr && renderer_ != nullptr; }
    Engine::SdlRenderBackend& Backend() { return *backend_; }

    // Pixel at screen coordinates (origin bottom-left).
    Engine::Color32 Pixel(int x, int y) const
    {
        SDL_RenderFlush(renderer_);
        const int row = height_ - 1 - y;
        const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + row * surface_->pitch + x * 4;
        return Engine::Color32{p[0], p[1], p[2], p[3]};
    }

private:
    Engine::World* world_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    Engine::SdlRenderBackend* backend_ = nullptr;
};

// Channel-wise closeness of two pixels.
inline bool Near(Engine::Color32 a, Engine::Color32 b, int tolerance = 3)
{
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}

} // namespace EngineTest
