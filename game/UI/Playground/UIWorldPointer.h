#pragma once
// A screen-edge pointer towards a world target: every frame, once the camera, its own rectangle and
// both ends are set, it eases towards the target's screen point (held inside the screen's padded
// edge when the target is off screen), turns its arrow from From towards To, and hides its images
// while the target is on screen (when bHideWhenOnScreen). Idle until Init gives it its two ends.
// The rectangles and ends are held through their scene objects.
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"
#include "engine/Core/Object.h"

namespace Engine
{
class Camera;
class Transform;
} // namespace Engine
namespace Engine::UI
{
class Image;
}

namespace Nemora
{

class UIWorldPointer : public Engine::Component
{
  public:
    Engine::Ref<Engine::Camera> Cam;
    Engine::Ref<Engine::GameObject> RTransform;
    Engine::Ref<Engine::GameObject> Pointer;
    Engine::Ref<Engine::GameObject> FaceTransform;
    std::vector<Engine::Ref<Engine::UI::Image>> PImage;
    float CameraCanvasPlaneDistance = 3.0f;
    float TrackingSpeed = 2.0f;
    bool bHideWhenOnScreen = true;
    float ScreenPaddingPercent = 0.1f;
    Engine::Ref<Engine::GameObject> From;
    Engine::Ref<Engine::GameObject> To;

    void Init(Engine::Transform* FromToSet, Engine::Transform* ToToSet);
    Engine::Transform* Aim() const { return To ? &To->transform() : nullptr; }

    void Start() override;
    void Update() override;

    // The screen point kept inside the padded screen: a coordinate of 0 or less becomes the padding
    // (a tenth of the width by default, for both axes), then x and y are held below the size minus it.
    static Engine::Vector2 ClampPos(Engine::Vector2 Screen, const Engine::Vector2& ScreenSize,
                                    float PaddingPercent);
    // Degrees from up (0, 1) to the direction From -> To, positive towards -x; 0 when they meet.
    static float PointerAngle(const Engine::Vector3& FromPos, const Engine::Vector3& ToPos);

  private:
    bool MovePointer(const Engine::Vector3& Target);
    void RotatePointer(const Engine::Vector3& FromPos, const Engine::Vector3& ToPos);
};

} // namespace Nemora
