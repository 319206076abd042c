/*
 * Sizes layout groups and positions their children through two steps that derived groups supply,
 * PreferredSize and PlaceChildren. A tree gets one complete fitting pass and then one complete
 * placing pass; a single group runs the same steps back to back. Derived groups take their list
 * from LayoutChildren, their origin from BlockStart, and write each rect with PlaceChild.
 */
#include "engine/UI/LayoutGroup.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/RectTransform.h"

namespace Engine::UI
{

const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const
{
    // Layouts run every frame: the list lives in a buffer the group keeps.
    children_.clear();
    for (Transform* child : transform().Children())
    {
        GameObject& go = child->gameObject();
        if (go.IsDestroyed() || !go.ActiveSelf())
            continue;
        if (RectTransform* rt = RectTransform::On(go))
            children_.push_back(rt);
    }
    return children_;
}

RectTransform& LayoutGroup::Self() { return RectTransform::Of(gameObject()); }

Vector2 LayoutGroup::BlockStart(const Vector2& block)
{
    const Vector2 size = Self().Size();
    const Vector2 avail(size.x - padding_.left - padding_.right, size.y - padding_.top - padding_.bottom);
    // The alignment's number splits into a column (% 3) and a row (/ 3), each giving 0, 0.5 or 1
    // of the free space. Value 5 gives 1 and 0.5: with 40 units free across and a left padding of
    // 10, x is 50.
    const float fx = 0.5f * static_cast<float>(static_cast<int>(alignment_) % 3);
    const float fy = 0.5f * static_cast<float>(static_cast<int>(alignment_) / 3);
    return Vector2(padding_.left + (avail.x - block.x) * fx, padding_.top + (avail.y - block.y) * fy);
}

void LayoutGroup::PlaceChild(RectTransform& child, float x, float y, float w, float h)
{
    const Vector2 pivot = child.Pivot();
    const Vector2 topLeft(0.0f, 1.0f);
    // Anchors come first: only when they coincide does the size delta equal the size compared
    // next.
    if (child.AnchorMin() != topLeft || child.AnchorMax() != topLeft)
        child.SetAnchors(topLeft, topLeft);
    if (child.SizeDelta() != Vector2(w, h))
        child.SetSizeDelta(Vector2(w, h));
    // Layout y runs down, anchored y runs up. For x 10, y 20, size 100 x 40 and a centred pivot
    // this is (60, -40).
    const Vector2 position(x + pivot.x * w, -(y + (1.0f - pivot.y) * h));
    if (child.AnchoredPosition() != position)
        child.SetAnchoredPosition(position);
}

void LayoutGroup::Fit()
{
    if (!fitWidth_ && !fitHeight_)
        return;
    const Vector2 preferred = PreferredSize();
    RectTransform& self = Self();
    if (fitWidth_ && self.Size().x != preferred.x)
        self.SetSizeWithCurrentAnchors(0, preferred.x);
    if (fitHeight_ && self.Size().y != preferred.y)
        self.SetSizeWithCurrentAnchors(1, preferred.y);
}

void LayoutGroup::LayoutNow()
{
    Fit();
    PlaceChildren();
}

void LayoutGroup::FitPass(Transform& node)
{
    GameObject& go = node.gameObject();
    if (go.IsDestroyed() || !go.ActiveInHierarchy())
        return;
    for (Transform* child : node.Children())
        FitPass(*child);
    for (const auto& c : go.Components())
        if (c->HasUIKind(UILayoutGroup) && !c->IsDestroyed() && c->Enabled())
            static_cast<LayoutGroup*>(c.get())->Fit();
}

void LayoutGroup::PlacePass(Transform& node)
{
    GameObject& go = node.gameObject();
    if (go.IsDestroyed() || !go.ActiveInHierarchy())
        return;
    // The parent places first because it may resize a nested group, which then aligns its own
    // children within the new size.
    for (const auto& c : go.Components())
        if (c->HasUIKind(UILayoutGroup) && !c->IsDestroyed() && c->Enabled())
            static_cast<LayoutGroup*>(c.get())->PlaceChildren();
    for (Transform* child : node.Children())
        PlacePass(*child);
}

void LayoutGroup::LayoutTree(Transform& root)
{
    FitPass(root);
    PlacePass(root);
}

} // namespace Engine::UI
