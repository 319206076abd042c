/*
 * Backs the camera away from Target along its pitched view line, and refits from LateUpdate once
 * the aspect differs from fittedAspect, whose start value of -1 makes the first check fit too.
 */
#include "game/Lobby/LobbyCameraFit.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Render/Camera.h"
#include "framework/Utils/CameraBGPlane.h"

namespace Nemora
{

float LobbyCameraFit::DistanceFor(float Aspect) const
{
    const Engine::Camera* cam = Cam.Get();
    const float fov = cam != nullptr ? cam->FieldOfView() : 60.0f;
    const float halfHeight = std::tan(fov * Engine::Math::Deg2Rad * 0.5f);
    // Width limits below an aspect of about 0.7: at 0.5 the share is 0.43 instead of 0.6, so the
    // camera stands about 1.4 times farther away. The 0.01 floor keeps the divisor above zero.
    const float share = std::min(FreeHeight, FreeWidth * std::max(Aspect, 0.01f));
    return Radius / (halfHeight * share);
}

void LobbyCameraFit::Fit()
{
    Engine::Camera* cam = Cam.Get();
    if (cam == nullptr)
        return;
    const float aspect = cam->Aspect();
    const float distance = DistanceFor(aspect);
    const Engine::Quaternion look = Engine::Math::Euler(Pitch, 0.0f, 0.0f);
    cam->transform().SetRotation(look);
    cam->transform().SetPosition(Target - Engine::Math::Forward(look) * distance);
    fittedAspect = aspect;
    if (Corvant::CameraBGPlane* background = Background.Get())
        background->InitBackground();
}

void LobbyCameraFit::LateUpdate()
{
    const Engine::Camera* cam = Cam.Get();
    if (cam != nullptr && std::fabs(cam->Aspect() - fittedAspect) > 1e-4f)
        Fit();
}

} // namespace Nemora
