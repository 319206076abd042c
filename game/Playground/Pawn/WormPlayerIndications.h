#pragma once
// SEAM: placeholder for the player indications inside every worm object (the direction arrow and
// the marks over the player's worm), which the worm-visuals issue fills. The worm finds it at
// creation and tells it at the start of play whether it is the player's; this placeholder shows
// nothing.
#include "Core/Component.h"

namespace Nemora
{

class Pawn;

class WormPlayerIndications : public Engine::Component
{
public:
    void BeginPlay(bool bPlayer, Pawn* Worm);
};

} // namespace Nemora
