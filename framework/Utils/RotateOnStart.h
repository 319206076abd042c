#pragma once
// Turns its object once, at its start, by Angles (degrees per axis) in its own space or the
// world's; with bRandomBetween by a uniform draw per axis (x, then y, then z) in [0, Angles], or
// in [-Angles, Angles] with bUseNegativesInRandom.

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "framework/Utils/Space.h"

namespace Corvant
{

class RotateOnStart : public Engine::Component
{
  public:
    bool bRandomBetween = false;
    bool bUseNegativesInRandom = false;
    Engine::Vector3 Angles{0.0f};
    Corvant::Space Space = Corvant::Space::Self;

    void Start() override;
};

} // namespace Corvant
