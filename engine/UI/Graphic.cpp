/*
 * Supplies what every graphic shares: its rect, a rectangular hit test and the visibility gate in
 * front of Populate.
 */
#include "engine/UI/Graphic.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/CanvasDrawContext.h"
#include "engine/UI/RectTransform.h"

namespace Engine::UI
{

void Graphic::Awake() { RectTransform::Of(gameObject()); }

RectTransform& Graphic::GetRectTransform() { return RectTransform::Of(gameObject()); }

const RectTransform& Graphic::GetRectTransform() const { return RectTransform::Of(gameObject()); }

bool Graphic::Raycast(const Vector2& screen, const CanvasDrawContext& context) const
{
    if (context.rect)
        return context.rect->ContainsScreenPointSynced(screen, context.canvas);
    return GetRectTransform().ContainsScreenPoint(screen);
}

void Graphic::DrawInCanvas(const CanvasDrawContext& context)
{
    const Color c = color_ * stateTint_;
    // The group alpha only decides the skip; the colour handed to Populate holds colour times tint
    // without it. A zero in any of the three factors means no items are added.
    if (c.a * context.alpha <= 0.0f)
        return;
    Populate(context, c);
}

} // namespace Engine::UI
