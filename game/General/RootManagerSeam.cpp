#include "game/General/RootManagerSeam.h"

#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "framework/General/Items/ItemStore.h"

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

bool RootManagerSeam::RootPresent()
{
    Engine::World* world = Engine::World::Current();
    return world != nullptr && Of(*world).bPresent;
}

void RootManagerSeam::GameOver_UpdateStats(int Score, int Seconds)
{
    StatsUpdates.emplace_back(Score, Seconds);
    ++GamesStat;
}

void RootManagerSeam::LoadLobby()
{
    ++LobbyLoads;
    Engine::World* world = Engine::World::Current();
    if (world == nullptr)
        return;
    if (!world->GetScenes().IsRegistered("Lobby"))
    {
        Engine::Log::Error("Scene Lobby is not registered");
        return;
    }
    world->GetScenes().Load("Lobby");
}

bool RootManagerSeam::Grant(const Corvant::Item& Reward)
{
    if (!Inventory || !Inventory->Add(Reward, true))
        return false;
    ++ProfileSaves;
    return true;
}

} // namespace Nemora
