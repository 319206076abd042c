#pragma once
// The on-screen stick. A press on its object (or one forwarded to OnPointerDown / OnDrag /
// OnPointerUp by another widget, such as a full-screen touch panel) takes the stick until that
// pointer is released; other pointers are ignored meanwhile. The direction is the pointer's offset
// from the base's centre over the base's half size, clamped to the unit circle, per axis in
// [-1, 1]; within the dead zone (a fraction of that radius) it is zero, outside it is the clamped
// offset unchanged. The handle follows the pointer up to handleRange times the base radius.
// Release (or disabling) recentres: zero direction, handle home, and the base back where it was.
//   Fixed     the base stays put;
//   Floating  the base jumps to where the press began (shown only while held when hideWhenIdle);
//   Dynamic   like Floating, and the base follows a pointer that moves further than moveThreshold
//             radii from it.
// The base is a RectTransform (the joystick's own unless set); the handle is a child of it, anchored
// at its centre.

#include "engine/Core/Object.h"
#include "engine/UI/EventHandlers.h"

namespace Engine::UI
{

class RectTransform;

enum class JoystickMode : unsigned char
{
    Fixed,
    Floating,
    Dynamic
};

enum class JoystickAxis : unsigned char
{
    Both,
    Horizontal,
    Vertical
};

class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler
{
public:
    void Awake() override;
    void OnDisable() override;

    Vector2 Direction() const { return direction_; }
    float Horizontal() const { return direction_.x; }
    float Vertical() const { return direction_.y; }
    bool IsHeld() const { return pointer_ >= 0; }

    RectTransform& Background() const;
    void SetBackground(RectTransform* background);
    RectTransform* Handle() const { return handle_.Get(); }
    void SetHandle(RectTransform* handle);
    JoystickMode Mode() const { return mode_; }
    void SetMode(JoystickMode m);
    JoystickAxis Axis() const { return axis_; }
    void SetAxis(JoystickAxis a) { axis_ = a; }
    float DeadZone() const { return deadZone_; }
    void SetDeadZone(float d) { deadZone_ = Math::Clamp01(d); }
    float HandleRange() const { return handleRange_; }
    void SetHandleRange(float r) { handleRange_ = r < 0.0f ? 0.0f : r; }
    float MoveThreshold() const { return moveThreshold_; }
    void SetMoveThreshold(float t) { moveThreshold_ = t < 0.0f ? 0.0f : t; }
    bool HideWhenIdle() const { return hideWhenIdle_; }
    void SetHideWhenIdle(bool h);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    bool UseDragThreshold() const override { return false; }
    // Release-and-recentre from code.
    void Release();

private:
    void Track(const Vector2& screen);
    void ShowBase(bool show);
    bool BaseIsOwn() const;

    Ref<RectTransform> background_;
    Ref<RectTransform> handle_;
    JoystickMode mode_ = JoystickMode::Fixed;
    JoystickAxis axis_ = JoystickAxis::Both;
    float deadZone_ = 0.0f;
    float handleRange_ = 1.0f;
    float moveThreshold_ = 1.0f;
    bool hideWhenIdle_ = false;

    int pointer_ = -1;
    Vector2 direction_{0.0f};
    Vector2 home_{0.0f};
    bool homeKnown_ = false;
};

} // namespace Engine::UI
