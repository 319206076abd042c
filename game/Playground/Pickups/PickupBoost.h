#pragma once
// A boost pickup: the eater gets the timed effect EffectUID (one of the boost identifiers), which
// each boost template sets to match its pool tag.
#include <string>

#include "game/Playground/Pickups/PickupItem.h"

namespace Nemora
{

class PickupBoost : public PickupItem
{
public:
    std::string EffectUID;
    EType Type() const override { return EType::POWERUP; }
};

} // namespace Nemora
