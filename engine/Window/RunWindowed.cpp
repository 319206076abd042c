#include "engine/Window/RunWindowed.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Application.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Sdl/SdlRenderBackend.h"
#include "engine/Window/SdlInputTranslator.h"
#include "engine/Window/SdlWindow.h"

namespace Engine
{

namespace
{
constexpr int DefaultFps = 60;

// What the window presented and what it cost: frames, the wall time from the first to the last,
// and the process's CPU time over the same span.
class FrameStats
{
public:
    void Presented()
    {
        const auto now = std::chrono::steady_clock::now();
        const std::clock_t cpu = std::clock();
        if (frames_++ == 0)
        {
            first_ = now;
            firstCpu_ = cpu;
        }
        last_ = now;
        lastCpu_ = cpu;
    }
    bool Write(const std::string& file) const
    {
        const double seconds = std::chrono::duration<double>(last_ - first_).count();
        const double cpu = static_cast<double>(lastCpu_ - firstCpu_) / CLOCKS_PER_SEC;
        const std::uint64_t intervals = frames_ > 0 ? frames_ - 1 : 0;
        std::ofstream out(file, std::ios::trunc);
        out << fmt::format(R"({{"frames":{},"seconds":{:.3f},"fps":{:.1f},"cpu_seconds":{:.3f},"cpu_share":{:.3f}}})",
                           frames_, seconds, seconds > 0.0 ? static_cast<double>(intervals) / seconds : 0.0, cpu,
                           seconds > 0.0 ? cpu / seconds : 0.0)
            << '\n';
        return static_cast<bool>(out);
    }

private:
    std::uint64_t frames_ = 0;
    std::chrono::steady_clock::time_point first_{}, last_{};
    std::clock_t firstCpu_ = 0, lastCpu_ = 0;
};

bool HasDisplay()
{
    // A variable that is set but empty counts as no display.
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
    if (screenshot || options.fps == 0)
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
    // A player at the window follows links in the desktop's browser; a screenshot opens nothing.
    world.GetService<Application>().SetLaunchesExternalPrograms(!screenshot);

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
    const Uint64 opened = last;
    // One pacing of our own: a rate asked for, else none where vsync keeps the display's rate, else
    // 60 frames a second. Frames are due on a fixed schedule, so sleeping to the millisecond does
    // not drift the rate.
    const int rate = options.fps >= 0 ? options.fps : (window->HasVsync() ? 0 : DefaultFps);
    const Uint64 period = rate > 0 ? frequency / static_cast<Uint64>(rate) : 0;
    Uint64 due = last + period;
    FrameStats stats;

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
        {
            // F11 is the window's own: full screen and back, whatever the game is doing.
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0)
            {
                window->ToggleFullscreen();
                continue;
            }
            quit = !translator.Translate(e, world.GetService<InputState>());
        }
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
        stats.Presented();
        if (options.quitAfter > 0.0 &&
            static_cast<double>(SDL_GetPerformanceCounter() - opened) / static_cast<double>(frequency) >= options.quitAfter)
            break;
        if (period > 0 && !screenshot)
        {
            const Uint64 now = SDL_GetPerformanceCounter();
            if (now < due)
                SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
            // A frame that ran late starts the schedule again rather than rushing to catch up.
            due = now > due + period ? now + period : due + period;
        }
    }
    if (!options.frameStatsFile.empty() && !stats.Write(options.frameStatsFile))
        Log::Error(fmt::format("[Window] Cannot write the frame statistics to {}", options.frameStatsFile));
    return 0;
}

} // namespace Engine
