#pragma once
// Easing curves for tweens: a fraction of a tween's time t in [0, 1] maps to a fraction of its
// way from start to end. Every curve answers exactly 0 at t <= 0 and exactly 1 at t >= 1, so a
// tween lands on its end value; the back curves overshoot in between.

namespace Engine
{

enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
};

namespace Easing
{
// How far the back curves swing past their ends (the customary 1.70158, about 10 %).
inline constexpr float DefaultOvershoot = 1.70158f;

float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);
} // namespace Easing

} // namespace Engine
