/*
 * Stores local placement and derives world placement on demand: setters write local values and
 * call Invalidate, and the next read refills the matrix, inverse or rotation cache it needs. Two
 * shortcuts save work: under parents that add no placement, local values serve as world values,
 * and a quiet subtree is not walked again. Both depend on reads calling MarkAncestorsObserved, so
 * that the next change of an ancestor reaches this transform.
 */
#include "engine/Core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"

namespace Engine
{

void Transform::Invalidate()
{
    ++worldVersion_;
    dirty_ = true;
    inverseDirty_ = true;
    rotationDirty_ = true;
    // A worm segment's visual child, for one, is read only when a frame is drawn: without a
    // window its transform is never touched again after the first move.
    if (subtreeQuiet_)
        return;
    // Plainness depends on the whole chain above, so each descendant forgets its cached answer
    // along with its placement.
    for (Transform* c : children_)
    {
        c->parentPlain_ = Plainness::Unknown;
        c->Invalidate();
    }
    subtreeQuiet_ = true;
}

// Climbs through ParentIsPlain, which caches at each level, so siblings reuse their parent's
// answer. The comparison is exact: a parent at x = 0.001 counts as placed. Ancestors are marked
// observed because the answer kept here is only forgotten if their next Invalidate walks down.
bool Transform::MeasureParentPlain() const
{
    MarkAncestorsObserved();
    parentPlain_ = parent_->localPosition_ == Vector3(0.0f) && parent_->localRotation_ == Math::Identity() &&
                           parent_->localScale_ == Vector3(1.0f) && parent_->ParentIsPlain()
                       ? Plainness::Plain
                       : Plainness::Placed;
    return parentPlain_ == Plainness::Plain;
}

void Transform::SetLocalPosition(const Vector3& p)
{
    localPosition_ = p;
    Invalidate();
}

void Transform::SetLocalRotation(const Quaternion& q)
{
    localRotation_ = glm::normalize(q);
    Invalidate();
}

void Transform::SetLocalScale(const Vector3& s)
{
    localScale_ = s;
    Invalidate();
}

const Matrix4& Transform::LocalToWorld() const
{
    MarkAncestorsObserved();
    if (dirty_)
    {
        // Translation x rotation x scale, composed directly: the rotation's columns scaled, the
        // position as the last column (the same values the three products give, without them).
        Matrix4 local = glm::mat4_cast(localRotation_);
        local[0] *= localScale_.x;
        local[1] *= localScale_.y;
        local[2] *= localScale_.z;
        local[3] = Vector4(localPosition_, 1.0f);
        // The recursion refreshes stale matrices up the chain and stops at the first clean one or
        // below plain parents.
        world_ = ParentIsPlain() ? local : parent_->LocalToWorld() * local;
        dirty_ = false;
    }
    return world_;
}

Matrix4 Transform::WorldToLocal() const
{
    MarkAncestorsObserved();
    if (inverseDirty_)
    {
        worldInverse_ = glm::inverse(LocalToWorld());
        inverseDirty_ = false;
    }
    return worldInverse_;
}

Vector3 Transform::PlacedPosition() const
{
    const Matrix4& m = LocalToWorld();
    return Vector3(m[3]);
}

void Transform::SetPosition(const Vector3& p)
{
    // With an unrotated, unscaled parent at x = 10, a world x of 12 is stored as local x 2.
    if (!ParentIsPlain())
        localPosition_ = Vector3(parent_->WorldToLocal() * Vector4(p, 1.0f));
    else
        localPosition_ = p;
    Invalidate();
}

void Transform::SetPosition2D(const Vector2& p)
{
    const Vector3 cur = Position();
    SetPosition(Vector3(p.x, p.y, cur.z));
}

Quaternion Transform::PlacedRotation() const
{
    if (rotationDirty_)
    {
        // Composed from the rotations alone, so scale in the chain does not enter. Each ancestor
        // multiplies from the left, since its rotation applies after those below it.
        Quaternion q = localRotation_;
        for (const Transform* t = parent_; t; t = t->parent_)
            q = t->localRotation_ * q;
        worldRotation_ = glm::normalize(q);
        rotationDirty_ = false;
    }
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q)
{
    // World rotation is parent times local, so the parent's inverse goes on the left.
    if (!ParentIsPlain())
        localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * q);
    else
        localRotation_ = glm::normalize(q);
    Invalidate();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q)
{
    if (!ParentIsPlain())
    {
        localPosition_ = Vector3(parent_->WorldToLocal() * Vector4(p, 1.0f));
        localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * q);
    }
    else
    {
        localPosition_ = p;
        // A rotation already of unit length within float rounding is kept as given: normalising it
        // again is a square root and a division that each segment of a worm's chain waits on.
        const float norm = glm::dot(q, q);
        // The value tested is the squared length, so 4e-7 here allows about 2e-7 on the length
        // itself.
        localRotation_ = norm > 1.0f - 4e-7f && norm < 1.0f + 4e-7f ? q : glm::normalize(q);
    }
    Invalidate();
}

Vector3 Transform::LossyScale() const
{
    MarkAncestorsObserved();
    if (ParentIsPlain())
        return localScale_;
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_)
        s *= t->localScale_;
    return s;
}

Vector3 Transform::TransformPoint(const Vector3& local) const { return Vector3(LocalToWorld() * Vector4(local, 1)); }

Vector3 Transform::InverseTransformPoint(const Vector3& world) const
{
    return Vector3(WorldToLocal() * Vector4(world, 1));
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return Rotation() * local; }

// Only unlinks. Plainness and caches still reflect the old parent, which is why SetParent resets
// and invalidates them afterwards.
void Transform::DetachFromParent()
{
    if (!parent_)
        return;
    // A child is listed once. Searched from the end: a subtree is torn down last child first, so
    // each detach is found at once and a whole world goes in time linear in its objects.
    auto& sib = parent_->children_;
    // base() of a reverse iterator points one past its element, hence the step first: for the last
    // child this erases end() - 1.
    if (const auto it = std::find(sib.rbegin(), sib.rend(), this); it != sib.rend())
        sib.erase(std::next(it).base());
    parent_ = nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const
{
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor)
            return true;
    return false;
}

Transform* Transform::Root()
{
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    if (parent == parent_)
    {
        return;
    }
    // Covers the transform itself too. A cycle would keep the loops that climb parent_ from
    // ending.
    if (parent && parent->IsChildOf(this))
    {
        Log::Error("Transform.SetParent: a transform cannot be parented inside its own subtree", owner_->Name());
        return;
    }
    // World values are read while the old parent is still linked; after the detach they could no
    // longer be derived.
    const Vector3 wp = Position();
    const Quaternion wr = Rotation();
    const Vector3 ws = LossyScale();
    DetachFromParent();
    parent_ = parent;
    parentPlain_ = Plainness::Unknown;
    if (parent_)
        parent_->children_.push_back(this);
    // The new ancestors may be quiet, and their next change would then stop short of this subtree.
    MarkAncestorsObserved();
    if (worldPositionStays)
    {
        if (parent_)
        {
            localPosition_ = Vector3(parent_->WorldToLocal() * Vector4(wp, 1.0f));
            localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * wr);
            const Vector3 ps = parent_->LossyScale();
            // World scale 2 under a parent scale of 4 gives 0.5. An axis where the parent's scale
            // is 0 keeps the world value instead of dividing by zero.
            localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                  ps.z != 0 ? ws.z / ps.z : ws.z);
        }
        else
        {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    Invalidate();
    // The owner is told last, when links and local placement already hold their new values.
    owner_->OnParentChanged();
}

// Without a parent the index is 0, so roots cannot be told apart by it.
std::size_t Transform::SiblingIndex() const
{
    if (!parent_)
        return 0;
    const auto& sib = parent_->children_;
    return static_cast<std::size_t>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(std::size_t index)
{
    if (!parent_)
        return;
    auto& sib = parent_->children_;
    // The index counts positions after the removal: in A, B, C, moving A to 2 gives B, C, A.
    // Larger values are clamped, which lets SetAsLastSibling pass the full child count.
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::min(index, sib.size());
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling()
{
    if (parent_)
        SetSiblingIndex(parent_->children_.size());
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Transform* Transform::Find(std::string_view path) const
{
    const Transform* cur = this;
    while (!path.empty())
    {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        Transform* next = nullptr;
        // The first child in sibling order wins and there is no backtracking: if two are named
        // "a", "a/b" searches only the first.
        for (Transform* c : cur->children_)
            if (c->gameObject().Name() == part)
            {
                next = c;
                break;
            }
        if (!next)
            return nullptr;
        cur = next;
        if (slash == std::string_view::npos)
            break;
        path = path.substr(slash + 1);
    }
    // An empty path never leaves this transform and gives null, while a trailing slash is ignored:
    // "a/" finds the same child as "a".
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

} // namespace Engine
