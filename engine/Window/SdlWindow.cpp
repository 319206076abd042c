#include "engine/Window/SdlWindow.h"

#include "engine/Core/Log.h"
#include "engine/Window/WindowFit.h"

#include <string_view>

namespace Engine
{

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, bool forScreenshot)
{
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        Log::Error(fmt::format("[Window] No video: {}", SDL_GetError()));
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A screenshot keeps the size asked for, whatever display SDL's offscreen driver pretends to.
    SDL_Rect usable{};
    WindowFit::Size room{};
    if (!forScreenshot && SDL_GetNumVideoDisplays() > 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0)
        room = {usable.w, usable.h};
    const WindowFit::Size size = WindowFit::FirstSize({options.width, options.height}, room);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                  size.height, flags);
    if (!w->window_)
    {
        Log::Error(fmt::format("[Window] Cannot open the window: {}", SDL_GetError()));
        return nullptr;
    }
    const WindowFit::Size least = WindowFit::Minimum(room);
    SDL_SetWindowMinimumSize(w->window_, least.width, least.height);
    // SDL's best renderer for the machine, unless software drawing is asked for (here or by the
    // SDL_RENDER_DRIVER hint). The software renderer gets no vsync request: SDL would pass it on
    // to the window's framebuffer and draw that through GL, a second software pass on a machine
    // without a GPU. Its frames go to the window by shared memory instead.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software = forScreenshot || (asked != nullptr && std::string_view(asked) == "software");
    if (!software)
    {
        Uint32 rflags = SDL_RENDERER_ACCELERATED;
        if (options.vsync)
            rflags |= SDL_RENDERER_PRESENTVSYNC;
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, rflags);
        if (!w->renderer_)
            Log::Info(fmt::format("[Window] No accelerated renderer ({}), drawing in software", SDL_GetError()));
    }
    if (!w->renderer_)
    {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w->renderer_)
    {
        Log::Error(fmt::format("[Window] Cannot make a renderer: {}", SDL_GetError()));
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w->renderer_, &info);
    // The software renderer reports vsync it cannot keep; only an accelerated one paces the loop.
    w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(w->window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        w->displayRate_ = mode.refresh_rate;
    w->description_ = fmt::format("{} video, {} renderer{}", SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?",
                                  info.name ? info.name : "?", w->vsync_ ? ", vsync" : "");
    SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
    SDL_StartTextInput();
    return w;
}

void SdlWindow::ToggleFullscreen()
{
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning(fmt::format("[Window] Cannot switch full screen: {}", SDL_GetError()));
}

SdlWindow::~SdlWindow()
{
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
    {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vector2 SdlWindow::WindowPoints() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Vector2(static_cast<float>(w), static_cast<float>(h));
}

Vector2 SdlWindow::OutputPixels() const
{
    int w = 0, h = 0;
    // Asks the renderer rather than the window, because with high DPI the output has more pixels
    // than the window has points.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Vector2(static_cast<float>(w), static_cast<float>(h));
}

} // namespace Engine
