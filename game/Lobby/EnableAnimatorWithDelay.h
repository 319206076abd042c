#pragma once
// Starts its object's animation late: on creation the animator is switched off and switched on
// again DelayInSeconds of scaled time later (when it still exists). The wait dies with the object;
// with a delay of 0 or less the animator is left alone.

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

namespace Engine::UI
{
class Animator;
}

namespace Nemora
{

class EnableAnimatorWithDelay : public Engine::Component
{
  public:
    float DelayInSeconds = 1.0f;
    Engine::Ref<Engine::UI::Animator> MyAnimator;

    void Awake() override;
};

} // namespace Nemora
