/*
 * Feeds SDL events into InputState, one Translate call per event, and answers false when the
 * program is asked to quit. SetSizes must be current before mouse or touch events are translated,
 * as positions are scaled by the stored sizes. The mouse and the fingers share one set of pointer
 * ids, tracked through mouseDown_ and fingers_. Minimise and focus events set two flags, from
 * which UpdatePause derives a single paused state.
 */
#include "engine/Window/SdlInputTranslator.h"

#include <algorithm>

namespace Engine
{

void SdlInputTranslator::SetSizes(Vector2 windowPoints, Vector2 outputPixels)
{
    // A size of zero or less is ignored and the last good one kept, so FromWindow does not divide
    // by zero.
    if (windowPoints.x > 0.0f && windowPoints.y > 0.0f)
        window_ = windowPoints;
    if (outputPixels.x > 0.0f && outputPixels.y > 0.0f)
        output_ = outputPixels;
}

Vector2 SdlInputTranslator::FromWindow(float x, float y) const
{
    // With a 1280x720 window and 2560x1440 output pixels, the point (100, 50) becomes (200, 1340).
    const float sx = output_.x / window_.x;
    const float sy = output_.y / window_.y;
    return Vector2(x * sx, output_.y - y * sy);
}

// SDL gives touch positions as fractions from the top-left, so ny 0.25 on a height of 1440 becomes
// 1080.
Vector2 SdlInputTranslator::FromTouch(float nx, float ny) const { return Vector2(nx * output_.x, (1.0f - ny) * output_.y); }

bool SdlInputTranslator::MapKey(SDL_Scancode code, Key& out)
{
    switch (code)
    {
    case SDL_SCANCODE_W: out = Key::W; return true;
    case SDL_SCANCODE_A: out = Key::A; return true;
    case SDL_SCANCODE_S: out = Key::S; return true;
    case SDL_SCANCODE_D: out = Key::D; return true;
    case SDL_SCANCODE_UP: out = Key::Up; return true;
    case SDL_SCANCODE_DOWN: out = Key::Down; return true;
    case SDL_SCANCODE_LEFT: out = Key::Left; return true;
    case SDL_SCANCODE_RIGHT: out = Key::Right; return true;
    case SDL_SCANCODE_SPACE: out = Key::Space; return true;
    case SDL_SCANCODE_ESCAPE: out = Key::Escape; return true;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: out = Key::Return; return true;
    case SDL_SCANCODE_BACKSPACE: out = Key::Backspace; return true;
    case SDL_SCANCODE_TAB: out = Key::Tab; return true;
    case SDL_SCANCODE_DELETE: out = Key::Delete; return true;
    case SDL_SCANCODE_HOME: out = Key::Home; return true;
    case SDL_SCANCODE_END: out = Key::End; return true;
    default: return false;
    }
}

int SdlInputTranslator::PointerForFinger(SDL_FingerID finger, bool create)
{
    for (const Finger& f : fingers_)
        if (f.finger == finger)
            return f.pointer;
    // Moves and lifts do not create an entry, so a finger whose press was not seen yields -1 and
    // is skipped.
    if (!create)
        return -1;
    int id = 0;
    // Id 0 also counts as taken while the mouse button is held, so a finger landing then gets 1.
    // With fingers on 0, 1 and 2, lifting the one on 1 frees that id for the next finger.
    auto taken = [this](int p) {
        return (p == 0 && mouseDown_) ||
               std::any_of(fingers_.begin(), fingers_.end(), [p](const Finger& f) { return f.pointer == p; });
    };
    while (taken(id))
        ++id;
    fingers_.push_back(Finger{finger, id});
    return id;
}

void SdlInputTranslator::ReleaseFinger(SDL_FingerID finger)
{
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [finger](const Finger& f) { return f.finger == finger; }),
                   fingers_.end());
}

void SdlInputTranslator::UpdatePause(InputState& input)
{
    // Either cause is enough to pause, so a restored window without focus stays paused.
    const bool shouldPause = minimised_ || !focused_;
    if (shouldPause == paused_)
        return;
    paused_ = shouldPause;
    if (paused_)
        input.Pause();
    else
        input.Resume();
}

bool SdlInputTranslator::Translate(const SDL_Event& e, InputState& input)
{
    switch (e.type)
    {
    case SDL_QUIT: return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            break;
        {
            const Vector2 p = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            if (mouseDown_)
                input.PointerDown(p, 0);
            else
                input.PointerUp(p, 0);
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            input.PointerMove(FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 0);
        break;
    case SDL_FINGERDOWN:
    {
        const int id = PointerForFinger(e.tfinger.fingerId, true);
        input.PointerDown(FromTouch(e.tfinger.x, e.tfinger.y), id);
        break;
    }
    case SDL_FINGERMOTION:
    {
        const int id = PointerForFinger(e.tfinger.fingerId, false);
        if (id >= 0)
            input.PointerMove(FromTouch(e.tfinger.x, e.tfinger.y), id);
        break;
    }
    case SDL_FINGERUP:
    {
        const int id = PointerForFinger(e.tfinger.fingerId, false);
        if (id >= 0)
        {
            // The lift is reported before the finger is released, because releasing frees the id
            // for another finger.
            input.PointerUp(FromTouch(e.tfinger.x, e.tfinger.y), id);
            ReleaseFinger(e.tfinger.fingerId);
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        Key k;
        if (!MapKey(e.key.keysym.scancode, k))
            break;
        if (e.type == SDL_KEYDOWN)
        {
            // Key repeats are dropped, so holding a key gives one KeyDown.
            if (!e.key.repeat)
                input.KeyDown(k);
        }
        else
            input.KeyUp(k);
        break;
    }
    case SDL_TEXTINPUT: input.Text(e.text.text); break;
    case SDL_WINDOWEVENT:
        switch (e.window.event)
        {
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        default: break;
        }
        // Runs after other window events too; UpdatePause does nothing unless the combined state
        // changed.
        UpdatePause(input);
        break;
    default: break;
    }
    return true;
}

} // namespace Engine
