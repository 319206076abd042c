#pragma once
// The active-effects row: a fixed set of indications (its direct children that carry one, in child
// order) showing the effects newly activated on the player's worm. The hold-to-speed button's
// effect is never shown, a unique effect already shown adds no icon, and when every indication is
// busy a new effect is not shown. Cleared when the player's worm ends play.
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

namespace Nemora
{

class EffectBase;
class UIActivatedBoostIndication;

class UIActivatedBoosts : public Engine::Component
{
  public:
    static constexpr const char* HiddenEffectUID = "SpeedUpButton";

    std::vector<Engine::Ref<UIActivatedBoostIndication>> UIIndications;

    void Awake() override;

    void NewBoost(EffectBase* NewEffect);
    void DisableAll();
    bool HasBoost(const std::string& EffectUID) const;
    void NewBoostIndication(EffectBase* NewEffect);
};

} // namespace Nemora
