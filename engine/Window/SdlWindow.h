#pragma once
// The game window: an SDL2 window (resizable, high-DPI aware, optionally full screen) and its
// SDL_Renderer (accelerated with vsync when asked and available, else the software renderer).
// Opening starts SDL's video subsystem and closing stops it.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/Core/Math.h"
#include "engine/Window/WindowOptions.h"

namespace Engine
{

class SdlWindow
{
public:
    // Null, with the reason logged, when no window can be made (no display, no renderer).
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, bool softwareRenderer);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    Vector2 WindowPoints() const;
    Vector2 OutputPixels() const;
    bool HasVsync() const { return vsync_; }
    const std::string& Description() const { return description_; }
    void Present() { SDL_RenderPresent(renderer_); }

private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    std::string description_;
};

} // namespace Engine
