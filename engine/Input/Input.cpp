/*
 * Turns events queued since the last frame into state that holds still for one frame. The feeding
 * methods only append to the queue; BeginFrame resets what lasts a single frame, replays the queue
 * in arrival order and empties it. The step registered by Attach runs BeginFrame first and raises
 * pause changes afterwards. The static Input functions forward to the InputState service of the
 * current world, so they need one to exist.
 */
#include "engine/Input/Input.h"

#include <algorithm>

#include "engine/Core/World.h"

namespace Engine
{

void InputState::PointerDown(Vector2 p, int id) { Feed({InputEvent::Type::PointerDown, p, id, Key::Count, {}}); }
void InputState::PointerUp(Vector2 p, int id) { Feed({InputEvent::Type::PointerUp, p, id, Key::Count, {}}); }
void InputState::PointerMove(Vector2 p, int id) { Feed({InputEvent::Type::PointerMove, p, id, Key::Count, {}}); }
void InputState::KeyDown(Key k) { Feed({InputEvent::Type::KeyDown, {}, 0, k, {}}); }
void InputState::KeyUp(Key k) { Feed({InputEvent::Type::KeyUp, {}, 0, k, {}}); }
void InputState::Pause() { Feed({InputEvent::Type::Pause, {}, 0, Key::Count, {}}); }
void InputState::Resume() { Feed({InputEvent::Type::Resume, {}, 0, Key::Count, {}}); }
void InputState::Text(std::string t) { Feed({InputEvent::Type::Text, {}, 0, Key::Count, std::move(t)}); }

void InputState::Attach(World& world)
{
    world.AddFrameWork(FrameStep::Input, [this, &world] {
        // BeginFrame only appends to this list, so last frame's requests must be cleared or they
        // would be raised again.
        pauseChanges_.clear();
        BeginFrame(pauseChanges_);
        // Raised once the queue is fully applied: handlers see the finished state, and events they
        // feed wait for the next frame.
        for (bool paused : pauseChanges_)
            world.RaiseApplicationPause(paused);
    });
}

void InputState::BeginFrame(std::vector<bool>& pauseChanges)
{
    // Only the one-frame edges are reset; held_ and pointerHeld_ carry over until a release
    // arrives.
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    pointerPressed_ = pointerReleased_ = false;
    text_.clear();
    pointerEvents_.clear();
    // Touches that ended last frame go; the rest become stationary until they move.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                   touches_.end());
    for (Touch& t : touches_)
        t.phase = TouchPhase::Stationary;

    // The returned pointer is good only until touches_ grows, so each case looks its touch up
    // afresh.
    auto touch = [&](int id) -> Touch* {
        for (Touch& t : touches_)
            if (t.id == id)
                return &t;
        return nullptr;
    };

    for (InputEvent& e : queue_)
    {
        switch (e.type)
        {
        case InputEvent::Type::KeyDown:
            // Key::Count stands for no key and would index past the arrays.
            if (e.key < Key::Count)
            {
                // A repeated KeyDown for a held key raises no new edge. A down and up in one queue
                // leave down_ and up_ both true and held_ false, so a quick tap is still seen.
                if (!held_[static_cast<int>(e.key)])
                    down_[static_cast<int>(e.key)] = true;
                held_[static_cast<int>(e.key)] = true;
            }
            break;
        case InputEvent::Type::KeyUp:
            if (e.key < Key::Count)
            {
                if (held_[static_cast<int>(e.key)])
                    up_[static_cast<int>(e.key)] = true;
                held_[static_cast<int>(e.key)] = false;
            }
            break;
        case InputEvent::Type::Text:
            text_ += e.text;
            break;
        case InputEvent::Type::Pause:
            pauseChanges.push_back(true);
            break;
        case InputEvent::Type::Resume:
            pauseChanges.push_back(false);
            break;
        case InputEvent::Type::PointerDown:
        {
            if (e.pointerId == 0)
            {
                pointer_ = e.position;
                pointerHeld_ = true;
                pointerPressed_ = true;
            }
            // A known id is restarted rather than added twice. If it ended and began again within
            // one frame, the touch shows only Began, while pointerEvents_ keeps both events.
            if (Touch* t = touch(e.pointerId))
            {
                t->position = e.position;
                t->phase = TouchPhase::Began;
            }
            else
                touches_.push_back(Touch{e.pointerId, e.position, TouchPhase::Began});
            pointerEvents_.push_back(e);
            break;
        }
        case InputEvent::Type::PointerMove:
            if (e.pointerId == 0)
                pointer_ = e.position;
            if (Touch* t = touch(e.pointerId))
            {
                t->position = e.position;
                // A touch that began this frame stays Began even if it has moved, so readers do
                // not miss its start; only its position advances.
                if (t->phase != TouchPhase::Began)
                    t->phase = TouchPhase::Moved;
            }
            pointerEvents_.push_back(e);
            break;
        case InputEvent::Type::PointerUp:
            if (e.pointerId == 0)
            {
                pointer_ = e.position;
                pointerHeld_ = false;
                pointerReleased_ = true;
            }
            if (Touch* t = touch(e.pointerId))
            {
                t->position = e.position;
                // The touch stays listed as Ended for this frame and is removed by the next
                // BeginFrame. One that starts and finishes in the same frame is therefore seen
                // only as Ended.
                t->phase = TouchPhase::Ended;
            }
            pointerEvents_.push_back(e);
            break;
        }
    }
    queue_.clear();
}

bool Input::GetKey(Key k) { return State().GetKey(k); }
bool Input::GetKeyDown(Key k) { return State().GetKeyDown(k); }
bool Input::GetKeyUp(Key k) { return State().GetKeyUp(k); }
Vector2 Input::PointerPosition() { return State().PointerPosition(); }
bool Input::PointerHeld() { return State().PointerHeld(); }
InputState& Input::State() { return World::Current()->GetService<InputState>(); }

} // namespace Engine
