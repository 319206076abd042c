/*
 * Turns one pointer's position into a direction and moves the base and handle to match. pointer_
 * is the state the handlers share: -1 means free, and 0 or more is the id that holds the stick.
 * OnPointerDown claims the pointer, Track recomputes everything from each position, and Release
 * puts the stick back to rest. home_ has to be known before a press moves the base, since Release
 * returns the base there.
 */
#include "engine/UI/Joystick.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/RectTransform.h"

namespace Engine::UI
{

void Joystick::Awake()
{
    RectTransform::Of(gameObject());
    home_ = Background().AnchoredPosition();
    homeKnown_ = true;
    ShowBase(!hideWhenIdle_ || mode_ == JoystickMode::Fixed);
}

void Joystick::OnDisable()
{
    // Without this, pointer_ would stay set and OnPointerDown would refuse every later press.
    if (IsHeld())
        Release();
}

RectTransform& Joystick::Background() const
{
    if (RectTransform* b = background_.Get())
        return *b;
    return RectTransform::Of(gameObject());
}

bool Joystick::BaseIsOwn() const { return &Background().gameObject() == &gameObject(); }

void Joystick::SetBackground(RectTransform* background)
{
    background_ = background;
    home_ = Background().AnchoredPosition();
    homeKnown_ = true;
    // IsHeld keeps a base visible when it is exchanged in the middle of a press.
    ShowBase(!hideWhenIdle_ || mode_ == JoystickMode::Fixed || IsHeld());
}

void Joystick::SetHandle(RectTransform* handle)
{
    handle_ = handle;
    if (handle)
    {
        // With both anchors at the parent's centre, an anchored position of zero is the rest
        // point, and Track can write its offset directly.
        handle->SetAnchors(Vector2(0.5f), Vector2(0.5f));
        handle->SetAnchoredPosition(Vector2(0.0f));
    }
}

void Joystick::SetMode(JoystickMode m)
{
    mode_ = m;
    ShowBase(!hideWhenIdle_ || mode_ == JoystickMode::Fixed || IsHeld());
}

void Joystick::SetHideWhenIdle(bool h)
{
    hideWhenIdle_ = h;
    ShowBase(!hideWhenIdle_ || mode_ == JoystickMode::Fixed || IsHeld());
}

void Joystick::ShowBase(bool show)
{
    // Hiding the joystick's own object would also stop it hearing the pointer.
    if (BaseIsOwn())
        return;
    GameObject& base = Background().gameObject();
    if (base.ActiveSelf() != show)
        base.SetActive(show);
}

void Joystick::OnPointerDown(PointerEventData& e)
{
    if (IsHeld() || !IsActiveAndEnabled())
        return;
    pointer_ = e.pointerId;
    RectTransform& base = Background();
    if (!homeKnown_)
    {
        home_ = base.AnchoredPosition();
        homeKnown_ = true;
    }
    if (mode_ != JoystickMode::Fixed)
    {
        ShowBase(true);
        // Put the base's centre under the press.
        if (RectTransform* parent = base.ParentRect())
        {
            Vector2 local;
            if (parent->ScreenPointToLocal(e.position, local))
            {
                // The rect centre in the parent's coordinates. Only the difference is applied, so
                // the anchors do not matter: centre (100, 50) and press (130, 40) shift the base
                // by (30, -10).
                const Vector2 centre = Math::XY(base.transform().LocalPosition()) + base.GetRect().Center();
                base.SetAnchoredPosition(base.AnchoredPosition() + (local - centre));
            }
        }
    }
    // A press counts as a first move, so an off-centre press on a fixed base gives a direction at
    // once.
    Track(e.position);
}

void Joystick::OnDrag(PointerEventData& e)
{
    if (e.pointerId == pointer_)
        Track(e.position);
}

void Joystick::OnPointerUp(PointerEventData& e)
{
    if (e.pointerId == pointer_)
        Release();
}

void Joystick::Track(const Vector2& screen)
{
    RectTransform& base = Background();
    const Vector2 radius = base.Size() * 0.5f;
    // A base without area would mean dividing by zero below; direction and handle keep their last
    // values.
    if (radius.x <= 0.0f || radius.y <= 0.0f)
        return;
    // Measured in the base's own coordinates: its rect centre is the stick's rest point.
    Vector2 local;
    if (!base.ScreenPointToLocal(screen, local))
        return;
    // With a 200 by 200 base, a pointer 50 units right of the centre gives (0.5, 0).
    Vector2 input = (local - base.GetRect().Center()) / radius;
    if (axis_ == JoystickAxis::Horizontal)
        input.y = 0.0f;
    else if (axis_ == JoystickAxis::Vertical)
        input.x = 0.0f;
    // Taken after the axis is cut, so movement across a locked axis counts neither for the dead
    // zone nor for the clamp. It keeps the unclamped length for the Dynamic step below.
    const float magnitude = Math::SafeLength(input);
    if (magnitude > 1.0f)
        input /= magnitude;

    if (mode_ == JoystickMode::Dynamic && magnitude > moveThreshold_)
    {
        // Drag the base along so the pointer stays moveThreshold radii from its centre.
        const Vector2 along = input * (magnitude - moveThreshold_) * radius;
        // The shift is in the base's own units, and its local scale converts it to the parent's.
        // With radius 100, threshold 1 and magnitude 1.5, the base moves 50 units before scaling.
        const Vector3 scale = base.transform().LocalScale();
        base.SetAnchoredPosition(base.AnchoredPosition() + along * Vector2(scale.x, scale.y));
    }

    // The dead zone silences only the direction; the handle still follows the pointer inside it.
    direction_ = magnitude > deadZone_ ? input : Vector2(0.0f);
    if (RectTransform* handle = handle_.Get())
        handle->SetAnchoredPosition(input * radius * handleRange_);
}

void Joystick::Release()
{
    // Freed first; the ShowBase call below therefore needs no IsHeld test and hides an idle base
    // where that is wanted.
    pointer_ = -1;
    direction_ = Vector2(0.0f);
    if (RectTransform* handle = handle_.Get())
        handle->SetAnchoredPosition(Vector2(0.0f));
    if (mode_ != JoystickMode::Fixed && homeKnown_)
        Background().SetAnchoredPosition(home_);
    ShowBase(!hideWhenIdle_ || mode_ == JoystickMode::Fixed);
}

} // namespace Engine::UI
