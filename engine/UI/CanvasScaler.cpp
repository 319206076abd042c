/*
 * Checks the scaler's settings and turns a screen size into one scale factor.
 */
#include "engine/UI/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Log.h"

namespace Engine::UI
{

void CanvasScaler::SetReferenceResolution(const Vector2& r)
{
    // The negated comparisons also reject NaN. The old value stays, so ScaleFactorFor never
    // divides by zero.
    if (!(r.x > 0.0f) || !(r.y > 0.0f) || !std::isfinite(r.x) || !std::isfinite(r.y))
    {
        Log::Error(fmt::format("CanvasScaler: reference resolution {}x{} must be positive", r.x, r.y), Name());
        return;
    }
    reference_ = r;
}

void CanvasScaler::SetConstantScaleFactor(float s)
{
    if (!(s > 0.0f) || !std::isfinite(s))
    {
        Log::Error(fmt::format("CanvasScaler: scale factor {} must be positive", s), Name());
        return;
    }
    constant_ = s;
}

float CanvasScaler::ScaleFactorFor(const Vector2& screen) const
{
    if (mode_ == CanvasScaleMode::ConstantPixelSize)
        return constant_;
    // Keeps zero out of log2 and out of the factor, which the canvas divides by.
    if (!(screen.x > 0.0f) || !(screen.y > 0.0f))
        return 1.0f;
    const float wr = screen.x / reference_.x;
    const float hr = screen.y / reference_.y;
    switch (matchMode_)
    {
    case ScreenMatchMode::Expand:
        return std::min(wr, hr);
    case ScreenMatchMode::Shrink:
        return std::max(wr, hr);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Ratios 4 and 1 with match 0.5 have logs 2 and 0, blended to 1, so the factor is 2, not 2.5.
    const float logBlend = Math::LerpUnclamped(std::log2(wr), std::log2(hr), match_);
    return std::exp2(logBlend);
}

} // namespace Engine::UI
