#include "framework/Utils/FaceToCamera.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/Camera.h"

namespace Corvant
{

void FaceToCamera::OnEnable()
{
    FaceToMe = Engine::Camera::Main();
}

void FaceToCamera::LateUpdate()
{
    // Looking along the camera's forward with the camera's up is the camera's own turn.
    if (const Engine::Camera* cam = FaceToMe.Get())
        transform().SetRotation(cam->transform().Rotation());
}

} // namespace Corvant
