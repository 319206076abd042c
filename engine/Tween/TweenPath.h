#pragma once
// The curve of a path tween: a Catmull-Rom spline through its points, walked at constant speed.
// The arc length is tabulated at `resolution` samples per segment; Evaluate(u) finds the point at
// fraction u of the whole length, so equal steps of u cover equal distances along the curve.
// The first point is the tween's start (known only when the tween starts), so the waypoints are
// kept until Build. Buffers keep their capacity across Clear, for pooled reuse.

#include <span>
#include <vector>

#include "engine/Core/Math.h"

namespace Engine
{

class TweenPath
{
  public:
    void SetWaypoints(std::span<const Vector3> waypoints);
    // The curve from start through the waypoints (each offset by start when relative). A first
    // waypoint on the start itself is dropped, as are repeated points.
    void Build(const Vector3& start, bool relative, int resolution);
    // Point at fraction u of the arc length; u is clamped to [0, 1]; 1 answers the last point exactly.
    Vector3 Evaluate(float u) const;
    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    const std::vector<Vector3>& Points() const { return points_; }
    void Clear();

  private:
    Vector3 Curve(std::size_t segment, float s) const;

    std::vector<Vector3> waypoints_;
    std::vector<Vector3> points_;
    std::vector<float> lengths_; // cumulative length at each sample, first 0
    int resolution_ = 10;
};

} // namespace Engine
