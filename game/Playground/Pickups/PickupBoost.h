#pragma once
// SEAM: placeholder for a boost pickup, which the pickups issue fills. It keeps only what the worm
// reads: the kind POWERUP and the effect identifier applied to the eater.
#include <string>

#include "Playground/Pickups/PickupItem.h"

namespace Nemora
{

class PickupBoost : public PickupItem
{
public:
    std::string EffectUID;
    EType Type() const override { return EType::POWERUP; }
};

} // namespace Nemora
