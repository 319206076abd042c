#include "engine/Tween/PunchCurve.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace Engine
{

void PunchCurve::Build(const Vector3& punch, float duration, int vibrato, float elasticity)
{
    offsets_.clear();
    ends_.clear();
    elasticity = Math::Clamp(elasticity, 0.0f, 1.0f);
    const int swings = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    // Records are recycled: once a record's lists have room, punching again allocates nothing.
    offsets_.reserve(static_cast<std::size_t>(swings));
    ends_.reserve(static_cast<std::size_t>(swings));
    const double d = std::max(0.0f, duration);
    // Swing i lasts in proportion to i + 1: the sum of 1..n is n (n + 1) / 2.
    const double unit = d / (0.5 * swings * (swings + 1));
    double end = 0.0;
    for (int i = 0; i < swings; ++i)
    {
        end += unit * (i + 1);
        ends_.push_back(i + 1 == swings ? d : end);
        if (i + 1 == swings)
            offsets_.push_back(Vector3(0.0f));
        else
        {
            const float amplitude = static_cast<float>(swings - i) / static_cast<float>(swings);
            offsets_.push_back(punch * (i % 2 == 0 ? amplitude : -amplitude * elasticity));
        }
    }
}

std::size_t PunchCurve::SwingAt(double time) const
{
    const auto it = std::upper_bound(ends_.begin(), ends_.end(), time);
    return std::min(static_cast<std::size_t>(it - ends_.begin()), ends_.size() - 1);
}

void PunchCurve::Clear()
{
    offsets_.clear();
    ends_.clear();
}

} // namespace Engine
