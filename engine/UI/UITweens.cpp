/*
 * Builds tweens for UI values by handing the world's TweenManager a getter, a setter, an end value
 * and a duration. The first argument to To is the key by which the tween can be killed. The fades,
 * colour and fill tweens pass the component itself and capture it as a plain pointer, while
 * MoveAnchored passes the scene object and captures a checked reference.
 */
#include "engine/UI/UITweens.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Tween/TweenManager.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"

namespace Engine::UI
{

Tween UITweens::Fade(Graphic& graphic, float endAlpha, float duration)
{
    // A plain pointer is enough because the tween is keyed by this same component and ends with
    // it.
    Graphic* g = &graphic;
    return graphic.GetWorld().GetService<TweenManager>().To(
        g, [g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, endAlpha, duration);
}

Tween UITweens::Fade(CanvasGroup& group, float endAlpha, float duration)
{
    CanvasGroup* g = &group;
    return group.GetWorld().GetService<TweenManager>().To(
        g, [g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, endAlpha, duration);
}

Tween UITweens::ColorTo(Graphic& graphic, const Color& end, float duration)
{
    Graphic* g = &graphic;
    // The colour travels as a Vector4, so alpha is interpolated along with the other components.
    return graphic.GetWorld().GetService<TweenManager>().To(
        g, [g] { return Vector4(g->GetColor()); }, [g](Vector4 c) { g->SetColor(c); }, Vector4(end), duration);
}

Tween UITweens::FillAmount(Image& image, float endFill, float duration)
{
    Image* i = &image;
    return image.GetWorld().GetService<TweenManager>().To(
        i, [i] { return i->FillAmount(); }, [i](float f) { i->SetFillAmount(f); }, endFill, duration);
}

Tween UITweens::MoveAnchored(RectTransform& rect, const Vector2& end, float duration)
{
    // Keyed by the scene object, which may outlive the component: the writes check it still exists.
    const Ref<RectTransform> r(&rect);
    // Once the component is gone, the getter answers zero and the setter does nothing.
    return rect.GetWorld().GetService<TweenManager>().To(
        &rect.gameObject(), [r] { return r ? r->AnchoredPosition() : Vector2(0.0f); },
        [r](Vector2 p) {
            if (RectTransform* t = r.Get())
                t->SetAnchoredPosition(p);
        },
        end, duration);
}

} // namespace Engine::UI
