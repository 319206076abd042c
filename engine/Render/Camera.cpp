/*
 * Turns a camera's lens, viewport and transform into matrices and pixel mappings. The screen size
 * feeds the pixel rectangle, which feeds the aspect ratio and so the projection; MakeView gathers
 * the results into a CameraView, which does the point conversions. Nothing derived is cached, so a
 * changed lens or a moved transform shows in the next call.
 */
#include "engine/Render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Render/RenderSystem.h"

namespace Engine
{

Camera* Camera::Main()
{
    World* w = World::Current();
    if (!w)
        return nullptr;
    RenderSystem* rs = w->FindService<RenderSystem>();
    return rs ? rs->MainCamera() : nullptr;
}

void Camera::SetOrthographicSize(float s)
{
    // A rejected value leaves the old size in place. The projection divides by this size, so zero
    // would give unusable matrices.
    if (std::isfinite(s) && s > 0.0f)
        orthographicSize_ = s;
}

void Camera::SetFieldOfView(float degrees)
{
    if (std::isfinite(degrees))
        fieldOfView_ = Math::Clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetClipPlanes(float nearClip, float farClip)
{
    // The pair is taken or refused as a whole. Equal planes would put a zero divisor (far minus
    // near) in both projections.
    if (!std::isfinite(nearClip) || !std::isfinite(farClip) || farClip <= nearClip)
        return;
    near_ = nearClip;
    far_ = farClip;
}

Vector2 Camera::ScreenSize() const
{
    const Vector2 s = GetWorld().GetService<InputState>().ScreenSize();
    return (s.x > 0.0f && s.y > 0.0f) ? s : Vector2(1280.0f, 720.0f);
}

Rect Camera::PixelRect() const
{
    const Vector2 s = ScreenSize();
    // A viewport of {0.5, 0, 0.5, 1} on a 1280x720 screen gives {640, 0, 640, 720}, hence an
    // aspect of about 0.89.
    return Rect{viewport_.x * s.x, viewport_.y * s.y, viewport_.width * s.x, viewport_.height * s.y};
}

float Camera::Aspect() const
{
    const Rect r = PixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4 Camera::ViewMatrix() const
{
    // The camera's own scale does not zoom it, as in game engines: placement and rotation only.
    const Matrix4 cameraToWorld =
        glm::translate(Matrix4(1.0f), transform().Position()) * glm::mat4_cast(transform().Rotation());
    // The inverse moves the world into camera space: with the camera unrotated at (0, 0, -10), the
    // world origin lands at view z = 10.
    return glm::inverse(cameraToWorld);
}

Matrix4 Camera::ProjectionMatrix() const
{
    const float aspect = Aspect();
    // Left-handed with depth 0 to 1, matching the +z forward axis. Size 5 at 16:9 spans 5 units up
    // and down and about 8.89 to each side.
    if (orthographic_)
        return glm::orthoLH_ZO(-orthographicSize_ * aspect, orthographicSize_ * aspect, -orthographicSize_,
                               orthographicSize_, near_, far_);
    return glm::perspectiveLH_ZO(fieldOfView_ * Math::Deg2Rad, aspect, near_, far_);
}

CameraView Camera::MakeView() const
{
    CameraView v;
    v.view = ViewMatrix();
    v.projection = ProjectionMatrix();
    v.viewProjection = v.projection * v.view;
    v.pixelRect = PixelRect();
    v.orthographic = orthographic_;
    v.orthographicSize = orthographicSize_;
    v.fieldOfView = fieldOfView_;
    v.nearClip = near_;
    v.farClip = far_;
    v.position = transform().Position();
    v.forward = transform().Forward();
    v.clearColor = clearColor_;
    v.background = background_;
    v.cullingMask = cullingMask_;
    v.depth = depth_;
    return v;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return MakeView().WorldToScreen(world); }

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return MakeView().ScreenToWorld(screen); }

Ray Camera::ScreenPointToRay(const Vector2& screen) const
{
    const CameraView v = MakeView();
    const Vector3 nearPoint = v.ScreenToWorld(Vector3(screen, near_));
    // Orthographic rays are parallel and differ only in origin. Perspective rays fan out, so their
    // direction comes from two points under the same pixel, one unit of depth apart.
    if (orthographic_)
        return Ray{nearPoint, glm::normalize(v.forward)};
    const Vector3 farPoint = v.ScreenToWorld(Vector3(screen, near_ + 1.0f));
    return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

void Camera::OnEnable() { RenderSystem::Enlist(*this, registered_); }
void Camera::OnDisable() { RenderSystem::Delist(*this, registered_); }
Camera::~Camera() { RenderSystem::Delist(*this, registered_); }

} // namespace Engine
