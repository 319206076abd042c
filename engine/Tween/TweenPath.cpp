/*
 * Builds a sampled spline from stored waypoints and answers positions on it by distance travelled.
 * SetWaypoints only stores input; Build must follow it to fill points_ and the running lengths_,
 * which Evaluate searches before calling Curve. After the leading 0, lengths_ holds exactly
 * resolution_ entries per segment, and Evaluate relies on that layout to turn a sample index back
 * into a segment.
 */
#include "engine/Tween/TweenPath.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace Engine
{

namespace
{
constexpr float SamePointDistance = 1e-5f;
}

void TweenPath::SetWaypoints(std::span<const Vector3> waypoints)
{
    waypoints_.assign(waypoints.begin(), waypoints.end());
}

void TweenPath::Build(const Vector3& start, bool relative, int resolution)
{
    resolution_ = std::max(1, resolution);
    points_.clear();
    points_.push_back(start);
    for (const Vector3& w : waypoints_)
    {
        const Vector3 p = relative ? start + w : w;
        // Compares with the last kept point, not the previous waypoint, so no segment is shorter
        // than the threshold.
        if (glm::distance(p, points_.back()) > SamePointDistance)
            points_.push_back(p);
    }
    lengths_.clear();
    lengths_.push_back(0.0f);
    // With one point there is no segment for Curve to read; Evaluate then answers that point for
    // every u.
    if (points_.size() < 2)
        return;
    double total = 0.0;
    Vector3 prev = points_.front();
    for (std::size_t seg = 0; seg + 1 < points_.size(); ++seg)
        for (int k = 1; k <= resolution_; ++k)
        {
            const Vector3 p = Curve(seg, static_cast<float>(k) / static_cast<float>(resolution_));
            total += glm::distance(prev, p);
            lengths_.push_back(static_cast<float>(total));
            prev = p;
        }
}

Vector3 TweenPath::Curve(std::size_t seg, float s) const
{
    // Ends are continued by reflection, so the curve leaves the first point towards the second.
    const std::size_t last = points_.size() - 1;
    const Vector3& p1 = points_[seg];
    const Vector3& p2 = points_[seg + 1];
    const Vector3 p0 = seg == 0 ? 2.0f * p1 - p2 : points_[seg - 1];
    const Vector3 p3 = seg + 1 == last ? 2.0f * p2 - p1 : points_[seg + 2];
    const float s2 = s * s;
    const float s3 = s2 * s;
    return 0.5f * (2.0f * p1 + (p2 - p0) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * s3);
}

Vector3 TweenPath::Evaluate(float u) const
{
    if (points_.empty())
        return Vector3(0.0f);
    // The negated test also sends a NaN u to the first point.
    if (points_.size() < 2 || !(u > 0.0f))
        return points_.front();
    if (u >= 1.0f)
        return points_.back();
    const float target = u * lengths_.back();
    // First sample at or past the target length; the one before it starts the interval.
    const auto it = std::lower_bound(lengths_.begin() + 1, lengths_.end(), target);
    // The search skips entry 0, so k is at least 1 and k - 1 is valid. With 10 samples per
    // segment, k = 14 gives segment 1 and s = (3 + frac) / 10.
    const std::size_t k = static_cast<std::size_t>(std::min(it, lengths_.end() - 1) - lengths_.begin());
    const float l0 = lengths_[k - 1];
    const float l1 = lengths_[k];
    const float frac = l1 > l0 ? (target - l0) / (l1 - l0) : 0.0f;
    const std::size_t res = static_cast<std::size_t>(resolution_);
    const std::size_t seg = (k - 1) / res;
    const float s = (static_cast<float>((k - 1) % res) + frac) / static_cast<float>(resolution_);
    return Curve(seg, s);
}

void TweenPath::Clear()
{
    waypoints_.clear();
    points_.clear();
    lengths_.clear();
    resolution_ = 10;
}

} // namespace Engine
