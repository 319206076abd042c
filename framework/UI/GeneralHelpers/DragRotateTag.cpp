/*
 * Pointer events only record the state of a press; Update turns it into rotation by sampling the
 * pointer each frame. bPointerDown marks a held press, bMoved separates a drag from a tap, and
 * bRaycastHit outlives the release so that the slowing spin still reaches the visual. DeltaPos
 * carries the turn from frame to frame, and only its x part rotates anything.
 */
#include "framework/UI/GeneralHelpers/DragRotateTag.h"

#include <cmath>
#include <limits>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Render/Camera.h"
#include "engine/Render/MeshRaycast.h"
#include "engine/UI/PointerEventData.h"

namespace Corvant
{

namespace
{
// The engine's "approximately": equal within a millionth of the larger magnitude, or within eight
// of the smallest positive floats; against 0 only a vanishing step counts as none.
bool ApproximatelyZero(float v)
{
    return std::fabs(v) < std::max(1e-6f * std::fabs(v), 8.0f * std::numeric_limits<float>::denorm_min());
}
} // namespace

void DragRotateTag::Awake()
{
    if (!Cam)
        Cam = Engine::Camera::Main();
}

void DragRotateTag::SetHeroVisual(Engine::GameObject* GO)
{
    HeroVisual = GO;
    if (!Cam)
        Cam = Engine::Camera::Main();
}

Engine::Vector3 DragRotateTag::PointerWorldPosition(const Engine::Vector2& Screen) const
{
    const Engine::Camera* cam = Cam.Get();
    if (cam == nullptr)
        return Engine::Vector3(Screen, 0.0f);
    Engine::Vector3 p = cam->ScreenToWorldPoint(Engine::Vector3(Screen, PointerDepth));
    p.z = 0.0f;
    return p;
}

bool DragRotateTag::HitsHeroVisual(const Engine::Vector2& Screen) const
{
    // The hit test looks through the main camera, while PointerWorldPosition measures through Cam,
    // which may be another one.
    Engine::Camera* main = Engine::Camera::Main();
    const Engine::GameObject* hero = HeroVisual.Get();
    if (main == nullptr || hero == nullptr)
        return false;
    Engine::MeshRaycastHit hit;
    if (!Engine::MeshRaycast::Raycast(GetWorld(), main->ScreenPointToRay(Screen), hit))
        return false;
    // The visual is drawn by the renderers of its children as well as its own.
    return hit.gameObject->transform().IsChildOf(&hero->transform());
}

void DragRotateTag::OnPointerDown(Engine::UI::PointerEventData& eventData)
{
    if (bUseCanvasRaycater)
    {
        bRaycastHit = true;
        bPointerDown = true;
    }
    else if (HitsHeroVisual(eventData.position))
    {
        bRaycastHit = true;
        bPointerDown = true;
    }
    else
    {
        bRaycastHit = false;
    }
    DeltaPos = Engine::Vector3(0.0f);
    // Zero means no sample yet: the next Update stores a first position instead of turning by the
    // jump from the origin.
    PrevMousePos = Engine::Vector3(0.0f);
    ClickPos = PointerWorldPosition(eventData.position);
}

void DragRotateTag::OnPointerUp(Engine::UI::PointerEventData& /*eventData*/)
{
    // bMoved still describes this press, because Update clears it only once the pointer is up.
    if (bPointerDown && !bMoved)
        OnPointerUpEvent.Raise();
    bPointerDown = false;
}

void DragRotateTag::Update()
{
    if (!bPointerDown)
    {
        bMoved = false;
        // The decay is per frame, not per second: a step of 10 degrees becomes 9, then 8.1.
        DeltaPos.x *= 0.9f;
    }
    else if (glm::dot(PrevMousePos, PrevMousePos) < 1e-10f)
    {
        PrevMousePos = PointerWorldPosition(Engine::Input::PointerPosition());
    }
    else
    {
        const Engine::Vector3 cur = PointerWorldPosition(Engine::Input::PointerPosition());
        // At speed 10, a move of 0.3 units to the left gives 0.3 * 10 / 3 = 1 degree.
        const Engine::Vector3 step = (PrevMousePos - cur) * RotationSpeed / 3.0f;
        DeltaPos = Engine::Vector3(step.x, step.y, 0.0f);
        PrevMousePos = cur;
        if (!bMoved)
        {
            const Engine::Vector3 fromClick = ClickPos - cur;
            // This is a squared distance, so a ROTATE_THRESHOLD of 4 would mean two units of
            // travel.
            const float d = glm::dot(fromClick, fromClick);
            const float now = Engine::Time::TimeSinceLevelLoad();
            if (now - LastRotationTime > FastRotationWindow)
            {
                CummulativeDeltaPosX = 0.0f;
            }
            else
            {
                // The sum grows by d on each frame until the press becomes a drag, not once per
                // press.
                CummulativeDeltaPosX += d;
                if (CummulativeDeltaPosX >= FastRotationThreshold)
                {
                    EventOnFastRotation.Raise();
                    CummulativeDeltaPosX = 0.0f;
                }
            }
            bMoved = d > ROTATE_THRESHOLD;
            // Below the threshold the step is dropped, so a tap's jitter turns nothing;
            // PrevMousePos has still advanced, so the drag starts without a jump.
            if (bMoved)
                LastRotationTime = now;
            else
                DeltaPos = Engine::Vector3(0.0f);
        }
    }

    Engine::GameObject* hero = HeroVisual.Get();
    const float axisLength = glm::length(RotationAxis);
    // The length check keeps a zero axis out of the division below.
    if (bRaycastHit && hero != nullptr && axisLength > Engine::Math::Epsilon && !ApproximatelyZero(DeltaPos.x))
    {
        Engine::Transform& t = hero->transform();
        const Engine::Quaternion turn = glm::angleAxis(DeltaPos.x * Engine::Math::Deg2Rad, RotationAxis / axisLength);
        // Multiplying on the right turns about the visual's own axis, and normalizing stops
        // rounding errors from building up over many frames.
        t.SetLocalRotation(glm::normalize(t.LocalRotation() * turn));
    }
    else
    {
        DeltaPos = Engine::Vector3(0.0f);
    }
}

} // namespace Corvant
