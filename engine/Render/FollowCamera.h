#pragma once
// A virtual camera: follows a target at an offset and optionally turns to look at another, and owns
// the lens (orthographic size or field of view) that the game reads and writes every frame. The
// RenderSystem applies every enabled rig to its camera just before drawing, after the frame's
// updates, so whatever the game set during the frame is what is seen. The driven camera is the one
// set with SetCamera, else a Camera on the same object, else Camera::Main(). Damping is the time
// in seconds to cover most (about 95%) of the distance; 0 snaps. Among several enabled rigs driving
// the same camera, the one with the highest priority wins (ties: the latest enabled).

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Object.h"

namespace Engine
{

class Camera;
class GameObject;

struct Lens
{
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
};

class FollowCamera : public Component
{
public:
    const Ref<GameObject>& Follow() const { return follow_; }
    void SetFollow(GameObject* target) { follow_ = Ref<GameObject>(target); }
    const Ref<GameObject>& LookAt() const { return lookAt_; }
    void SetLookAt(GameObject* target) { lookAt_ = Ref<GameObject>(target); }

    Lens& GetLens() { return lens_; }
    const Lens& GetLens() const { return lens_; }
    void SetLens(const Lens& l) { lens_ = l; }

    // Offset from the follow target in world units (a 2D view sits at negative z).
    const Vector3& FollowOffset() const { return offset_; }
    void SetFollowOffset(const Vector3& o) { offset_ = o; }
    const Vector3& Damping() const { return damping_; }
    void SetDamping(const Vector3& d) { damping_ = d; }
    int Priority() const { return priority_; }
    void SetPriority(int p) { priority_ = p; }

    void SetCamera(Camera* camera) { camera_ = Ref<Camera>(camera); }
    Camera* DrivenCamera() const;

    // Moves the driven camera for a frame of dt seconds (the RenderSystem calls it).
    void Apply(float dt);
    // Places the camera on the target at once, ignoring damping (after a teleport or a scene load).
    void Snap();

    void OnEnable() override;
    void OnDisable() override;
    ~FollowCamera() override;

private:
    Ref<GameObject> follow_;
    Ref<GameObject> lookAt_;
    Ref<Camera> camera_;
    Lens lens_;
    Vector3 offset_{0.0f, 0.0f, -10.0f};
    Vector3 damping_{0.0f};
    int priority_ = 10;
    bool registered_ = false;
    bool snapNext_ = true;
};

} // namespace Engine
