#pragma once
// Frames the lobby's preview worm for the window's shape: the camera looks down at Pitch degrees
// onto Target from as far away as keeps a sphere of Radius around it inside the band of the screen
// the lobby's widgets leave free (the top and bottom bars on a wide screen, the sides on a narrow
// one). When the shape changes it moves the camera and fits the gradient background again.

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Object.h"

namespace Engine
{
class Camera;
}

namespace Corvant
{
class CameraBGPlane;
}

namespace Nemora
{

class LobbyCameraFit : public Engine::Component
{
  public:
    // The share of the screen's height and width the preview may take.
    static constexpr float FreeHeight = 0.6f;
    static constexpr float FreeWidth = 0.86f;

    Engine::Ref<Engine::Camera> Cam;
    Engine::Ref<Corvant::CameraBGPlane> Background;
    Engine::Vector3 Target{0.0f};
    float Pitch = 46.0f;
    float Radius = 3.0f;

    // The camera's distance from Target for an aspect (width over height).
    float DistanceFor(float Aspect) const;
    // Places the camera for its current aspect.
    void Fit();
    void LateUpdate() override;

  private:
    float fittedAspect = -1.0f;
};

} // namespace Nemora
