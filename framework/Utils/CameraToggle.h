#pragma once
// Keeps its object only when the camera on it is the main camera: at its start the object
// deactivates itself otherwise.

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

namespace Engine
{
class Camera;
}

namespace Corvant
{

class CameraToggle : public Engine::Component
{
  public:
    Engine::Ref<Engine::Camera> CamComp;

    void Awake() override;
    void Start() override;
};

} // namespace Corvant
