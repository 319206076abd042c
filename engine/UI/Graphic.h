#pragma once
// Base of every UI widget that draws something of its own (Image, Label): a colour whose alpha is
// the widget's opacity, and whether it takes the pointer (raycast target). A selectable that uses
// the graphic as its target multiplies in its state tint (pressed, disabled, ...), kept apart from
// the colour so game code and fades never fight over it. The drawn colour is colour x state tint
// x the alpha of the canvas groups above.

#include "engine/Core/Component.h"
#include "engine/Render/Color.h"
#include "engine/UI/ICanvasElement.h"

namespace Engine::UI
{

class RectTransform;

class Graphic : public Component, public ICanvasElement
{
public:
    Graphic() { MarkUIKind(UIGraphic | UICanvasElement); }
    void Awake() override;

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool r) { raycastTarget_ = r; }
    const Color& StateTint() const { return stateTint_; }
    void SetStateTint(const Color& c) { stateTint_ = c; }

    RectTransform& GetRectTransform();
    const RectTransform& GetRectTransform() const;

    // Whether the screen point falls on the graphic (its rect). Asked by the event system's walk
    // of the canvas, whose context holds the object's rect, already synced, and the root canvas.
    virtual bool Raycast(const Vector2& screen, const CanvasDrawContext& context) const;

    void DrawInCanvas(const CanvasDrawContext& context) final;

protected:
    // Adds the graphic's items; `color` already holds the colour times the state tint.
    virtual void Populate(const CanvasDrawContext& context, const Color& color) = 0;

private:
    Color color_{1.0f};
    Color stateTint_{1.0f};
    bool raycastTarget_ = true;
};

} // namespace Engine::UI
