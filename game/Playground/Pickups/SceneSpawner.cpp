#include "game/Playground/Pickups/SceneSpawner.h"

#include "engine/Core/World.h"
#include "game/Playground/Pickups/PickupSpawner.h"

namespace Nemora
{

namespace
{
// The match asks on every score change and death: the spawner found last is kept, per world, as a
// checked handle (it reads as gone with its scene) and searched for only then.
struct FoundSpawner
{
    Engine::Ref<PickupSpawner> Spawner;
};
} // namespace

PickupSpawner* SceneSpawner::Find()
{
    Engine::World* w = Engine::World::Current();
    if (w == nullptr)
        return nullptr;
    Engine::Ref<PickupSpawner>& found = w->GetService<FoundSpawner>().Spawner;
    if (PickupSpawner* s = found.Get())
        return s;
    PickupSpawner* s = w->FindObjectOfType<PickupSpawner>(true);
    found = Engine::Ref<PickupSpawner>(s);
    return s;
}

void SceneSpawner::BeginPlay(Move2D* PlayerMove, float Radius, const Engine::Vector2& Size)
{
    if (PickupSpawner* s = Find())
        s->BeginPlay(PlayerMove, Radius, Size);
}

void SceneSpawner::InitFollowerComp(Engine::Transform* Target)
{
    if (PickupSpawner* s = Find())
        s->InitFollowerComp(Target);
}

void SceneSpawner::SetNewRadius(float Radius)
{
    if (PickupSpawner* s = Find())
        s->SetNewRadius(Radius);
}

void SceneSpawner::SpawnFoodOnPoints(const std::vector<Engine::Vector2>& Points)
{
    if (PickupSpawner* s = Find())
        s->SpawnFoodOnPoints(Points);
}

void SceneSpawner::SpawnRandomFood()
{
    if (PickupSpawner* s = Find())
        s->SpawnRandomFood();
}

} // namespace Nemora
