#pragma once
// Input as the frame sees it: the pointer (the mouse stands for one finger), touches, keys and
// text entry. Back ends (the SDL window, a test, the headless autopilot) Feed() events; the world
// applies them at the start of each frame, so the state is constant within a frame.
// Engine::Input reads the current world's state.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core/Math.h"

namespace Engine
{

class World;

enum class Key : std::uint8_t
{
    W, A, S, D, Up, Down, Left, Right, Space, Escape, Return, Backspace, Tab, Delete, Home, End,
    Count
};

enum class TouchPhase : std::uint8_t
{
    Began,
    Moved,
    Stationary,
    Ended
};

struct Touch
{
    int id = 0;
    Vector2 position{0.0f}; // screen pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
};

struct InputEvent
{
    enum class Type : std::uint8_t
    {
        PointerDown,
        PointerUp,
        PointerMove,
        KeyDown,
        KeyUp,
        Text,
        Pause,
        Resume
    };
    Type type = Type::PointerMove;
    Vector2 position{0.0f}; // pointer events: screen pixels, origin bottom-left
    int pointerId = 0;      // 0 = mouse / first finger
    Key key = Key::Count;
    std::string text;
};

class InputState
{
public:
    void Feed(InputEvent e) { queue_.push_back(std::move(e)); }
    // Convenience feeds.
    void PointerDown(Vector2 p, int id = 0);
    void PointerUp(Vector2 p, int id = 0);
    void PointerMove(Vector2 p, int id = 0);
    void KeyDown(Key k);
    void KeyUp(Key k);
    void Text(std::string t);
    // The application going to the background (minimised, focus lost) and coming back.
    void Pause();
    void Resume();

    // Registers the input step (the world calls it when it makes the service): the queued events
    // are applied at the start of each frame and the pause and resume requests among them raised
    // on the world, in order.
    void Attach(World& world);
    // Applies queued events. Returns the pause and resume requests seen, in order (true = pause).
    void BeginFrame(std::vector<bool>& pauseChanges);

    // While blocked (a modal overlay of a platform service is up) every key reads as released.
    bool GetKey(Key k) const { return !keysBlocked_ && held_[static_cast<int>(k)]; }
    bool GetKeyDown(Key k) const { return !keysBlocked_ && down_[static_cast<int>(k)]; }
    bool GetKeyUp(Key k) const { return !keysBlocked_ && up_[static_cast<int>(k)]; }
    void SetKeysBlocked(bool blocked) { keysBlocked_ = blocked; }
    bool KeysBlocked() const { return keysBlocked_; }

    Vector2 PointerPosition() const { return pointer_; }
    bool PointerHeld() const { return pointerHeld_; }
    bool PointerPressedThisFrame() const { return pointerPressed_; }
    bool PointerReleasedThisFrame() const { return pointerReleased_; }
    const std::vector<Touch>& Touches() const { return touches_; }
    const std::string& TextThisFrame() const { return text_; }
    // Pointer events of this frame in order, for the UI event system.
    const std::vector<InputEvent>& PointerEventsThisFrame() const { return pointerEvents_; }

    void SetScreenSize(Vector2 size) { screen_ = size; }
    Vector2 ScreenSize() const { return screen_; }

private:
    std::vector<InputEvent> queue_;
    std::vector<bool> pauseChanges_;
    std::vector<InputEvent> pointerEvents_;
    bool held_[static_cast<int>(Key::Count)] = {};
    bool down_[static_cast<int>(Key::Count)] = {};
    bool up_[static_cast<int>(Key::Count)] = {};
    Vector2 pointer_{0.0f};
    bool pointerHeld_ = false;
    bool pointerPressed_ = false;
    bool pointerReleased_ = false;
    std::vector<Touch> touches_;
    std::string text_;
    Vector2 screen_{1280.0f, 720.0f};
    bool keysBlocked_ = false;
};

class Input
{
public:
    static bool GetKey(Key k);
    static bool GetKeyDown(Key k);
    static bool GetKeyUp(Key k);
    static Vector2 PointerPosition();
    static bool PointerHeld();
    static InputState& State();
};

} // namespace Engine
