#pragma once
// Small maths vocabulary over glm: the vector and rotation types the game speaks in, and the few
// conversions a 2D game on a 3D transform needs. Angles given in degrees, as the design states them.

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine
{

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace Math
{
inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Epsilon = 1e-6f;

inline Quaternion Identity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

// Rotation from Euler angles in degrees, applied z, then x, then y (the usual game-engine order).
Quaternion Euler(float xDeg, float yDeg, float zDeg);
// Euler(0, 0, zDeg), with the same result, without the two identity turns (a hot path of 2D code).
Quaternion EulerZ(float zDeg);
// Euler angles in degrees, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
// Signed angle about z in degrees, (-180, 180], of the rotation's up axis against world up.
float AngleZ(const Quaternion& q);

// Up axis of a rotation; for a rotation of t about z it is (-sin t, cos t).
// The axes are the columns of the unit rotation's matrix, written out: a worm segment reads its
// parent's up axis every frame.
inline Vector3 Up(const Quaternion& q)
{
    return Vector3(2.0f * (q.x * q.y - q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z),
                   2.0f * (q.y * q.z + q.w * q.x));
}
inline Vector3 Right(const Quaternion& q)
{
    return Vector3(1.0f - 2.0f * (q.y * q.y + q.z * q.z), 2.0f * (q.x * q.y + q.w * q.z),
                   2.0f * (q.x * q.z - q.w * q.y));
}
inline Vector3 Forward(const Quaternion& q)
{
    return Vector3(2.0f * (q.x * q.z + q.w * q.y), 2.0f * (q.y * q.z - q.w * q.x),
                   1.0f - 2.0f * (q.x * q.x + q.y * q.y));
}

// Normalised lerp taking the shortest arc; t clamped to [0, 1].
Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t);
// Rotation whose up axis points along dir (in the xy plane); identity for a zero vector.
Quaternion LookUp2D(const Vector2& dir);
// Nlerp(from, LookUp2D(dir), t), equal to it within float rounding, in one division where that
// takes three: a chain of segments, each turning toward where it goes, waits on this every link.
Quaternion NlerpToUp2D(const Quaternion& from, const Vector2& dir, float t);

inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline float MoveTowards(float cur, float target, float maxDelta)
{
    if (std::fabs(target - cur) <= maxDelta)
        return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
// Signed angle in degrees from a to b in the xy plane, (-180, 180].
float SignedAngle(const Vector2& from, const Vector2& to);
Vector2 Rotate(const Vector2& v, float deg);
inline Vector2 XY(const Vector3& v) { return Vector2(v.x, v.y); }
inline Vector3 XY0(const Vector2& v, float z = 0.0f) { return Vector3(v.x, v.y, z); }
// Length of a vector, or 0 for non-finite input.
float SafeLength(const Vector2& v);
Vector2 SafeNormalize(const Vector2& v);
// "Halves to even" rounding of the design: nearbyint under the default rounding mode.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
} // namespace Math

} // namespace Engine
