/*
 * Turns its object once, at its start, by fixed or randomly drawn angles.
 */
#include "framework/Utils/RotateOnStart.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"

namespace Corvant
{

void RotateOnStart::Start()
{
    Engine::Vector3 angles = Angles;
    // Each axis is drawn separately: 30 gives 0 to 30, or -30 to 30 with bUseNegativesInRandom.
    if (bRandomBetween)
        for (int axis = 0; axis < 3; ++axis)
            angles[axis] = Engine::Random::Range(bUseNegativesInRandom ? -Angles[axis] : 0.0f, Angles[axis]);
    RotateInSpace(transform(), angles, Space);
}

} // namespace Corvant
