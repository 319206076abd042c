/*
 * Maps progress t to an eased value that starts at exactly 0 and ends at exactly 1; s sets the
 * overshoot and is used by the back curves alone.
 */
#include "engine/Tween/Ease.h"

#include <cmath>

namespace Engine::Easing
{

namespace
{
constexpr float HalfPi = 1.57079632679489661923f;
constexpr float Pi = 3.14159265358979323846f;
} // namespace

float Evaluate(Ease ease, float t, float s)
{
    // The negated test also sends NaN to 0. The early returns leave t strictly between 0 and 1,
    // which keeps the square roots below real.
    if (!(t > 0.0f))
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    switch (ease)
    {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * HalfPi);
    case Ease::OutSine:
        return std::sin(t * HalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(Pi * t) - 1.0f);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
    {
        if (t < 0.5f)
            return 2.0f * t * t;
        // u falls from 1 at the middle to 0 at the end: t 0.75 gives u 0.5 and a result of 0.875.
        const float u = -2.0f * t + 2.0f;
        return 1.0f - u * u * 0.5f;
    }
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
    {
        const float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::InOutCubic:
    {
        if (t < 0.5f)
            return 4.0f * t * t * t;
        const float u = -2.0f * t + 2.0f;
        return 1.0f - u * u * u * 0.5f;
    }
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
    {
        const float u = t - 1.0f;
        return std::sqrt(1.0f - u * u);
    }
    case Ease::InOutCirc:
    {
        if (t < 0.5f)
        {
            const float u = 2.0f * t;
            return 0.5f * (1.0f - std::sqrt(1.0f - u * u));
        }
        const float u = -2.0f * t + 2.0f;
        return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }
    case Ease::InBack:
        // Dips below 0 first: with s 2, t 0.5 gives 0.25 * (1.5 - 2) = -0.125.
        return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack:
    {
        const float u = t - 1.0f;
        return 1.0f + u * u * ((s + 1.0f) * u + s);
    }
    case Ease::InOutBack:
    {
        // The usual widening of the overshoot for the two-sided curve.
        const float s2 = s * 1.525f;
        if (t < 0.5f)
        {
            const float u = 2.0f * t;
            return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
        }
        // u runs from -1 to 0 here; at -1 the result is 0.5, where the first half ends.
        const float u = 2.0f * t - 2.0f;
        return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
    }
    }
    // Reached by a value with no case, which then acts as linear.
    return t;
}

} // namespace Engine::Easing
