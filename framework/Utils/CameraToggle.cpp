/*
 * Awake caches the camera that Start compares with the main one; an object without a camera is
 * switched off too.
 */
#include "framework/Utils/CameraToggle.h"

#include "engine/Core/GameObject.h"
#include "engine/Render/Camera.h"

namespace Corvant
{

void CameraToggle::Awake()
{
    CamComp = GetComponent<Engine::Camera>();
}

void CameraToggle::Start()
{
    const Engine::Camera* cam = CamComp.Get();
    gameObject().SetActive(cam != nullptr && cam == Engine::Camera::Main());
}

} // namespace Corvant
