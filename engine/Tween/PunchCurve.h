#pragma once
// The shape of a punch: an oscillation about the start value that decays to rest. It is a chain
// of keyframed offsets from the start: out by the full punch, back past the start by the punch
// times the elasticity, out again a little less, and so on, the last offset exactly zero, so the
// punch ends exactly on its start value. There are vibrato x duration swings (at least two); the
// amplitude falls off linearly and each swing lasts a little longer than the one before. The
// tween's easing shapes every swing.

#include <vector>

#include "engine/Core/Math.h"

namespace Engine
{

class PunchCurve
{
  public:
    // elasticity is clamped to [0, 1]: 0 never swings back past the start, 1 swings back as far.
    void Build(const Vector3& punch, float duration, int vibrato, float elasticity);
    // Offset from the start at `time` seconds into the punch; ease maps a swing's fraction of time.
    template <class EaseFn> Vector3 Evaluate(double time, EaseFn&& ease) const;
    std::size_t Swings() const { return offsets_.size(); }
    void Clear();

  private:
    std::size_t SwingAt(double time) const;
    std::vector<Vector3> offsets_; // offset reached at the end of each swing; the last is zero
    std::vector<double> ends_;     // time at the end of each swing; the last is the duration
};

template <class EaseFn> Vector3 PunchCurve::Evaluate(double time, EaseFn&& ease) const
{
    if (offsets_.empty() || !(time < ends_.back()))
        return Vector3(0.0f);
    const std::size_t i = SwingAt(time);
    const double begin = i == 0 ? 0.0 : ends_[i - 1];
    const Vector3 from = i == 0 ? Vector3(0.0f) : offsets_[i - 1];
    const double length = ends_[i] - begin;
    const float f = length > 0.0 ? static_cast<float>((time - begin) / length) : 1.0f;
    const float e = ease(f);
    return from + (offsets_[i] - from) * e;
}

} // namespace Engine
