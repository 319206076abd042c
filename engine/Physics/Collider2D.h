#pragma once
// Trigger colliders. A collider takes part in the world's trigger pass while it is enabled on an
// active object; its world shape follows its transform (offset rotated and scaled with it; a
// circle's world radius is its radius times the larger absolute world scale of x and y).
// Disabling it, deactivating or destroying its object, or ignoring a touching pair raises the
// exit callbacks at once. A move or a size change is seen by the next pass.

#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Physics/TriggerWorld.h"

namespace Engine
{

class Collider2D : public Component
{
public:
    ~Collider2D() override;

    const Vector2& Offset() const { return offset_; }
    void SetOffset(const Vector2& o);
    bool IsTrigger() const { return true; }

    // World-space shape as the next pass will see it.
    virtual TriggerShape WorldShape() const = 0;
    // True while this collider and the other are a current contact.
    bool IsTouching(const Collider2D& other) const;

    ColliderId Id() const { return id_; }
    std::uint32_t Generation() const { return generation_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void ShapeChanged();

private:
    friend class Physics2D;
    Vector2 offset_{0.0f};
    ColliderId id_ = InvalidCollider;
    std::uint32_t generation_ = 1;
    std::uint32_t syncedGeneration_ = 0;
    bool registered_ = false;
};

class CircleCollider2D final : public Collider2D
{
public:
    float Radius() const { return radius_; }
    void SetRadius(float r);
    TriggerShape WorldShape() const override;

private:
    float radius_ = 0.5f;
};

class BoxCollider2D final : public Collider2D
{
public:
    const Vector2& Size() const { return size_; }
    void SetSize(const Vector2& s);
    TriggerShape WorldShape() const override;

private:
    Vector2 size_{1.0f, 1.0f};
};

} // namespace Engine
