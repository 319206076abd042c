#pragma once
// How the windowed game runs: window size and mode, frame pacing, and the screenshot request
// (write a PNG of the frame at a moment of simulated time, then stop).

#include <string>

namespace Engine
{

struct WindowOptions
{
    std::string title = "Nemora";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    // The frame pacing: frames a second the loop keeps to (it sleeps out the rest of each frame);
    // 0 runs unpaced (and asks for no vsync); below 0, the display's rate where vsync keeps it,
    // else 60.
    int fps = -1;
    // Closes the window after this many seconds of wall-clock time (0: only when the player does).
    double quitAfter = 0.0;
    // Where to write the frames presented, the seconds they took and the process's CPU time, as
    // JSON, when the window closes (empty: nowhere).
    std::string frameStatsFile;
    // Longest frame time handed to the world; a stall (a drag of the window, a breakpoint) becomes
    // one long frame of this length instead of a jump.
    float maxDeltaTime = 0.1f;
    // Screenshot mode: fixed steps of screenshotStep seconds, no vsync, the software renderer, and
    // the offscreen video driver when no display is reachable.
    std::string screenshotFile;
    double screenshotAt = 1.0;
    float screenshotStep = 1.0f / 60.0f;
};

} // namespace Engine
