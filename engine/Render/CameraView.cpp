/*
 * Converts between world points and screen pixels. WorldToScreen uses the stored matrices while
 * ScreenToWorld rebuilds the view-space point from the lens fields, so both must describe the same
 * camera for a round trip to agree.
 */
#include "engine/Render/CameraView.h"

#include <cmath>

namespace Engine
{

float CameraView::PixelsPerUnit(float distance) const
{
    if (orthographic)
        return orthographicSize > 0.0f ? pixelRect.height / (2.0f * orthographicSize) : 0.0f;
    // A 60 degree view at distance 10 has a half height of about 5.77, so 720 pixels give about
    // 62.4 per unit.
    const float halfHeight = distance * std::tan(fieldOfView * Math::Deg2Rad * 0.5f);
    return halfHeight > 0.0f ? pixelRect.height / (2.0f * halfHeight) : 0.0f;
}

Vector3 CameraView::WorldToScreen(const Vector3& world) const
{
    const Vector4 clip = viewProjection * Vector4(world, 1.0f);
    const float depth = (view * Vector4(world, 1.0f)).z;
    // Avoids dividing by zero in the camera's own plane. Points behind a perspective camera keep a
    // negative w and come out mirrored, so check the returned z.
    const float w = std::fabs(clip.w) > Math::Epsilon ? clip.w : Math::Epsilon;
    const Vector2 ndc(clip.x / w, clip.y / w);
    return Vector3(pixelRect.x + (ndc.x + 1.0f) * 0.5f * pixelRect.width,
                   pixelRect.y + (ndc.y + 1.0f) * 0.5f * pixelRect.height, depth);
}

Vector3 CameraView::ScreenToWorld(const Vector3& screen) const
{
    const float w = pixelRect.width > 0.0f ? pixelRect.width : 1.0f;
    const float h = pixelRect.height > 0.0f ? pixelRect.height : 1.0f;
    const Vector2 ndc(2.0f * (screen.x - pixelRect.x) / w - 1.0f, 2.0f * (screen.y - pixelRect.y) / h - 1.0f);
    const float aspect = w / h;
    const float halfHeight =
        orthographic ? orthographicSize : screen.z * std::tan(fieldOfView * Math::Deg2Rad * 0.5f);
    const Vector4 local(ndc.x * halfHeight * aspect, ndc.y * halfHeight, screen.z, 1.0f);
    return Vector3(glm::inverse(view) * local);
}

} // namespace Engine
