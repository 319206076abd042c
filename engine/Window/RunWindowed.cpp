#include "engine/Window/RunWindowed.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Sdl/SdlRenderBackend.h"
#include "engine/Window/SdlInputTranslator.h"
#include "engine/Window/SdlWindow.h"

namespace Engine
{

namespace
{
bool HasDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

// Leaves the world as it was found: no hook, the null back end (the SDL one dies with its renderer).
struct Teardown
{
    World& world;
    ~Teardown()
    {
        world.GetService<Engine::RenderSystem>().SetDrawing(false);
        world.GetService<RenderSystem>().SetBackend(nullptr);
    }
};
} // namespace

int RunWindowed(World& world, const WindowOptions& options)
{
    const bool screenshot = !options.screenshotFile.empty();
    if (screenshot && !HasDisplay() && !std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");

    WindowOptions opts = options;
    if (screenshot)
        opts.vsync = false;
    std::unique_ptr<SdlWindow> window = SdlWindow::Open(opts, screenshot);
    if (!window)
        return 3;
    // With no display SDL may still fall back to its invisible drivers; a game nobody can see is
    // not what was asked for, unless that driver was chosen on purpose.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!screenshot && !std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy"))
    {
        Log::Error("[Window] No display to open the window on (set DISPLAY, or run with --headless)");
        return 3;
    }
    Log::Info(fmt::format("[Window] {}", window->Description()));

    auto& rs = world.GetService<RenderSystem>();
    auto backend = std::make_unique<SdlRenderBackend>(window->Renderer());
    SdlRenderBackend* sdl = backend.get();
    rs.SetBackend(std::move(backend));
    world.GetService<RenderSystem>().SetDrawing(true);
    Teardown teardown{world};

    SdlInputTranslator translator;
    auto refreshSizes = [&] {
        translator.SetSizes(window->WindowPoints(), window->OutputPixels());
        world.GetService<InputState>().SetScreenSize(window->OutputPixels());
    };
    refreshSizes();

    const std::uint64_t shotFrames =
        screenshot ? static_cast<std::uint64_t>(std::max(1.0, std::ceil(options.screenshotAt / options.screenshotStep - 1e-6)))
                   : 0;
    const std::uint64_t firstFrame = world.GetTime().frameCount;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();

    while (true)
    {
        SDL_Event e;
        bool quit = false;
        if (translator.Minimised() && !screenshot)
        {
            // Nothing to show: sleep until something happens, then deliver it.
            if (SDL_WaitEvent(&e))
                quit = !translator.Translate(e, world.GetService<InputState>());
            last = SDL_GetPerformanceCounter();
        }
        while (!quit && SDL_PollEvent(&e))
            quit = !translator.Translate(e, world.GetService<InputState>());
        if (quit)
            break;
        refreshSizes();

        float dt;
        if (screenshot)
            dt = options.screenshotStep;
        else
        {
            const Uint64 now = SDL_GetPerformanceCounter();
            dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency));
            last = now;
            dt = std::min(dt, options.maxDeltaTime);
            if (translator.Minimised())
                dt = 0.0f;
        }
        world.Tick(dt);

        if (screenshot && world.GetTime().frameCount - firstFrame >= shotFrames)
        {
            const Image frame = sdl->ReadPixels();
            if (frame.Empty() || !frame.SavePng(options.screenshotFile))
                return 4;
            Log::Info(fmt::format("[Window] Screenshot of t = {:.3f} s written to {}", world.GetTime().time,
                                  options.screenshotFile));
            return 0;
        }
        window->Present();
        if (!window->HasVsync() && !screenshot)
        {
            // Without vsync, pace to about 60 frames a second rather than spin.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / static_cast<double>(frequency);
            if (spent < 1.0 / 60.0)
                SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
        }
    }
    return 0;
}

} // namespace Engine
