#pragma once
// Ends a one-shot particle effect by itself: each time its object is activated with a particle
// system set, a call is scheduled (scaled time) for when the system's cycle has played, plus Delay;
// deactivation cancels it. The call puts the object back in its pool, or destroys it when it is not
// pooled, with bDestroy; otherwise it deactivates the object. Our particle systems play at their
// own speed, so the cycle lasts its duration.

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

namespace Engine::UI
{
class ParticleSystem;
}

namespace Corvant
{

class DisableAfterPlay : public Engine::Component
{
  public:
    static constexpr const char* DisableCall = "DisableMe";

    Engine::Ref<Engine::UI::ParticleSystem> PS;
    bool bDestroy = false;
    float Delay = 0.0f;

    DisableAfterPlay();
    void OnEnable() override;
    void OnDisable() override;

  private:
    void DisableMe();
};

} // namespace Corvant
