#pragma once
// A gradient background for a camera: a four-corner plane, a child of the camera near its far
// clip plane, sized to fill its view (from the orthographic size, or from the field of view at the
// plane's distance), drawn with a copy of BGPlaneMat before everything else. The plane's vertex
// colours mark its corners, one channel each (top left red, top right green, bottom left blue,
// bottom right alpha); the material's corner colours "_TopLeftColor", "_TopRightColor",
// "_BottomLeftColor" and "_BottomRightColor" (its main colour where one is unset) are what the
// marks pick. Our renderer has no shader to read the marks, so the drawn mesh carries the colours
// they pick; PlaneMesh keeps the marked one. The material's "_SecondTextureUV" is set to
// (aspect x 2.8, 2, 0, 0).
//
// Contract: built on creation and again on InitBackground (the plane of the previous build is
// destroyed), for the camera's lens and aspect at that moment; a call after the window changed
// shape fits it again. Without a camera on its object it logs
// "[ERROR] CameraGradientBackground must be attached to the Camera!" and builds nothing.

#include <memory>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

namespace Engine
{
class GameObject;
class Material;
class Mesh;
} // namespace Engine

namespace Corvant
{

class CameraBGPlane : public Engine::Component
{
  public:
    static constexpr const char* PlaneName = "Gradient Plane";
    static constexpr const char* CornerColors[4] = {"_TopLeftColor", "_TopRightColor", "_BottomLeftColor",
                                                     "_BottomRightColor"};

    std::shared_ptr<Engine::Material> BGPlaneMat;
    bool bOrtho = false;
    float Scale = 0.0f;

    void Awake() override;
    void InitBackground();

    // The plane as built, with its corner marks; none before a build.
    const std::shared_ptr<Engine::Mesh>& PlaneMesh() const { return planeMesh_; }
    Engine::GameObject* Plane() const { return plane_.Get(); }

  private:
    std::shared_ptr<Engine::Mesh> planeMesh_;
    Engine::Ref<Engine::GameObject> plane_;
};

} // namespace Corvant
