#pragma once
// SEAM: placeholder for the base of every pickup, which the pickups issue fills (spawning, showing,
// the catch on a trigger contact). It keeps only what the worm's catch handler reads: the item's
// kind. The base kind is OTHER, which the worm ignores.
#include "Core/Component.h"

namespace Nemora
{

class PickupItem : public Engine::Component
{
public:
    enum class EType : int
    {
        FOOD = 0,
        POWERUP = 1,
        OTHER = 2
    };
    virtual EType Type() const { return EType::OTHER; }
};

} // namespace Nemora
