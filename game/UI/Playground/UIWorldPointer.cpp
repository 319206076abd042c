/*
 * Steers a screen marker towards a world object. Update first moves the rectangle through
 * MovePointer, whose result says whether the target is on screen, and then hides the images or
 * turns the arrow and shows them.
 */
#include "game/UI/Playground/UIWorldPointer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Image.h"
#include "framework/Utils/ExtensionMethods.h"

namespace Nemora
{

void UIWorldPointer::Init(Engine::Transform* FromToSet, Engine::Transform* ToToSet)
{
    // A null end clears the reference, which makes Update idle again.
    From = Engine::Ref<Engine::GameObject>(FromToSet != nullptr ? &FromToSet->gameObject() : nullptr);
    To = Engine::Ref<Engine::GameObject>(ToToSet != nullptr ? &ToToSet->gameObject() : nullptr);
}

void UIWorldPointer::Start()
{
    Cam = Engine::Ref<Engine::Camera>(Engine::Camera::Main());
}

Engine::Vector2 UIWorldPointer::ClampPos(Engine::Vector2 Screen, const Engine::Vector2& ScreenSize,
                                         float PaddingPercent)
{
    // On a 1000 x 500 screen with 0.1 the padding is 100 on both axes, so (-20, 700) becomes (100,
    // 400).
    const float p = PaddingPercent * ScreenSize.x;
    for (int axis = 0; axis < 2; ++axis)
        if (Screen[axis] <= 0.0f)
            Screen[axis] = p;
    Screen.x = std::min(Screen.x, ScreenSize.x - p);
    Screen.y = std::min(Screen.y, ScreenSize.y - p);
    return Screen;
}

float UIWorldPointer::PointerAngle(const Engine::Vector3& FromPos, const Engine::Vector3& ToPos)
{
    const Engine::Vector3 delta = ToPos - FromPos;
    const float len = glm::length(delta);
    if (len <= 1e-5f)
        return 0.0f;
    // Divided by the 3D length, so a difference in z leaves d shorter than 1; the cosine below
    // therefore divides by its length again. A purely z direction has no angle and gives 0.
    const Engine::Vector2 d(delta.x / len, delta.y / len);
    if (glm::dot(d, d) <= 0.0f)
        return 0.0f;
    // The clamp keeps rounding from pushing the cosine past 1, where acos gives NaN. A target
    // straight towards +x gives 90 degrees, returned as -90.
    const float angle = glm::degrees(
        std::acos(std::clamp(glm::dot(d, Engine::Vector2(0.0f, 1.0f)) / glm::length(d), -1.0f, 1.0f)));
    return d.x <= 0.0f ? angle : -angle;
}

void UIWorldPointer::Update()
{
    // MovePointer uses the camera and the rectangle without checking them, so this test has to
    // come first.
    if (!Cam || !RTransform || !From || !To)
        return;
    const bool bOnScreen = MovePointer(To->transform().Position());
    for (const Engine::Ref<Engine::UI::Image>& ref : PImage)
    {
        Engine::UI::Image* image = ref.Get();
        if (image == nullptr)
            continue;
        if (bOnScreen && bHideWhenOnScreen)
            image->SetEnabled(false);
        else
        {
            RotatePointer(From->transform().Position(), To->transform().Position());
            image->SetEnabled(true);
        }
    }
}

bool UIWorldPointer::MovePointer(const Engine::Vector3& Target)
{
    Engine::Camera* cam = Cam.Get();
    const Engine::Vector3 s3 = cam->WorldToScreenPoint(Target);
    Engine::Vector2 s(s3.x, s3.y);
    const bool bOnScreen = Corvant::ExtensionMethods::IsOnScreen(cam, Target, 0.0f, 0.0f);
    if (!bOnScreen)
        s = ClampPos(s, cam->ScreenSize(), ScreenPaddingPercent);
    Engine::Transform& rt = RTransform->transform();
    // At 0.016 s and speed 2 the pointer covers 0.032 of the remaining way; from 0.5 s on the
    // clamp lands it on the aim instead of overshooting.
    const float t = Engine::Math::Clamp01(GetWorld().GetTime().deltaTime * TrackingSpeed);
    const Engine::Vector3 aim(s.x, s.y, CameraCanvasPlaneDistance);
    rt.SetPosition(rt.Position() + (aim - rt.Position()) * t);
    return bOnScreen;
}

void UIWorldPointer::RotatePointer(const Engine::Vector3& FromPos, const Engine::Vector3& ToPos)
{
    if (Engine::GameObject* pointer = Pointer.Get())
        pointer->transform().SetLocalRotation(Engine::Math::EulerZ(PointerAngle(FromPos, ToPos)));
    if (Engine::GameObject* face = FaceTransform.Get())
    {
        // Only the x tilt of the face's world rotation is kept, so it stays upright while the
        // arrow turns.
        const float x = Engine::Math::EulerAngles(face->transform().Rotation()).x;
        face->transform().SetRotation(Engine::Math::Euler(x, 0.0f, 0.0f));
    }
}

} // namespace Nemora
