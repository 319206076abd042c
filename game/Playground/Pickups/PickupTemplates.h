#pragma once
// The pickups' object templates, built in code: food, the four boost pickups and the spawner's
// scene object with its authored values, plus their pool entries and collision pairs.
// RegisterPickupTemplates puts the templates at their addresses; AddPickupPools appends the food and
// boost pool entries to a scene pool manager before it initialises. Every pickup pool is limited:
// a caught pickup is still flying to its catcher, so no pool may take back an object in use, and
// none has a lifetime. When a pool is empty the spawner simply skips that pickup.
#include <string>
#include <vector>

#include "engine/Assets/Assets.h"

namespace Corvant
{
class TheObjectPool;
}
namespace Engine
{
class Physics2D;
}

namespace Nemora
{

class PickupSpawner;

class PickupTemplates
{
public:
    static constexpr const char* SpawnerAddress = "Assets/Nemora/Prefabs/Mirefield/PickupSpawner.prefab";
    static constexpr float PickupRadius = 0.25f; // own radius; 0.5 world units at the shown scale 2
    static constexpr int FoodPoolSize = 600;
    static constexpr int BoostPoolSize = 8; // per boost kind
    // Points a food pickup is worth: a player who keeps eating reaches the first goal's 2000 points
    // within its minute.
    static constexpr int FoodScoreAmount = 20;

    // One boost pickup kind: its pool tag and the effect it applies.
    struct BoostKind
    {
        const char* Tag;
        const char* EffectUID;
    };
    static const std::vector<BoostKind>& BoostKinds();

    // "Pickup_Food" on "Pickups": PoolObject, circle trigger, PickupFood, "Visual" mesh renderer.
    static Engine::Prefab Food();
    // A boost pickup named after its pool tag, carrying the matching effect identifier.
    static Engine::Prefab Boost(const BoostKind& Kind);
    // "PickupSpawner" on "PickupSpawner": circle trigger, PickupSpawner (authored values), Follower.
    static Engine::Prefab Spawner();
    // The scene values the spawner's template gives it.
    static void ApplyAuthoredValues(PickupSpawner& Spawner);
    // Pickups meet the spawner's circle (the worm's catcher pair is set with the worm's).
    static void ConfigureCollisionLayers(Engine::Physics2D& Physics);
    static std::string AddressOf(const std::string& Name);
};

void RegisterPickupTemplates(Engine::Assets& assets);
void AddPickupPools(Corvant::TheObjectPool& pool);

} // namespace Nemora
