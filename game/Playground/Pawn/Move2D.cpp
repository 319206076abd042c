/*
 * Turns the head by a share of the remaining angle and moves it along the up axis, leaving its new
 * heading in CurrentMoveDirection.
 */
#include "game/Playground/Pawn/Move2D.h"

#include <glm/geometric.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "framework/Utils/ExtensionMethods.h"

namespace Nemora
{

void Move2D::Update()
{
    Engine::Transform& t = transform();
    const Engine::Vector3 up = t.Up();
    const float dt = Engine::Time::DeltaTime();

    InputDirAngle = -Corvant::ExtensionMethods::Angle(CurrentDirection);
    // Below a length of about 1e-5 the direction gives no usable angle, so the rotation stays.
    if (glm::dot(CurrentDirection, CurrentDirection) >= 1e-10f)
        t.SetRotation(Engine::Math::Nlerp(t.Rotation(), Engine::Math::EulerZ(InputDirAngle),
                                          Engine::Math::Clamp01(dt * RotationSpeed)));
    CurrentMoveDirection = Engine::Math::XY(t.Up());
    t.SetPosition(t.Position() + up * Speed * dt);
}

} // namespace Nemora
