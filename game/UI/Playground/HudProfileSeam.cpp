/*
 * Finds a world's profile service and pays rewards into its inventory.
 */
#include "game/UI/Playground/HudProfileSeam.h"

#include "engine/Core/World.h"
#include "framework/General/Items/ItemStore.h"
#include "game/General/GameRootSeam.h"

namespace Nemora
{

HudProfileSeam& HudProfileSeam::Of(Engine::World& World)
{
    return World.GetService<HudProfileSeam>();
}

HudProfileSeam& HudProfileSeam::Current()
{
    // Needs a current world, unlike RootPresent, which answers false without one.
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
    // Counted only after the store accepted the item, so a refused reward requests no save.
    ++ProfileSaves;
    return true;
}

} // namespace Nemora
