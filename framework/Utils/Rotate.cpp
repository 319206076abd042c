/*
 * Scales the speed by the frame's time and applies it as a turn on each update.
 */
#include "framework/Utils/Rotate.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"

namespace Corvant
{

void Rotate::Start()
{
    // Compares the squared length, so speeds below about 0.00001 degrees a second count as zero.
    if (glm::dot(RotateSpeed, RotateSpeed) < 1e-10f)
        SetEnabled(false);
}

void Rotate::Update()
{
    const float dt = ignoreTimescale ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime();
    RotateInSpace(transform(), RotateSpeed * dt, Space);
}

} // namespace Corvant
