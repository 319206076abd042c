/*
 * Ties the component lifecycle to the Physics2D service and computes world shapes from the
 * transform. The first enable registers the collider; later enables and disables only switch it on
 * and off under the same id, and destruction unregisters it. Setters merely report a changed
 * shape, which Physics2D reads through WorldShape when it next syncs.
 */
#include "engine/Physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Physics/Physics2D.h"

namespace Engine
{

Collider2D::~Collider2D() = default;

void Collider2D::SetOffset(const Vector2& o)
{
    offset_ = o;
    ShapeChanged();
}

void Collider2D::ShapeChanged()
{
    // Counted even while unregistered. Physics2D compares this with syncedGeneration_ to drop an
    // enter that was measured with an older shape.
    ++generation_;
    // Before its first enable the shape is read when it registers.
    if (registered_)
        GetWorld().GetService<Physics2D>().ShapeChanged(*this);
}

bool Collider2D::IsTouching(const Collider2D& other) const
{
    // The ids mean nothing before registration, so both sides are checked first.
    if (!registered_ || !other.registered_)
        return false;
    return GetWorld().GetService<Physics2D>().Raw().IsTouching(id_, other.id_);
}

void Collider2D::OnEnable()
{
    Physics2D& p = GetWorld().GetService<Physics2D>();
    if (!registered_)
        p.Register(*this);
    else
        p.SetEnabled(*this, true);
}

void Collider2D::OnDisable()
{
    if (registered_)
        GetWorld().GetService<Physics2D>().SetEnabled(*this, false);
}

void Collider2D::OnDestroy()
{
    // Physics2D keeps plain pointers to registered colliders, so they must be taken out before
    // this one goes away.
    if (registered_)
        GetWorld().GetService<Physics2D>().Unregister(*this);
}

static float MaxAbsScaleXY(const Transform& t)
{
    // Absolute values keep a mirrored object's radius positive: scale (2, -3) gives 3, so radius
    // 0.5 becomes 1.5.
    const Vector3 s = t.LossyScale();
    return std::max(std::fabs(s.x), std::fabs(s.y));
}

void CircleCollider2D::SetRadius(float r)
{
    radius_ = r;
    ShapeChanged();
}

TriggerShape CircleCollider2D::WorldShape() const
{
    TriggerShape s;
    s.kind = TriggerShape::Kind::Circle;
    // Most circles sit on their object's origin, which is the world position itself.
    const Vector3 c = Offset() == Vector2(0.0f) ? transform().Position()
                                                : transform().TransformPoint(Vector3(Offset(), 0.0f));
    s.center = Vector2(c.x, c.y);
    s.radius = radius_ * MaxAbsScaleXY(transform());
    return s;
}

void BoxCollider2D::SetSize(const Vector2& sz)
{
    size_ = sz;
    ShapeChanged();
}

TriggerShape BoxCollider2D::WorldShape() const
{
    TriggerShape s;
    s.kind = TriggerShape::Kind::Box;
    const Vector3 c = transform().TransformPoint(Vector3(Offset(), 0.0f));
    s.center = Vector2(c.x, c.y);
    const Vector3 ls = transform().LossyScale();
    // Half of the scaled size, with mirroring removed: size (1, 2) at scale (-4, 1) gives half
    // extents (2, 1).
    s.halfExtents = Vector2(std::fabs(size_.x * ls.x), std::fabs(size_.y * ls.y)) * 0.5f;
    s.angle = Math::AngleZ(transform().Rotation()) * Math::Deg2Rad;
    return s;
}

} // namespace Engine
