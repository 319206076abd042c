#pragma once
// SEAM: placeholder for a food pickup (pool tag "Pickup_Food"), which the pickups issue fills. It
// keeps only what the worm reads: the kind FOOD and the points the eater gains.
#include "Playground/Pickups/PickupItem.h"

namespace Nemora
{

class PickupFood : public PickupItem
{
public:
    int ScoreAmount = 10;
    EType Type() const override { return EType::FOOD; }
};

} // namespace Nemora
