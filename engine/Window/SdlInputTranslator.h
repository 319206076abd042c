#pragma once
// Turns SDL events into the world's input. Pointer positions become screen pixels with origin
// bottom-left (SDL reports window points from the top-left; high-DPI windows scale points to
// pixels). The left mouse button is pointer 0; touch fingers take the lowest free pointer id, so a
// lone finger acts as the mouse (0) and further fingers get 1, 2, ...; mouse events that SDL
// synthesises from touches are ignored, so a touch is never seen twice. Keys W A S D, the arrows and
// the editing keys map to Engine::Key (by physical position for the letters); text input events
// become text. The application pauses when the window is minimised or loses focus and resumes when
// it is restored and focused again, each change raised once.

#include <SDL.h>

#include <vector>

#include "engine/Input/Input.h"

namespace Engine
{

class SdlInputTranslator
{
public:
    // Window size in points and drawable size in pixels (equal without high DPI).
    void SetSizes(Vector2 windowPoints, Vector2 outputPixels);
    // Answers false for a request to quit.
    bool Translate(const SDL_Event& e, InputState& input);

    bool Minimised() const { return minimised_; }
    bool Paused() const { return paused_; }
    static bool MapKey(SDL_Scancode code, Key& out);

private:
    Vector2 FromWindow(float x, float y) const;
    Vector2 FromTouch(float nx, float ny) const;
    int PointerForFinger(SDL_FingerID finger, bool create);
    void ReleaseFinger(SDL_FingerID finger);
    void UpdatePause(InputState& input);

    Vector2 window_{1280.0f, 720.0f};
    Vector2 output_{1280.0f, 720.0f};
    struct Finger
    {
        SDL_FingerID finger;
        int pointer;
    };
    std::vector<Finger> fingers_;
    bool mouseDown_ = false;
    bool minimised_ = false;
    bool focused_ = true;
    bool paused_ = false;
};

} // namespace Engine
