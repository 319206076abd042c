#pragma once
// Marks the finish object of an arena that has one. The object's collider sits on the "Station"
// layer; the player's head touching it ends the match as a win. No fields, no behaviour.
#include "engine/Core/Component.h"

namespace Nemora
{

class TrainStation : public Engine::Component
{
};

} // namespace Nemora
