#pragma once
// Base of the layout groups: a component that places its active children (those with a
// RectTransform, in sibling order) inside its rect less the padding, the block of children aligned
// by childAlignment. With content fitting on an axis it first sizes its own rect to hold the
// children (padding included), as a scroll list's content does.
//
// Canvases run LayoutTree on their tree before hit-testing and drawing: sizes bottom-up (so a
// fitted group inside another is measured before its parent places it), then positions top-down.
// LayoutNow does one group at once, for code that reads positions in the frame it changed them.
// A laid-out child is anchored at the group's top-left corner; its pivot is kept.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/UI/TextAnchor.h"

namespace Engine::UI
{

class RectTransform;

struct RectOffset
{
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component
{
public:
    LayoutGroup() { MarkUIKind(UILayoutGroup); }

    const RectOffset& Padding() const { return padding_; }
    void SetPadding(const RectOffset& p) { padding_ = p; }
    TextAnchor ChildAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor a) { alignment_ = a; }
    bool FitsWidth() const { return fitWidth_; }
    bool FitsHeight() const { return fitHeight_; }
    // Content size fitting: the group's own size follows its children on that axis.
    void SetContentFit(bool width, bool height)
    {
        fitWidth_ = width;
        fitHeight_ = height;
    }

    // Size the children and padding need.
    virtual Vector2 PreferredSize() = 0;
    // Fits this group's rect (when asked to), then places its children.
    void LayoutNow();

    // Fitting bottom-up, then placing top-down, over every enabled group in the subtree.
    static void LayoutTree(Transform& root);

protected:
    // The active children's rects, in order; valid until the next call.
    const std::vector<RectTransform*>& LayoutChildren() const;
    RectTransform& Self();
    virtual void PlaceChildren() = 0;
    // Where the children's block starts, from the rect's top-left (x right, y down), for a block
    // of the given size.
    Vector2 BlockStart(const Vector2& block);
    // Puts a child's rect of size w x h with its top-left corner at x, y from the group's top-left
    // (x right, y down).
    static void PlaceChild(RectTransform& child, float x, float y, float w, float h);

private:
    void Fit();
    static void FitPass(Transform& node);
    static void PlacePass(Transform& node);

    RectOffset padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool fitWidth_ = false;
    bool fitHeight_ = false;
    mutable std::vector<RectTransform*> children_;
};

} // namespace Engine::UI
