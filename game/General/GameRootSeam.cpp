/*
 * Stands in for the root game manager, recording the calls it receives in plain fields and passing
 * advertisement requests to a pluggable provider.
 */
#include "game/General/GameRootSeam.h"

#include "engine/Core/Log.h"
#include "engine/Core/World.h"

namespace Nemora
{

GameRootSeam& GameRootSeam::Of(Engine::World& World) { return World.GetService<GameRootSeam>(); }

GameRootSeam& GameRootSeam::Current() { return Of(*Engine::World::Current()); }

bool GameRootSeam::ShowAD(EAdType Type, Engine::GameObject* Instigator, AdResult OnResult,
                          const std::string& Placement)
{
    if (!bPresent || !Ads)
        return false;
    return Ads(Type, Instigator, std::move(OnResult), Placement);
}

void GameRootSeam::GameOver_UpdateStats(int Score, int Seconds)
{
    // One call with 120 and 45 appends the pair (120, 45) and raises GamesStat by one.
    StatsUpdates.emplace_back(Score, Seconds);
    ++GamesStat;
}

void GameRootSeam::LoadLobby()
{
    // Counted before the checks, so requests that load nothing count too.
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

} // namespace Nemora
