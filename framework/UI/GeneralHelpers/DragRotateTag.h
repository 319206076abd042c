#pragma once
// Turns a 3D object by dragging the pointer across it, and tells a tap from a drag. A press counts
// when a ray from the main camera through the pointer hits the object (HeroVisual or one of its
// children; with bUseCanvasRaycater every press counts). A counted press that moves more than one
// world unit (pointer positions taken at depth 10 in front of Cam, z dropped) becomes a drag, and
// from then on every frame turns HeroVisual in its own space about RotationAxis by the frame's
// pointer step times RotationSpeed / 3 degrees; after the release the step slows by 10 % a frame.
// A counted press released before it became a drag is a tap: OnPointerUpEvent. Presses that become
// drags within 2 s of each other add up their distances, and EventOnFastRotation is raised each
// time the sum reaches FastRotationThreshold.
//
// Contract: OnPointerDown and OnPointerUp come from the interface (this object's own UI area, or a
// UI area that forwards them); Update does the rest, once a frame, from the pointer's position.
// Main thread only.

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Math.h"
#include "engine/Core/Object.h"
#include "engine/UI/EventHandlers.h"

namespace Engine
{
class Camera;
class GameObject;
} // namespace Engine

namespace Corvant
{

class DragRotateTag : public Engine::Component,
                      public Engine::UI::IPointerDownHandler,
                      public Engine::UI::IPointerUpHandler
{
  public:
    // Depth in front of the camera at which pointer positions become world positions.
    static constexpr float PointerDepth = 10.0f;
    // Presses further apart than this (seconds since the scene loaded) start a new fast-spin sum.
    static constexpr float FastRotationWindow = 2.0f;

    Engine::Event<> EventOnFastRotation;
    Engine::Ref<Engine::Camera> Cam;
    Engine::Ref<Engine::GameObject> HeroVisual;
    Engine::Vector3 RotationAxis{0.0f, 1.0f, 0.0f};
    bool bUseCanvasRaycater = false;
    Engine::Vector3 PrevMousePos{0.0f};
    Engine::Vector3 DeltaPos{0.0f};
    Engine::Vector3 ClickPos{0.0f};
    bool bRaycastHit = false;
    bool bMoved = false;
    bool bPointerDown = false;
    float ROTATE_THRESHOLD = 1.0f;
    float RotationSpeed = 10.0f;
    Engine::Event<> OnPointerUpEvent;
    float CummulativeDeltaPosX = 0.0f;
    float LastRotationTime = 0.0f;
    float FastRotationThreshold = 3500.0f;

    void Awake() override;
    void Update() override;

    void SetHeroVisual(Engine::GameObject* GO);
    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;

    // The pointer's world position for a screen point: Cam's screen-to-world point at PointerDepth,
    // z set to 0; the screen point itself without a camera.
    Engine::Vector3 PointerWorldPosition(const Engine::Vector2& Screen) const;

  private:
    bool HitsHeroVisual(const Engine::Vector2& Screen) const;
};

} // namespace Corvant
