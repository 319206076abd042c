#pragma once
// The arena camera: points the follow rig at the player's head, works out how wide the lens should
// look from the player's worm's score (times the running camera-view effects' factor, clamped to
// CameraFOVLimits), eases the lens towards that aim every frame by the frame time's share of the
// gap (all of it for frames of 1 s or more), and tells whether a world point is on screen.
// The lens value is the orthographic size when the driven camera is orthographic, else the field
// of view. The aim changes only through UpdateCameraFOV and UpdateCamFOVMF, whose callers hand in
// the player's worm's score (its own score, Pawn::Score, which also sets its size): the camera
// asks nobody for it.
#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Object.h"

namespace Engine
{
class Camera;
class FollowCamera;
class Transform;
} // namespace Engine

namespace Nemora
{

class PlaygroundCameraController : public Engine::Component
{
public:
    Engine::Ref<Engine::FollowCamera> VCam;
    Engine::Ref<Engine::Camera> MainCam;

private:
    float CamFOVMF = 1.0f;

public:
    float AIMFOV = 20.0f;
    Engine::Vector2 CameraFOVLimits{20.0f, 90.0f};

    // Follow and look-at targets both become T's object; nothing for none.
    void LookAndFollow(Engine::Transform* T);
    // Re-aims the lens for the player's worm's score.
    void UpdateCameraFOV(int PlayerScore);
    // CamFOVMF x MF, then UpdateCameraFOV.
    void UpdateCamFOVMF(float MF, int PlayerScore);
    bool IsOnScreen(const Engine::Vector3& Pos) const;
    float GetCamFOVMF() const { return CamFOVMF; }
    // The lens value the rig shows now (orthographic size or field of view).
    float CurrentLensValue() const;

    void Update() override;

private:
    bool LensIsOrthographic() const;
};

} // namespace Nemora
