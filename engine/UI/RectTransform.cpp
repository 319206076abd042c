/*
 * Keeps an anchored rect and the Transform's local position in agreement, in both directions. The
 * anchors, pivot, size delta and anchored position are stored here; Write turns them into a local
 * position and remembers what it wrote, and Absorb compares the Transform with that record to pick
 * up moves made from outside. Most setters therefore run Absorb, change their fields, then Write.
 * Sizes are not stored but worked out from the parent chain on request. World and screen queries
 * first sync the chain from the top down, except the variants that rely on the caller having done
 * so.
 */
#include "engine/UI/RectTransform.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Canvas.h"

namespace Engine::UI
{

RectTransform& RectTransform::Of(GameObject& object)
{
    if (RectTransform* rt = On(object))
        return *rt;
    return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::On(const GameObject& object)
{
    for (const auto& c : object.Components())
        if (c->HasUIKind(UIRectTransform) && !c->IsDestroyed())
            return static_cast<RectTransform*>(c.get());
    return nullptr;
}

RectTransform& RectTransform::Create(std::string name, Transform* parent)
{
    GameObject* go = World::Current()->CreateGameObject(std::move(name), parent);
    return *go->AddComponent<RectTransform>();
}

RectTransform& RectTransform::Create(std::string name, RectTransform& parent)
{
    return Create(std::move(name), &parent.transform());
}

void RectTransform::Awake()
{
    std::vector<RectTransform*> all;
    gameObject().GetComponents(all);
    if (all.size() > 1)
        Log::Warning("An object has more than one RectTransform; use RectTransform::Of", Name());
    Write();
}

RectTransform* RectTransform::ParentRect() const
{
    const Transform* p = transform().Parent();
    if (p == nullptr)
        return nullptr;
    // Only a rect that was found is kept: a parent without one may gain one later.
    if (p == parentRectOf_)
        if (RectTransform* kept = parentRect_.Get())
            return kept;
    RectTransform* found = On(p->gameObject());
    parentRectOf_ = p;
    parentRect_ = Ref<RectTransform>(found);
    return found;
}

Vector2 RectTransform::Size() const
{
    const RectTransform* parent = ParentRect();
    // Each call recurses up to the topmost rect. With no parent rect the anchors contribute
    // nothing and the size is the size delta.
    return SizeIn(parent ? parent->Size() : Vector2(0.0f));
}

Vector2 RectTransform::SizeIn(const Vector2& parentSize) const
{
    // A parent 800 wide, anchors 0.25 to 0.75 and a delta of -20 give 400 - 20 = 380.
    return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::GetRect() const
{
    const Vector2 size = Size();
    // The pivot is the local origin: 200 x 100 with pivot (0.5, 0) starts at (-100, 0).
    const Vector2 min = -pivot_ * size;
    return Rect{min.x, min.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const
{
    const RectTransform* parent = ParentRect();
    if (!parent)
        return Vector2(0.0f);
    return AnchorReferenceIn(*parent, parent->Size());
}

Vector2 RectTransform::AnchorReferenceIn(const RectTransform& parent, const Vector2& parentSize) const
{
    // The parent's rect runs from -pivot * size (GetRect), written out so both paths round alike.
    const Vector2 parentMin = -parent.pivot_ * parentSize;
    // The reference is the point between the anchors at this rect's own pivot fraction. In a
    // parent 800 wide with a centred pivot, anchors 0 to 1 and own pivot 0.25 give -400 + 200 =
    // -200.
    const Vector2 blend = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parentMin + parentSize * blend;
}

Vector2 RectTransform::AnchoredPosition() const
{
    const RectTransform* parent = ParentRect();
    if (!parent)
    {
        const Vector3& lp = transform().LocalPosition();
        return Vector2(lp.x, lp.y);
    }
    return AnchoredPositionIn(*parent, nullptr);
}

Vector2 RectTransform::AnchoredPositionIn(const RectTransform& parent, const Vector2* parentSize) const
{
    const Vector3& lp = transform().LocalPosition();
    const Vector2 local(lp.x, lp.y);
    // Nothing has been written under a parent rect yet, so there is no record to compare with and
    // the stored value stands.
    if (!synced_)
        return anchoredPosition_;
    if (writtenParent_ != transform().Parent())
    {
        // Re-parented. An unchanged local position means the caller kept the local placement, so
        // the anchored position stays; otherwise the world placement was kept and is measured
        // against the new parent.
        if (local == writtenLocal_)
            return anchoredPosition_;
        return local - AnchorReferenceIn(parent, parentSize ? *parentSize : parent.Size());
    }
    // A changed local position is an outside move, measured from the reference used in the last
    // write, so a parent resized since then does not count as movement. Written as 100 + 20 and
    // moved to 150, it now reads 50.
    if (local != writtenLocal_)
        return local - writtenReference_;
    return anchoredPosition_;
}

// Must run before Write, which would otherwise overwrite an outside move with the old placement.
void RectTransform::Absorb() { anchoredPosition_ = AnchoredPosition(); }

void RectTransform::Write()
{
    // Without a parent rect there is no reference point; the Transform's own position is
    // authoritative and any earlier record is void.
    if (!ParentRect())
    {
        synced_ = false;
        return;
    }
    WriteAt(AnchorReference());
}

void RectTransform::WriteAt(const Vector2& reference)
{
    Transform& t = transform();
    const Vector3 lp = t.LocalPosition();
    const Vector2 want = reference + anchoredPosition_;
    // Skips the Transform when it already matches, and carries its z through. The record below is
    // refreshed either way, since the reference or parent may have changed while the position did
    // not.
    if (want.x != lp.x || want.y != lp.y)
        t.SetLocalPosition(Vector3(want, lp.z));
    writtenLocal_ = want;
    writtenReference_ = reference;
    writtenParent_ = t.Parent();
    synced_ = true;
}

void RectTransform::SyncPlacement()
{
    Absorb();
    Write();
}

// For walking a tree downwards: the caller passes the parent's size, and the returned size serves
// as the parentSize for this rect's children, which avoids climbing the chain at each node. The
// parent given must be this rect's actual parent rect, already placed.
Vector2 RectTransform::SyncPlacementUnder(const RectTransform* parent, const Vector2& parentSize)
{
    if (!parent)
    {
        SyncPlacement();
        return Size();
    }
    anchoredPosition_ = AnchoredPositionIn(*parent, &parentSize);
    WriteAt(AnchorReferenceIn(*parent, parentSize));
    return SizeIn(parentSize);
}

void RectTransform::SyncChain()
{
    // Ancestors settle first because each placement depends on the parent's size and the world
    // position on all of them. At the top, a canvas places itself before its rect is synced.
    if (RectTransform* parent = ParentRect())
        parent->SyncChain();
    else if (Canvas* canvas = GetComponent<Canvas>())
        canvas->PlaceOnScreen();
    SyncPlacement();
}

// The anchored position and size delta keep their values, so the rect itself moves or resizes: in
// a parent 800 wide, lowering the minimum from 0.5 to 0 widens it by 400.
void RectTransform::SetAnchorMin(const Vector2& a)
{
    Absorb();
    anchorMin_ = a;
    Write();
}

void RectTransform::SetAnchorMax(const Vector2& a)
{
    Absorb();
    anchorMax_ = a;
    Write();
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max)
{
    Absorb();
    anchorMin_ = min;
    anchorMax_ = max;
    Write();
}

void RectTransform::SetPivot(const Vector2& p)
{
    Absorb();
    // The anchored position now refers to the new pivot, so the rect shifts relative to its
    // parent.
    pivot_ = p;
    Write();
}

void RectTransform::SetAnchoredPosition(const Vector2& p)
{
    if (!ParentRect())
    {
        const Vector3 lp = transform().LocalPosition();
        transform().SetLocalPosition(Vector3(p, lp.z));
        anchoredPosition_ = p;
        return;
    }
    // A re-parent not yet seen must not be mistaken for a move made after this call.
    Absorb();
    anchoredPosition_ = p;
    Write();
}

void RectTransform::SetSizeDelta(const Vector2& s)
{
    Absorb();
    sizeDelta_ = s;
    Write();
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }

Vector2 RectTransform::OffsetMax() const { return AnchoredPosition() + sizeDelta_ * (Vector2(1.0f) - pivot_); }

void RectTransform::SetOffsetMin(const Vector2& v)
{
    Absorb();
    // Moves the lower-left edges and leaves the upper-right ones in place. With size 100, pivot
    // 0.5 and position 0 the minimum is -50; setting -70 gives size 120 and position -10, and the
    // maximum stays 50.
    const Vector2 offset = v - (anchoredPosition_ - sizeDelta_ * pivot_);
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (Vector2(1.0f) - pivot_);
    Write();
}

void RectTransform::SetOffsetMax(const Vector2& v)
{
    Absorb();
    const Vector2 offset = v - (anchoredPosition_ + sizeDelta_ * (Vector2(1.0f) - pivot_));
    sizeDelta_ += offset;
    // The mirror case: the position shifts by the pivot's share of the growth, which holds the
    // lower-left edges still.
    anchoredPosition_ += offset * pivot_;
    Write();
}

void RectTransform::Stretch()
{
    // No Absorb is needed, as the anchored position is replaced outright. The pivot is kept.
    anchorMin_ = Vector2(0.0f);
    anchorMax_ = Vector2(1.0f);
    sizeDelta_ = Vector2(0.0f);
    anchoredPosition_ = Vector2(0.0f);
    Write();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    if (axis < 0 || axis > 1)
    {
        Log::Error(fmt::format("RectTransform.SetSizeWithCurrentAnchors: no axis {}", axis), Name());
        return;
    }
    Absorb();
    const RectTransform* parent = ParentRect();
    const float parentSize = parent ? parent->Size()[axis] : 0.0f;
    // Solves SizeIn for the delta: a size of 300 in a parent of 800 with anchors 0 to 0.5 needs
    // 300 - 400 = -100.
    sizeDelta_[axis] = size - parentSize * (anchorMax_[axis] - anchorMin_[axis]);
    Write();
}

void RectTransform::Place(const Vector2& anchor, const Vector2& size, const Vector2& offset)
{
    anchorMin_ = anchor;
    anchorMax_ = anchor;
    // Sharing the anchor as pivot makes the offset a corner or edge distance: anchor (1, 1) with
    // offset (-10, -10) sits 10 units inside the parent's top-right corner.
    pivot_ = anchor;
    sizeDelta_ = size;
    anchoredPosition_ = offset;
    Write();
}

Vector3 RectTransform::LocalScale() const { return transform().LocalScale(); }

void RectTransform::SetLocalScale(const Vector3& s) { transform().SetLocalScale(s); }

float RectTransform::LocalRotationZ() const { return Math::AngleZ(transform().LocalRotation()); }

void RectTransform::SetLocalRotationZ(float degrees) { transform().SetLocalRotation(Math::EulerZ(degrees)); }

void RectTransform::GetWorldCorners(Vector3 out[4]) const
{
    // Syncing refreshes derived placement only; the rect itself does not change.
    const_cast<RectTransform*>(this)->SyncChain();
    const Rect r = GetRect();
    const Transform& t = transform();
    // Corners go bottom-left, top-left, top-right, bottom-right in the rect's own axes.
    out[0] = t.TransformPoint(Vector3(r.x, r.y, 0.0f));
    out[1] = t.TransformPoint(Vector3(r.x, r.y + r.height, 0.0f));
    out[2] = t.TransformPoint(Vector3(r.x + r.width, r.y + r.height, 0.0f));
    out[3] = t.TransformPoint(Vector3(r.x + r.width, r.y, 0.0f));
}

namespace
{
// Needs at least one point. The box is axis-aligned, so a rotated rect gets a box larger than
// itself.
Rect Bounds(const Vector2* points, int n)
{
    Vector2 lo = points[0];
    Vector2 hi = points[0];
    for (int i = 1; i < n; ++i)
    {
        lo = glm::min(lo, points[i]);
        hi = glm::max(hi, points[i]);
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
} // namespace

Rect RectTransform::WorldRect() const
{
    Vector3 c[4];
    GetWorldCorners(c);
    const Vector2 p[4] = {Math::XY(c[0]), Math::XY(c[1]), Math::XY(c[2]), Math::XY(c[3])};
    return Bounds(p, 4);
}

Rect RectTransform::ScreenRect() const
{
    Vector3 c[4];
    GetWorldCorners(c);
    Canvas* canvas = GetRootCanvas();
    // Here world x and y are used directly as screen coordinates; otherwise each corner is
    // projected through the event camera, and without one the result is a default Rect.
    if (!canvas || canvas->IsScreenSpace())
    {
        const Vector2 p[4] = {Math::XY(c[0]), Math::XY(c[1]), Math::XY(c[2]), Math::XY(c[3])};
        return Bounds(p, 4);
    }
    Camera* camera = canvas->EventCamera();
    if (!camera)
        return Rect{};
    Vector2 p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = Math::XY(camera->WorldToScreenPoint(c[i]));
    return Bounds(p, 4);
}

bool RectTransform::ScreenPointToLocal(const Vector2& screen, Vector2& local) const
{
    const_cast<RectTransform*>(this)->SyncChain();
    return MapScreenPoint(screen, GetRootCanvas(), local);
}

// Does not sync, so the chain must be up to date. When it returns false, local is left untouched.
bool RectTransform::MapScreenPoint(const Vector2& screen, const Canvas* root, Vector2& local) const
{
    const Transform& t = transform();
    if (!root || root->RenderMode() == CanvasRenderMode::ScreenSpaceOverlay)
    {
        const Vector3 p = t.InverseTransformPoint(Vector3(screen, t.Position().z));
        local = Math::XY(p);
        return true;
    }
    Camera* camera = root->EventCamera();
    if (!camera)
        return false;
    const Ray ray = camera->ScreenPointToRay(screen);
    const Vector3 origin = t.Position();
    const Vector3 normal = t.TransformDirection(Vector3(0.0f, 0.0f, 1.0f));
    const float facing = glm::dot(ray.direction, normal);
    // The ray runs almost parallel to the rect's plane, and the division below would blow up.
    if (std::fabs(facing) < Math::Epsilon)
        return false;
    const float distance = glm::dot(origin - ray.origin, normal) / facing;
    // The plane lies behind the ray's origin.
    if (distance < 0.0f)
        return false;
    local = Math::XY(t.InverseTransformPoint(ray.GetPoint(distance)));
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen) const
{
    Vector2 local;
    // The mapping must succeed before local is read, so the order of the two tests matters.
    return ScreenPointToLocal(screen, local) && GetRect().Contains(local);
}

// Saves the walk up the chain and the canvas lookup when many rects are tested against one point
// after a single sync.
bool RectTransform::ContainsScreenPointSynced(const Vector2& screen, const Canvas* root) const
{
    Vector2 local;
    return MapScreenPoint(screen, root, local) && GetRect().Contains(local);
}

Canvas* RectTransform::GetCanvas() const { return Canvas::NearestFrom(&transform()); }

Canvas* RectTransform::GetRootCanvas() const
{
    Canvas* canvas = GetCanvas();
    return canvas ? canvas->RootCanvas() : nullptr;
}

} // namespace Engine::UI
