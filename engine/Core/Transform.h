#pragma once
// Placement of a scene object: local position, rotation and scale, a parent and ordered children.
// World values are derived and cached; any change bumps the world version of this transform and of
// every descendant, which the trigger world uses to notice moves. A subtree nobody has read since
// its last change is not walked again: its versions have already moved and its caches are already
// stale, and nobody can have kept a value of it to compare against. The sibling index is the draw
// and layout order.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Core/Math.h"

namespace Engine
{

class GameObject;

class Transform
{
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);

    Vector3 Position() const
    {
        MarkAncestorsObserved();
        // The world matrix's last column would be the local position itself.
        return ParentIsPlain() ? localPosition_ : PlacedPosition();
    }
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const
    {
        MarkAncestorsObserved();
        // Local rotations are stored normalised, so under plain containers the world one is it.
        return ParentIsPlain() ? localRotation_ : PlacedRotation();
    }
    void SetRotation(const Quaternion& q);
    // Both world placements in one change: the same result as SetPosition then SetRotation, with
    // one invalidation of the subtree instead of two.
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    // Product of the scales up the chain (exact for unrotated chains, as game engines report it).
    Vector3 LossyScale() const;

    // 2D conveniences: x and y of the world position, keeping z.
    Vector2 Position2D() const { return Math::XY(Position()); }
    void SetPosition2D(const Vector2& p);
    Vector3 Up() const { return Math::Up(Rotation()); }
    Vector3 Right() const { return Math::Right(Rotation()); }
    Vector3 Forward() const { return Math::Forward(Rotation()); }
    void SetUp(const Vector2& dir) { SetRotation(Math::LookUp2D(dir)); }
    void Translate(const Vector3& worldDelta) { SetPosition(Position() + worldDelta); }

    const Matrix4& LocalToWorld() const;
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;

    Transform* Parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world placement is kept, otherwise the local one.
    // Appends as the last child. A parent inside this transform's own subtree is refused (logged).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return children_.size(); }
    Transform* GetChild(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<Transform*>& Children() const { return children_; }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* ancestor) const; // true for itself
    Transform* Root();
    // Child by name, or a path "a/b/c" below this transform; inactive children are included.
    Transform* Find(std::string_view path) const;

    // Bumped whenever the world placement of this transform may have changed.
    std::uint32_t WorldVersion() const
    {
        MarkAncestorsObserved();
        return worldVersion_;
    }

private:
    friend class GameObject;
    friend class World;
    void Invalidate();
    // Called by every read of a world value (and every cache fill that depends on the ancestors):
    // the ancestors' subtrees hold an observed transform again, so their next change must walk down.
    void MarkAncestorsObserved() const
    {
        for (Transform* t = parent_; t != nullptr && t->subtreeQuiet_; t = t->parent_)
            t->subtreeQuiet_ = false;
    }
    void DetachFromParent();
    // True when this transform's world placement equals its local one: no parent, or only
    // ancestors at the origin, unrotated and unscaled (the containers most objects sit in). World
    // values then skip the products with the identity, which change no value.
    bool ParentIsPlain() const
    {
        if (parent_ == nullptr)
            return true;
        if (parentPlain_ == Plainness::Unknown)
            return MeasureParentPlain();
        return parentPlain_ == Plainness::Plain;
    }
    bool MeasureParentPlain() const;
    Vector3 PlacedPosition() const;
    Quaternion PlacedRotation() const;

    enum class Plainness : std::uint8_t
    {
        Unknown,
        Plain,
        Placed
    };
    // What a move, a placement read and the trigger world's sync touch comes first, together:
    // tens of thousands of worm segments are moved and read every frame.
    Transform* parent_ = nullptr;
    Quaternion localRotation_ = Math::Identity();
    Vector3 localPosition_{0.0f};
    Vector3 localScale_{1.0f};
    std::uint32_t worldVersion_ = 1;
    // Derived placements are refreshed on first read after a change.
    mutable bool dirty_ = true;
    mutable bool inverseDirty_ = true;
    mutable bool rotationDirty_ = true;
    // Every descendant was invalidated and none has been read since: no world value, version or
    // plainness of theirs was handed out, so invalidating them again changes nothing anyone saw.
    // False is always safe (it only costs a walk); once true for a transform it is true for every
    // transform below it, so clearing stops at the first ancestor already false.
    mutable bool subtreeQuiet_ = false;
    // Cached answer of ParentIsPlain(), forgotten whenever an ancestor changes.
    mutable Plainness parentPlain_ = Plainness::Unknown;
    // Second line on: what only hierarchies, placed chains and drawing need.
    GameObject* owner_;
    std::vector<Transform*> children_;
    mutable Quaternion worldRotation_ = Math::Identity();
    mutable Matrix4 world_{1.0f};
    mutable Matrix4 worldInverse_{1.0f};
};

} // namespace Engine
