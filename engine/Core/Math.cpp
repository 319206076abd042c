#include "engine/Core/Math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine::Math
{

Quaternion Euler(float xDeg, float yDeg, float zDeg)
{
    const Quaternion qx = glm::angleAxis(xDeg * Deg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(yDeg * Deg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(zDeg * Deg2Rad, Vector3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

Quaternion EulerZ(float zDeg) { return glm::normalize(glm::angleAxis(zDeg * Deg2Rad, Vector3(0, 0, 1))); }

static float Wrap360(float deg)
{
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f)
        r += 360.0f;
    if (r >= 360.0f - 1e-4f)
        r = 0.0f;
    return r;
}

Vector3 EulerAngles(const Quaternion& qIn)
{
    // Inverse of Euler() above (y * x * z order).
    const Quaternion q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz; m[2][1] (column 2, row 1) = -sin(x)
    const float sx = -m[2][1];
    float x, y, z;
    if (std::fabs(sx) < 0.99999f)
    {
        x = std::asin(glm::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    else
    {
        x = sx > 0 ? Pi / 2 : -Pi / 2;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return Vector3(Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg));
}

float AngleZ(const Quaternion& q)
{
    const Vector3 up = Up(q);
    return SignedAngle(Vector2(0, 1), Vector2(up.x, up.y));
}

Quaternion Nlerp(const Quaternion& a, const Quaternion& bIn, float t)
{
    Quaternion b = bIn;
    t = Clamp01(t);
    if (glm::dot(a, b) < 0.0f)
        b = -b;
    Quaternion r(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    const float len = glm::length(r);
    if (!(len > 1e-9f))
        return a;
    return r * (1.0f / len);
}

Quaternion LookUp2D(const Vector2& dir)
{
    const float len = SafeLength(dir);
    if (len <= 0.0f)
        return Identity();
    // The up axis of a turn t about z is (-sin t, cos t) = dir / len. The half-turn quaternion
    // (cos t/2, sin t/2) is (1 + cos t, sin t) normalised, or, with the same direction and better
    // precision when t is near a half turn, (sin t, 1 - cos t). No trigonometry: every worm
    // segment aims this way every frame.
    const float toUnit = 1.0f / len;
    const float c = dir.y * toUnit;
    const float s = -dir.x * toUnit;
    const bool upper = c >= 0.0f;
    const float w = upper ? 1.0f + c : s;
    const float z = upper ? s : 1.0f - c;
    const float inv = 1.0f / std::sqrt(w * w + z * z);
    return Quaternion(w * inv, 0.0f, 0.0f, z * inv);
}

Quaternion NlerpToUp2D(const Quaternion& a, const Vector2& dir, float t)
{
    const float len = SafeLength(dir);
    // Outside lengths whose squares stay well inside float range, the two steps as they are.
    if (!(len > 1e-6f && len < 1e6f))
        return Nlerp(a, LookUp2D(dir), t);
    t = Clamp01(t);
    // LookUp2D's half turn scaled by len, b = (len + y, -x) or (-x, len - y): its length |b| keeps
    // it unnormalised. Nlerp's result a(1 - t) + (b / |b|) t points where |b| a(1 - t) + b t does,
    // and the normalisation at the end is all that divides.
    const bool upper = dir.y >= 0.0f;
    float w = upper ? len + dir.y : -dir.x;
    float z = upper ? -dir.x : len - dir.y;
    const float bLength = std::sqrt(w * w + z * z);
    if (a.w * w + a.z * z < 0.0f)
    {
        w = -w;
        z = -z;
    }
    const float keep = (1.0f - t) * bLength;
    const Quaternion r(a.w * keep + w * t, a.x * keep, a.y * keep, a.z * keep + z * t);
    const float rLength = glm::length(r);
    if (!(rLength > 1e-9f * bLength))
        return a;
    return r * (1.0f / rLength);
}

float SignedAngle(const Vector2& from, const Vector2& to)
{
    const float a = std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y);
    float deg = a * Rad2Deg;
    if (deg <= -180.0f)
        deg += 360.0f;
    return deg;
}

Vector2 Rotate(const Vector2& v, float deg)
{
    const float r = deg * Deg2Rad;
    const float c = std::cos(r), s = std::sin(r);
    return Vector2(v.x * c - v.y * s, v.x * s + v.y * c);
}

float SafeLength(const Vector2& v)
{
    const float l = std::sqrt(v.x * v.x + v.y * v.y);
    return std::isfinite(l) ? l : 0.0f;
}

Vector2 SafeNormalize(const Vector2& v)
{
    const float l = SafeLength(v);
    if (l <= 1e-9f)
        return Vector2(0.0f);
    return v / l;
}

} // namespace Engine::Math
