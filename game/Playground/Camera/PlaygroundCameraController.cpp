/*
 * Keeps the wanted lens value in AIMFOV and moves the rig's real lens towards it frame by frame.
 * Score and effect factors alter only the aim, while Update writes the lens. Reading and easing
 * choose between orthographic size and field of view through the same test, so both work on the
 * same number.
 */
#include "game/Playground/Camera/PlaygroundCameraController.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Render/Camera.h"
#include "engine/Render/FollowCamera.h"
#include "framework/Utils/ExtensionMethods.h"
#include "game/Configs/Configs.h"
#include "game/Configs/PlaygroundConfigSO.h"
#include "game/Configs/WormPointsSO.h"

namespace Nemora
{

void PlaygroundCameraController::LookAndFollow(Engine::Transform* T)
{
    Engine::FollowCamera* rig = VCam.Get();
    if (T == nullptr || rig == nullptr)
        return;
    rig->SetFollow(&T->gameObject());
    rig->SetLookAt(&T->gameObject());
}

void PlaygroundCameraController::UpdateCameraFOV(int PlayerScore)
{
    float curve = 0.0f;
    // Without a configured curve the value stays 0, and the clamp below turns that into the lower
    // limit.
    if (Configs::Exist() && Configs::I()->PlayConfig && Configs::I()->PlayConfig->WormPointsConfig)
        curve = Configs::I()->PlayConfig->WormPointsConfig->GetCamFOV(PlayerScore);
    // With the default limits, a curve value of 30 and a factor of 1.5 aim at 45, while 80 and 1.5
    // give 120 and are cut to 90.
    AIMFOV = std::clamp(curve * CamFOVMF, CameraFOVLimits.x, CameraFOVLimits.y);
}

void PlaygroundCameraController::UpdateCamFOVMF(float MF, int PlayerScore)
{
    // Factors accumulate as a product, so several effects can overlap and each is undone by
    // passing its reciprocal.
    CamFOVMF *= MF;
    UpdateCameraFOV(PlayerScore);
}

bool PlaygroundCameraController::IsOnScreen(const Engine::Vector3& Pos) const
{
    return Corvant::ExtensionMethods::IsOnScreen(MainCam.Get(), Pos, 0.0f, 0.0f);
}

bool PlaygroundCameraController::LensIsOrthographic() const
{
    const Engine::FollowCamera* rig = VCam.Get();
    const Engine::Camera* cam = rig != nullptr ? rig->DrivenCamera() : nullptr;
    // The camera the rig drives takes precedence; MainCam is the fallback.
    if (cam == nullptr)
        cam = MainCam.Get();
    return cam == nullptr || cam->Orthographic();
}

float PlaygroundCameraController::CurrentLensValue() const
{
    const Engine::FollowCamera* rig = VCam.Get();
    if (rig == nullptr)
        return 0.0f;
    return LensIsOrthographic() ? rig->GetLens().orthographicSize : rig->GetLens().fieldOfView;
}

void PlaygroundCameraController::Update()
{
    Engine::FollowCamera* rig = VCam.Get();
    if (rig == nullptr)
        return;
    // A reference, so the easing below writes straight into the rig's lens.
    float& v = LensIsOrthographic() ? rig->GetLens().orthographicSize : rig->GetLens().fieldOfView;
    // Limiting the share to 1 prevents overshoot: from 20 towards 40, a 0.1 s frame reaches 22 and
    // a 2 s frame stops at 40.
    if (v != AIMFOV)
        v += (AIMFOV - v) * std::clamp(GetWorld().GetTime().deltaTime, 0.0f, 1.0f);
}

} // namespace Nemora
