#pragma once
// A billboard: after every frame's updates its object looks along the camera's forward direction
// with the camera's up as its up, so it always faces the screen plane. The camera is the main one,
// taken each time the object is activated.

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

namespace Engine
{
class Camera;
}

namespace Corvant
{

class FaceToCamera : public Engine::Component
{
  public:
    Engine::Ref<Engine::Camera> FaceToMe;

    void OnEnable() override;
    void LateUpdate() override;
};

} // namespace Corvant
