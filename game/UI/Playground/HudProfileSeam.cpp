/*
 * Finds the profile service of a world and passes rewards into its inventory, counting a save for
 * each accepted one.
 */
#include "UI/Playground/HudProfileSeam.h"

#include "Core/World.h"
#include "General/GameRootSeam.h"
#include "General/Items/ItemStore.h"

namespace Nemora
{

HudProfileSeam& HudProfileSeam::Of(Engine::World& World)
{
    return World.GetService<HudProfileSeam>();
}

HudProfileSeam& HudProfileSeam::Current()
{
    // Needs a current world, since the pointer is dereferenced unchecked; RootPresent does test
    // it, so ask that first.
    return Of(*Engine::World::Current());
}

bool HudProfileSeam::RootPresent()
{
    Engine::World* world = Engine::World::Current();
    return world != nullptr && GameRootSeam::Of(*world).bPresent;
}

bool HudProfileSeam::Grant(const Corvant::Item& Reward)
{
    if (!Inventory || !Inventory->Add(Reward, true))
        return false;
    ++ProfileSaves;
    return true;
}

} // namespace Nemora
