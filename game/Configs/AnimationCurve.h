#pragma once
// A keyframed curve as a designer authors one: keys (time, value, in and out tangents) sorted by
// time, cubic Hermite between neighbouring keys, and the first or last key's value outside the key
// range. The growth curves of the worm are of this kind, evaluated at the worm's score.
//
// Contract: Evaluate never fails. No keys: 0. One key: its value everywhere. Two keys at the same
// time: the later one's value from that time on. Keys are kept sorted by time (stable, so authored
// order decides between equal times).

#include <vector>

namespace Nemora
{

struct Keyframe
{
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;  // slope arriving at the key (value per unit of time)
    float outTangent = 0.0f; // slope leaving the key
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve
{
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A flat curve: one key of that value.
    static AnimationCurve Constant(float value);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }

  private:
    std::vector<Keyframe> keys_;
};

} // namespace Nemora
