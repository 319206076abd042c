/*
 * Moves a camera towards one target and turns it to face another. Apply finds the camera, copies
 * the lens to it, then settles the position and after it the rotation. The snapNext_ flag makes
 * the next Apply that finds a camera skip damping, and that call clears it.
 */
#include "engine/Render/FollowCamera.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/Camera.h"
#include "engine/Render/RenderSystem.h"

namespace Engine
{

namespace
{
// Fraction of the remaining distance covered in dt when `damping` seconds cover about 95% of it.
float Approach(float damping, float dt)
{
    if (damping <= 0.0f)
        return 1.0f;
    // The exponential makes the result independent of how time is split into frames. With damping
    // 2, a dt of 2 covers 1 - e^-3, about 95%, and a dt of 0.5 about 53%.
    return 1.0f - std::exp(-3.0f * dt / damping);
}

Quaternion LookRotation(const Vector3& direction)
{
    const Vector3 f = glm::normalize(direction);
    Vector3 up(0.0f, 1.0f, 0.0f);
    // Looking almost straight up or down, the cross product with y nearly vanishes and could not
    // be normalised, so z serves as up.
    if (std::fabs(glm::dot(f, up)) > 0.999f)
        up = Vector3(0.0f, 0.0f, 1.0f);
    const Vector3 r = glm::normalize(glm::cross(up, f));
    const Vector3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}
} // namespace

Camera* FollowCamera::DrivenCamera() const
{
    if (Camera* c = camera_.Get())
        return c;
    if (Camera* c = GetComponent<Camera>())
        return c;
    return Camera::Main();
}

void FollowCamera::Apply(float dt)
{
    Camera* cam = DrivenCamera();
    if (!cam)
        return;
    cam->SetOrthographicSize(lens_.orthographicSize);
    cam->SetFieldOfView(lens_.fieldOfView);
    cam->SetClipPlanes(lens_.nearClip, lens_.farClip);

    Transform& t = cam->transform();
    const bool snap = snapNext_;
    snapNext_ = false;
    if (GameObject* target = follow_.Get())
    {
        const Vector3 goal = target->transform().Position() + offset_;
        Vector3 p = t.Position();
        // Damping is per axis, so x may trail while z stays locked.
        for (int i = 0; i < 3; ++i)
            p[i] = snap ? goal[i] : p[i] + (goal[i] - p[i]) * Approach(damping_[i], dt);
        t.SetPosition(p);
    }
    if (GameObject* look = lookAt_.Get())
    {
        // Uses the position just set above, so the aim matches where the camera now is. A target
        // at the camera's own position gives no direction and leaves the rotation alone.
        const Vector3 dir = look->transform().Position() - t.Position();
        if (glm::length(dir) > Math::Epsilon)
            t.SetRotation(LookRotation(dir));
    }
}

void FollowCamera::Snap()
{
    snapNext_ = true;
    // Zero time would not move a damped axis; the flag does. Without a camera it stays set for a
    // later Apply.
    Apply(0.0f);
}

void FollowCamera::OnEnable()
{
    snapNext_ = true;
    RenderSystem::Enlist(*this, registered_);
}

void FollowCamera::OnDisable() { RenderSystem::Delist(*this, registered_); }
FollowCamera::~FollowCamera() { RenderSystem::Delist(*this, registered_); }

} // namespace Engine
