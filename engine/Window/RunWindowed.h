#pragma once
// The windowed game loop around a world whose first scene is loaded: opens the window, installs the
// SDL back end and the render hook, and runs frames (events into input, the world's Tick, present)
// until the window is closed. While minimised it waits for events instead of spinning. In screenshot
// mode (options.screenshotFile set) it steps the world at a fixed rate until the asked moment, writes
// that frame as a PNG and stops. Answers the process exit code: 0, 3 when no window could be opened
// (no display: SDL's invisible drivers count only for screenshots or when SDL_VIDEODRIVER names
// them), 4 when the screenshot could not be written.

#include "engine/Window/WindowOptions.h"

namespace Engine
{

class World;

int RunWindowed(World& world, const WindowOptions& options);

} // namespace Engine
