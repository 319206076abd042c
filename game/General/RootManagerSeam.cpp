/*
 * Finds the seam among the services of the given world or of the current one.
 */
#include "game/General/RootManagerSeam.h"

#include "engine/Core/World.h"

namespace Nemora
{

RootManagerSeam& RootManagerSeam::Of(Engine::World& World)
{
    return World.GetService<RootManagerSeam>();
}

RootManagerSeam& RootManagerSeam::Current()
{
    return Of(*Engine::World::Current());
}

} // namespace Nemora
