#pragma once
// A scrolling view: dragging anywhere on it (a child button included, once the drag threshold is
// passed, which cancels that button's press) moves its content rect along the enabled axes. The
// content is a child of the viewport (the scroll rect's own rect unless set; give the viewport a
// RectMask2D so rows outside it are neither drawn nor clicked). Clamped movement keeps the content
// covering the viewport (content smaller than the viewport rests where its pivot puts it, the top
// for a list pivoted at the top); with inertia the content glides on after release, its speed
// falling by the deceleration rate per second. The normalised position is 0..1 per axis
// (x: 0 left, y: 0 bottom); EventOnValueChanged reports it whenever the content moved.

#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Render/Rect.h"
#include "engine/UI/EventHandlers.h"

namespace Engine::UI
{

class RectTransform;

enum class ScrollMovement : unsigned char
{
    Unrestricted,
    Clamped
};

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler
{
public:
    void LateUpdate() override;
    void OnDisable() override;

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content);
    RectTransform& Viewport() const;
    void SetViewport(RectTransform* viewport);
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool h) { horizontal_ = h; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    ScrollMovement Movement() const { return movement_; }
    void SetMovement(ScrollMovement m) { movement_ = m; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool i) { inertia_ = i; }
    float DecelerationRate() const { return deceleration_; }
    void SetDecelerationRate(float r) { deceleration_ = Math::Clamp01(r); }

    Vector2 NormalizedPosition();
    void SetNormalizedPosition(const Vector2& p);
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    const Vector2& Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vector2(0.0f); }
    bool IsDragging() const { return dragging_; }

    Event<Vector2> EventOnValueChanged;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    // Content bounds in the viewport's local coordinates, grown to the viewport's size about the
    // content's pivot where it is smaller.
    Rect ContentBounds();
    // How far the content must move (viewport units) to respect the clamp.
    Vector2 ClampOffset(const Rect& content, const Rect& view) const;
    void MoveContent(const Vector2& delta);
    void RefreshContentLayout();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    ScrollMovement movement_ = ScrollMovement::Clamped;
    bool inertia_ = true;
    float deceleration_ = 0.135f;

    bool dragging_ = false;
    int dragPointer_ = -1;
    Vector2 pointerStart_{0.0f};
    Vector2 contentStart_{0.0f};
    Vector2 velocity_{0.0f};
    Vector2 lastContentPosition_{0.0f};
    Vector2 lastReported_{-1.0f};
};

} // namespace Engine::UI
