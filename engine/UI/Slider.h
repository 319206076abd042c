#pragma once
// A value between a minimum and a maximum (whole numbers optionally, rounded half to even), set by
// pressing or dragging along the slider: the value follows the pointer's position across the drag
// area (the handle's parent rect, else the fill's parent, else the slider's own rect) from the
// first movement, also outside the slider. The fill rect's anchors cover the part from the start
// to the value, the handle's anchors sit at the value. EventOnValueChanged is raised with the new
// value whenever it changes, unless set without notification.

#include "engine/Core/Event.h"
#include "engine/UI/Selectable.h"

namespace Engine::UI
{

class RectTransform;

enum class SliderDirection : unsigned char
{
    LeftToRight,
    RightToLeft,
    BottomToTop,
    TopToBottom
};

class Slider : public Selectable, public IDragHandler
{
public:
    void Awake() override;

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    void SetRange(float minValue, float maxValue);
    bool WholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool w);
    float Value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float n);

    SliderDirection Direction() const { return direction_; }
    void SetDirection(SliderDirection d);
    RectTransform* FillRect() const { return fill_.Get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* HandleRect() const { return handle_.Get(); }
    void SetHandleRect(RectTransform* r);

    Event<float> EventOnValueChanged;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    bool UseDragThreshold() const override { return false; }

private:
    void Set(float v, bool notify);
    float Clean(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    bool Reversed() const
    {
        return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    }
    int Axis() const
    {
        return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
    }

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool whole_ = false;
    float value_ = 0.0f;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
};

} // namespace Engine::UI
