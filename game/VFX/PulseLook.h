#pragma once
// Keeps a small visual alive: on every activation its object pops in from nothing to its rest scale
// with a slight overshoot, then breathes (scale and, for a sprite or shape renderer on the same
// object, opacity) with a period and spins about z. Used by pickups and the effect visuals.
//
// Contract: the rest scale and colour are taken on the first activation; the clock is scaled time
// since the latest activation, so a pooled object pops again each time it is handed out. It draws
// nothing itself and never uses the world's random source.
#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Render/Color.h"

namespace Nemora
{

class PulseLook : public Engine::Component
{
  public:
    float PopSeconds = 0.25f; // 0: no pop
    float Period = 1.2f;      // seconds of one breath
    float Phase = 0.0f;       // fraction of a period, so neighbours do not breathe together
    float ScaleAmplitude = 0.0f;
    float AlphaMin = 1.0f; // opacity factors at the two ends of a breath
    float AlphaMax = 1.0f;
    float SpinDegreesPerSecond = 0.0f;

    // The factor on the rest scale and on the rest opacity at Age seconds since activation.
    float ScaleAt(float Age) const;
    float AlphaAt(float Age) const;
    float Age() const { return age_; }

    void OnEnable() override;
    void Update() override;

  private:
    void Apply();
    bool bRestTaken_ = false;
    Engine::Vector3 restScale_{1.0f};
    Engine::Quaternion restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Color restColor_{1.0f};
    float age_ = 0.0f;
};

} // namespace Nemora
