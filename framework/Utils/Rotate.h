#pragma once
// Turns its object at a constant rate: RotateSpeed degrees a second about each axis, in its own
// space or the world's, on scaled frame time or (ignoreTimescale) unscaled. A zero speed disables
// the component at its start, so it costs nothing per frame.

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "framework/Utils/Space.h"

namespace Corvant
{

class Rotate : public Engine::Component
{
  public:
    Engine::Vector3 RotateSpeed{0.0f};
    Corvant::Space Space = Corvant::Space::Self;
    bool ignoreTimescale = false;

    void Start() override;
    void Update() override;
};

} // namespace Corvant
