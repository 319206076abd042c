#pragma once
// The space a turn is given in: the object's own axes, or the world's.

#include "engine/Core/Math.h"
#include "engine/Core/Transform.h"

namespace Corvant
{

enum class Space
{
    Self,
    World
};

// Turns the transform by Euler angles in degrees (z, then x, then y) about its own axes or the
// world's.
inline void RotateInSpace(Engine::Transform& T, const Engine::Vector3& EulerDegrees, Space In)
{
    const Engine::Quaternion turn = Engine::Math::Euler(EulerDegrees.x, EulerDegrees.y, EulerDegrees.z);
    if (In == Space::Self)
        T.SetLocalRotation(glm::normalize(T.LocalRotation() * turn));
    else
        T.SetRotation(glm::normalize(turn * T.Rotation()));
}

} // namespace Corvant
