/*
 * Moves a content rect inside a viewport, by dragging, by gliding or by a normalised position.
 * Measurements are made in the viewport's local coordinates: ContentBounds gives the content's box
 * there and ClampOffset the correction that closes a gap at an edge. The drag handlers place the
 * content directly, while LateUpdate refreshes the layout, clamps and glides when no drag is on,
 * samples the velocity during one, and raises the change event last. The velocity sampled while
 * dragging is what the glide starts from.
 */
#include "engine/UI/ScrollRect.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/UI/LayoutGroup.h"
#include "engine/UI/RectTransform.h"

namespace Engine::UI
{

void ScrollRect::SetContent(RectTransform* content)
{
    content_ = content;
    velocity_ = Vector2(0.0f);
    // Without this the next velocity sample would measure the jump from the old content's position
    // to the new one's.
    if (content)
        lastContentPosition_ = content->AnchoredPosition();
}

RectTransform& ScrollRect::Viewport() const
{
    if (RectTransform* v = viewport_.Get())
        return *v;
    return RectTransform::Of(gameObject());
}

void ScrollRect::SetViewport(RectTransform* viewport) { viewport_ = viewport; }

void ScrollRect::OnDisable()
{
    // A drag cut off here does not resume: OnDrag ignores the pointer until a new OnBeginDrag.
    dragging_ = false;
    velocity_ = Vector2(0.0f);
}

// Lays out the content's own enabled groups now, so that bounds measured next reflect its current
// children.
void ScrollRect::RefreshContentLayout()
{
    RectTransform* content = content_.Get();
    if (!content)
        return;
    std::vector<LayoutGroup*> groups;
    content->gameObject().GetComponents(groups);
    for (LayoutGroup* g : groups)
        if (g->Enabled())
            g->LayoutNow();
}

Rect ScrollRect::ContentBounds()
{
    RectTransform* content = content_.Get();
    if (!content)
        return Rect{};
    RectTransform& view = Viewport();
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    // The viewport must be in its final place before world corners are taken into its space.
    // Taking the minimum and maximum of all four corners keeps the box right for rotated content
    // too.
    view.SyncChain();
    Vector2 lo(INFINITY);
    Vector2 hi(-INFINITY);
    for (const Vector3& c : corners)
    {
        const Vector2 p = Math::XY(view.transform().InverseTransformPoint(c));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const Vector2 viewSize = view.Size();
    const Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis)
    {
        // A content 100 high in a view 300 high leaves an excess of 200. With pivot y 1 all of it
        // is added below, so the box keeps the content's top edge and clamping holds it at the
        // top.
        const float excess = viewSize[axis] - (hi[axis] - lo[axis]);
        if (excess > 0.0f)
        {
            lo[axis] -= excess * pivot[axis];
            hi[axis] += excess * (1.0f - pivot[axis]);
        }
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 ScrollRect::ClampOffset(const Rect& content, const Rect& view) const
{
    Vector2 offset(0.0f);
    if (movement_ != ScrollMovement::Clamped)
        return offset;
    for (int axis = 0; axis < 2; ++axis)
    {
        if ((axis == 0 && !horizontal_) || (axis == 1 && !vertical_))
            continue;
        // With the view at 0..300 and content at 40..540, minOffset is -40 and the content moves
        // down to close the gap below. Content at -250..250 gives maxOffset 50 and moves up.
        // Bounds are never smaller than the view, so both gaps cannot be open at once; the
        // tolerance keeps rounding noise from counting as a gap, which would stop a glide.
        const float minOffset = view.Min()[axis] - content.Min()[axis];
        const float maxOffset = view.Max()[axis] - content.Max()[axis];
        if (minOffset < -0.001f)
            offset[axis] = minOffset;
        else if (maxOffset > 0.001f)
            offset[axis] = maxOffset;
    }
    return offset;
}

void ScrollRect::MoveContent(const Vector2& delta)
{
    if (RectTransform* content = content_.Get(); content && delta != Vector2(0.0f))
        content->SetAnchoredPosition(content->AnchoredPosition() + delta);
}

Vector2 ScrollRect::NormalizedPosition()
{
    const Rect bounds = ContentBounds();
    const Rect view = Viewport().GetRect();
    Vector2 out(0.0f);
    for (int axis = 0; axis < 2; ++axis)
    {
        const float hidden = bounds.Size()[axis] - view.Size()[axis];
        if (hidden <= 0.001f)
            out[axis] = view.Min()[axis] > bounds.Min()[axis] + 0.001f ? 1.0f : 0.0f;
        else
            out[axis] = (view.Min()[axis] - bounds.Min()[axis]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(const Vector2& p)
{
    RefreshContentLayout();
    const Rect bounds = ContentBounds();
    const Rect view = Viewport().GetRect();
    Vector2 delta(0.0f);
    for (int axis = 0; axis < 2; ++axis)
    {
        const float hidden = bounds.Size()[axis] - view.Size()[axis];
        if (hidden <= 0.0f)
            continue;
        // The inverse of NormalizedPosition: 0.75 of 200 hidden puts the content's lower edge 150
        // below the view's. The event is left to LateUpdate.
        const float wantMin = view.Min()[axis] - Math::Clamp01(p[axis]) * hidden;
        delta[axis] = wantMin - bounds.Min()[axis];
    }
    MoveContent(delta);
    velocity_ = Vector2(0.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition(Vector2(NormalizedPosition().x, y)); }

void ScrollRect::SetHorizontalNormalizedPosition(float x)
{
    SetNormalizedPosition(Vector2(x, NormalizedPosition().y));
}

void ScrollRect::OnBeginDrag(PointerEventData& e)
{
    RectTransform* content = content_.Get();
    // While one pointer drags, a second one cannot take over.
    if (!content || !IsActiveAndEnabled() || dragging_)
        return;
    // Measured from the press, so the content stays under the finger across the drag threshold.
    Vector2 local;
    if (!Viewport().ScreenPointToLocal(e.pressPosition, local))
        return;
    dragging_ = true;
    dragPointer_ = e.pointerId;
    pointerStart_ = local;
    contentStart_ = content->AnchoredPosition();
    velocity_ = Vector2(0.0f);
}

void ScrollRect::OnDrag(PointerEventData& e)
{
    RectTransform* content = content_.Get();
    if (!dragging_ || e.pointerId != dragPointer_ || !content || !IsActiveAndEnabled())
        return;
    Vector2 local;
    if (!Viewport().ScreenPointToLocal(e.position, local))
        return;
    // Measured from the start of the drag, not from the last event, so errors do not add up, and a
    // pointer that overshot an edge must come back to it before the content moves again.
    Vector2 delta = local - pointerStart_;
    if (!horizontal_)
        delta.x = 0.0f;
    if (!vertical_)
        delta.y = 0.0f;
    content->SetAnchoredPosition(contentStart_ + delta);
    MoveContent(ClampOffset(ContentBounds(), Viewport().GetRect()));
}

void ScrollRect::OnEndDrag(PointerEventData& e)
{
    // The velocity is kept, for LateUpdate to glide on.
    if (e.pointerId == dragPointer_)
        dragging_ = false;
}

void ScrollRect::LateUpdate()
{
    RectTransform* content = content_.Get();
    if (!content)
        return;
    RefreshContentLayout();
    const float dt = GetWorld().GetTime().unscaledDeltaTime;
    const Rect view = Viewport().GetRect();
    if (!dragging_)
    {
        const Vector2 offset = ClampOffset(ContentBounds(), view);
        Vector2 move(0.0f);
        for (int axis = 0; axis < 2; ++axis)
        {
            const bool enabled = axis == 0 ? horizontal_ : vertical_;
            if (!enabled)
                velocity_[axis] = 0.0f;
            else if (offset[axis] != 0.0f)
            {
                // An open gap is closed in full this frame, with no easing, and ends the glide on
                // that axis.
                move[axis] = offset[axis];
                velocity_[axis] = 0.0f;
            }
            else if (inertia_)
            {
                // The power makes the decay independent of frame rate: at a rate of 0.135, 1000
                // units per second falls to 135 after one second. Decay alone would not reach
                // zero, hence the cut-off below 1.
                velocity_[axis] *= std::pow(deceleration_, dt);
                if (std::fabs(velocity_[axis]) < 1.0f)
                    velocity_[axis] = 0.0f;
                move[axis] = velocity_[axis] * dt;
            }
            else
                velocity_[axis] = 0.0f;
        }
        MoveContent(move);
        // Gliding into an edge stops there.
        const Vector2 after = ClampOffset(ContentBounds(), view);
        for (int axis = 0; axis < 2; ++axis)
            if (after[axis] != 0.0f)
                velocity_[axis] = 0.0f;
        MoveContent(after);
    }
    const Vector2 position = content->AnchoredPosition();
    if (dragging_ && inertia_ && dt > 0.0f)
    {
        // Blending smooths uneven pointer input: a frame of 0.02 s takes in a fifth of the new
        // measurement. Holding still before release lets the velocity fade, so the content does
        // not fly off.
        const Vector2 measured = (position - lastContentPosition_) / dt;
        velocity_ = glm::mix(velocity_, measured, Math::Clamp01(dt * 10.0f));
    }
    lastContentPosition_ = position;
    const Vector2 normalized = NormalizedPosition();
    if (normalized != lastReported_)
    {
        // The starting value of -1 on both axes means nothing was reported yet; the first position
        // is stored without raising the event.
        const bool first = lastReported_ == Vector2(-1.0f);
        lastReported_ = normalized;
        if (!first)
            EventOnValueChanged.Raise(normalized);
    }
}

} // namespace Engine::UI
