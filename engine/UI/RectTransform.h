#pragma once
// The rectangle of a UI object, a component beside its Transform. The rectangle is placed inside
// the parent's rectangle by anchors (normalised corners of the parent rect, 0,0 bottom-left) and a
// pivot (normalised point of this rect): its size is the anchored span of the parent plus
// sizeDelta, and its pivot sits at anchoredPosition from the anchor reference point (the anchors
// blended by the pivot). Rotation and scale are the Transform's, about the pivot.
//
// Contract with the Transform: the RectTransform owns the x and y of the local position and writes
// them whenever it syncs (every setter, every canvas layout and draw, every world read). Moving the
// Transform directly (a tween, game code, a re-parent keeping the world placement) is read back at
// the next sync as a change of the anchored position, so both ways of moving a UI object agree.
// Without a parent RectTransform (a canvas root) the Transform alone places the rect, anchors are
// inert and the size is sizeDelta.
//
// Local coordinates are the Transform's: the pivot is the origin, so GetRect() runs from
// -pivot * size to (1 - pivot) * size. In a screen-space canvas world units are screen pixels.
//
// Add one with RectTransform::Of(object) (get or add) so widgets and layout code never make two.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Render/Rect.h"

namespace Engine::UI
{

class Canvas;

class RectTransform : public Component
{
public:
    RectTransform() { MarkUIKind(UIRectTransform); }
    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);
    // The object's RectTransform, or null; found by its mark, without a type search (the canvas's
    // per-frame walks ask it of every object they visit).
    static RectTransform* On(const GameObject& object);
    // A new object with a RectTransform under the parent (null: a root).
    static RectTransform& Create(std::string name, Transform* parent = nullptr);
    static RectTransform& Create(std::string name, RectTransform& parent);

    void Awake() override;

    const Vector2& AnchorMin() const { return anchorMin_; }
    const Vector2& AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(const Vector2& a);
    void SetAnchorMax(const Vector2& a);
    void SetAnchors(const Vector2& min, const Vector2& max);
    const Vector2& Pivot() const { return pivot_; }
    void SetPivot(const Vector2& p);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& p);
    const Vector2& SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& s);
    // Corner offsets from the anchors: lower-left and upper-right.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);
    // Anchors on the parent's corners and no offsets: the rect fills its parent.
    void Stretch();
    // Size along one axis (0 = x, 1 = y) whatever the anchors span.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Anchors together at one point, pivot there too, and a fixed size at an offset from it.
    void Place(const Vector2& anchor, const Vector2& size, const Vector2& offset = Vector2(0.0f));

    Vector3 LocalScale() const;
    void SetLocalScale(const Vector3& s);
    // Rotation about z in degrees, (-180, 180].
    float LocalRotationZ() const;
    void SetLocalRotationZ(float degrees);

    // Size of the rect in local units.
    Vector2 Size() const;
    // The rect in local coordinates (pivot at the origin).
    Rect GetRect() const;
    // Corners in world units (screen pixels for screen-space canvases): lower-left, upper-left,
    // upper-right, lower-right.
    void GetWorldCorners(Vector3 out[4]) const;
    // Axis-aligned bounds of the world corners.
    Rect WorldRect() const;
    // Screen pixels of the world corners' bounds (screen-space canvases: the world rect; world
    // canvases: projected through their camera). An empty rect when it cannot be projected.
    Rect ScreenRect() const;
    // Screen point to this rect's local coordinates (through the canvas's camera for world
    // canvases); false when the point cannot be mapped (no camera, plane seen edge-on).
    bool ScreenPointToLocal(const Vector2& screen, Vector2& local) const;
    bool ContainsScreenPoint(const Vector2& screen) const;
    // The same for a rect whose chain is already synced (a canvas walk syncs top-down) and whose
    // root canvas the caller knows: no sync, no search up the tree.
    bool ContainsScreenPointSynced(const Vector2& screen, const Canvas* root) const;

    RectTransform* ParentRect() const;
    // The nearest Canvas on this object or above, and the root of that canvas's tree.
    Canvas* GetCanvas() const;
    Canvas* GetRootCanvas() const;

    // Writes the local position from the anchors (after reading back any direct move of the
    // Transform). Canvases call it top-down; SyncChain does the whole parent chain first.
    void SyncPlacement();
    void SyncChain();
    // SyncPlacement for a walk that goes top-down and carries the sizes along: `parent` is the
    // rect of this object's parent (null when it has none) and `parentSize` that rect's size.
    // Answers this rect's size, for the children.
    Vector2 SyncPlacementUnder(const RectTransform* parent, const Vector2& parentSize);
    // Size() for the same walk, without syncing.
    Vector2 SizeUnder(const RectTransform* parent, const Vector2& parentSize) const
    {
        return parent ? SizeIn(parentSize) : Size();
    }

private:
    // Anchor reference point in the parent's local coordinates.
    Vector2 AnchorReference() const;
    // The same, and the size and anchored position, for a parent rect and size already known.
    Vector2 AnchorReferenceIn(const RectTransform& parent, const Vector2& parentSize) const;
    Vector2 SizeIn(const Vector2& parentSize) const;
    Vector2 AnchoredPositionIn(const RectTransform& parent, const Vector2* parentSize) const;
    // Takes any direct move of the Transform into anchoredPosition_.
    void Absorb();
    // Writes the local position for the current anchored position.
    void Write();
    void WriteAt(const Vector2& reference);
    // Screen point to local coordinates through the given root canvas, placement as it stands.
    bool MapScreenPoint(const Vector2& screen, const Canvas* root, Vector2& local) const;

    Vector2 anchorMin_{0.5f};
    Vector2 anchorMax_{0.5f};
    Vector2 pivot_{0.5f};
    Vector2 anchoredPosition_{0.0f};
    Vector2 sizeDelta_{100.0f};

    // What the last sync wrote, to tell our own writes from outside moves.
    bool synced_ = false;
    Vector2 writtenLocal_{0.0f};
    Vector2 writtenReference_{0.0f};
    const Transform* writtenParent_ = nullptr;

    // The parent's rect as last found, for the parent it was found under: layouts and hit tests
    // ask for it many times a frame, and a component search each time dominated the UI pass.
    mutable const Transform* parentRectOf_ = nullptr;
    mutable Ref<RectTransform> parentRect_;
};

} // namespace Engine::UI
