/*
 * Keeps a number inside a range and shows it by moving the anchors of two rects. Value changes
 * from code and from the pointer end in Set, which cleans the value, stores it, redraws and then
 * raises the event. Calls that alter the range, direction or rects redraw on their own, because
 * Set stops early when the value stays the same.
 */
#include "engine/UI/Slider.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/UI/RectTransform.h"

namespace Engine::UI
{

void Slider::Awake()
{
    Selectable::Awake();
    UpdateVisuals();
}

float Slider::Clean(float v) const
{
    // NaN or infinity falls back to the minimum, since clamping cannot repair a NaN.
    if (!std::isfinite(v))
        v = min_;
    // The bounds are sorted, so a range given backwards, such as 10 to 0, still clamps.
    v = Math::Clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (whole_)
        v = std::nearbyint(v);
    return v;
}

void Slider::SetRange(float minValue, float maxValue)
{
    min_ = minValue;
    max_ = maxValue;
    Set(value_, true);
    // Needed even when Set returns early: going from 0..10 to 0..20, a value of 5 stays but its
    // fraction drops from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool w)
{
    whole_ = w;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::Set(float v, bool notify)
{
    const float clean = Clean(v);
    if (clean == value_)
        return;
    value_ = clean;
    UpdateVisuals();
    if (notify)
        EventOnValueChanged.Raise(value_);
}

float Slider::NormalizedValue() const { return min_ == max_ ? 0.0f : Math::InverseLerp(min_, max_, value_); }

void Slider::SetNormalizedValue(float n) { SetValue(Math::LerpUnclamped(min_, max_, Math::Clamp01(n))); }

void Slider::SetDirection(SliderDirection d)
{
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r)
{
    fill_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r)
{
    handle_ = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals()
{
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = fill_.Get())
    {
        Vector2 lo(0.0f);
        Vector2 hi(1.0f);
        // With n at 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        if (Reversed())
            lo[axis] = 1.0f - n;
        else
            hi[axis] = n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handle_.Get())
    {
        Vector2 lo(0.0f);
        Vector2 hi(1.0f);
        lo[axis] = hi[axis] = Reversed() ? 1.0f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& e)
{
    // A parent rect is preferred because the fill and handle themselves move with the value.
    RectTransform* area = nullptr;
    if (RectTransform* h = handle_.Get())
        area = h->ParentRect();
    if (!area)
        if (RectTransform* f = fill_.Get())
            area = f->ParentRect();
    if (!area)
        area = &RectTransform::Of(gameObject());
    Vector2 local;
    if (!area->ScreenPointToLocal(e.position, local))
        return;
    const Rect r = area->GetRect();
    const int axis = Axis();
    // The rect need not start at zero: local -50 in a rect from -100 with width 200 gives 0.25.
    const float lo = axis == 0 ? r.x : r.y;
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0.0f)
        return;
    const float n = Math::Clamp01((local[axis] - lo) / size);
    SetNormalizedValue(Reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& e)
{
    Selectable::OnPointerDown(e);
    if (IsInteractable())
        UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e)
{
    if (IsActiveAndEnabled() && IsInteractable())
        UpdateDrag(e);
}

} // namespace Engine::UI
