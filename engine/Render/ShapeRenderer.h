#pragma once
// Draws one soft-edged shape at its object: a filled circle, a ring, a rounded rectangle or a line
// (capsule), in local units of the object (scaled and rotated with it).

#include "engine/Render/Renderer.h"

namespace Engine
{

enum class ShapeKind : std::uint8_t
{
    Circle,
    Ring,
    RoundedRect,
    Line
};

class ShapeRenderer : public Renderer
{
public:
    ShapeKind Shape() const { return shape_; }
    void SetShape(ShapeKind k) { shape_ = k; }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float Radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }
    float Thickness() const { return thickness_; }
    void SetThickness(float t) { thickness_ = t; }
    float Softness() const { return softness_; }
    void SetSoftness(float s) { softness_ = s; }
    const Vector2& Size() const { return size_; }
    void SetSize(const Vector2& s) { size_ = s; }
    // Line end points in local units.
    void SetLine(const Vector2& a, const Vector2& b)
    {
        a_ = a;
        b_ = b;
    }
    const Vector2& LineStart() const { return a_; }
    const Vector2& LineEnd() const { return b_; }

    void Submit(DrawList& list) override;

private:
    ShapeKind shape_ = ShapeKind::Circle;
    Color color_{1.0f};
    float radius_ = 0.5f;
    float thickness_ = 0.1f;
    float softness_ = 0.0f;
    Vector2 size_{1.0f};
    Vector2 a_{0.0f};
    Vector2 b_{1.0f, 0.0f};
};

} // namespace Engine
