#pragma once
// The game window: an SDL2 window (resizable, high-DPI aware, optionally full screen) and its
// SDL_Renderer (SDL's best for the machine, with vsync when asked; the software renderer without
// vsync, drawing to the window by shared memory, when nothing better exists or it is asked for).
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
    // A window for a screenshot keeps the size asked for and draws in software.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, bool forScreenshot);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    Vector2 WindowPoints() const;
    Vector2 OutputPixels() const;
    bool HasVsync() const { return vsync_; }
    // The display's refresh rate in frames a second, 0 when SDL does not know it.
    int DisplayRate() const { return displayRate_; }
    const std::string& Description() const { return description_; }
    void Present() { SDL_RenderPresent(renderer_); }
    // Full screen (on the desktop's resolution) or back to the window.
    void ToggleFullscreen();

private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    int displayRate_ = 0;
    std::string description_;
};

} // namespace Engine
