#pragma once
// One-line tweens for UI values over the world's TweenManager (see Tween for easing, delays,
// callbacks and kills):
//   UITweens::Fade(image, 0.0f, 0.3f).OnComplete([this] { Hide(); });
// Fades and colour and fill tweens have the widget component as their kill-by-target key (they
// die with it); MoveAnchored has the scene object, like the transform tweens, so
// Tweens::Kill(transform) stops it too.

#include "engine/Render/Color.h"
#include "engine/Tween/Tween.h"

namespace Engine::UI
{

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UITweens
{
public:
    // Alpha of an image's or a label's colour.
    static Tween Fade(Graphic& graphic, float endAlpha, float duration);
    static Tween Fade(CanvasGroup& group, float endAlpha, float duration);
    static Tween ColorTo(Graphic& graphic, const Color& end, float duration);
    static Tween FillAmount(Image& image, float endFill, float duration);
    static Tween MoveAnchored(RectTransform& rect, const Vector2& end, float duration);
};

} // namespace Engine::UI
