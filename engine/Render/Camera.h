#pragma once
// A camera: looks along its transform's forward axis (+z at identity) with x right and y up, so a
// 2D scene seen from z < 0 reads as drawn. Orthographic (size = half the view height in world
// units) or perspective (vertical field of view in degrees). It draws into its viewport (normalised,
// origin bottom-left) of the screen, clearing to its background first unless told not to. Screen
// points are pixels with origin bottom-left, as Input reports them; the screen size is the world's
// (the window's drawable size, 1280x720 headless). Cameras register with the RenderSystem while
// enabled on an active object; Camera::Main() is the enabled one tagged "MainCamera", else the
// first enabled.

#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Render/CameraView.h"
#include "engine/Render/Ray.h"

namespace Engine
{

class Camera : public Component
{
public:
    static Camera* Main();

    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool o) { orthographic_ = o; }
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s);
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return near_; }
    float FarClipPlane() const { return far_; }
    void SetClipPlanes(float nearClip, float farClip);
    const Color& BackgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& c) { background_ = c; }
    bool ClearsColor() const { return clearColor_; }
    void SetClearsColor(bool c) { clearColor_ = c; }
    int Depth() const { return depth_; }
    void SetDepth(int d) { depth_ = d; }
    std::uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    const Rect& Viewport() const { return viewport_; }
    void SetViewport(const Rect& r) { viewport_ = r; }

    Vector2 ScreenSize() const;
    Rect PixelRect() const;
    float Aspect() const;

    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;
    CameraView MakeView() const;

    // x, y in screen pixels (origin bottom-left), z the distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // z of the argument: distance in front of the camera of the wanted point.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector2& screen) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    bool orthographic_ = true;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Color background_{0.19f, 0.30f, 0.47f, 1.0f};
    bool clearColor_ = true;
    int depth_ = 0;
    std::uint32_t cullingMask_ = ~0u;
    Rect viewport_{0.0f, 0.0f, 1.0f, 1.0f};
    bool registered_ = false;
};

} // namespace Engine
