/*
 * Sorts a curve's keys once, at construction, and evaluates it by finding the two keys around a
 * time and blending them with the cubic Hermite basis. The binary search in Evaluate relies on the
 * order set by the constructor.
 */
#include "game/Configs/AnimationCurve.h"

#include <algorithm>

namespace Nemora
{

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys))
{
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float value)
{
    return AnimationCurve({Keyframe{0.0f, value, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const
{
    if (keys_.empty())
        return 0.0f;
    if (time <= keys_.front().time)
        return keys_.front().value;
    // Past both end checks, a time strictly between the first and last key has a key on each side,
    // so `next` and `next - 1` both exist.
    if (time >= keys_.back().time)
        return keys_.back().value;
    // First key strictly after `time`; the segment is [previous, that key).
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f)
        return b.value;
    // Keys at 2 and 6 with time 3 give t = 0.25, so h00 = 0.84375 and h01 = 0.15625, which sum to
    // 1.
    const float t = (time - a.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h01 = -2.0f * t3 + 3.0f * t2;
    const float h11 = t3 - t2;
    // Tangents are slopes per unit of time, so they scale with the segment's length.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

} // namespace Nemora
