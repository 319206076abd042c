#include "Playground/Pickups/SceneSpawner.h"

#include "Core/World.h"
#include "Playground/Pickups/PickupSpawner.h"

namespace Nemora
{

PickupSpawner* SceneSpawner::Find()
{
    Engine::World* w = Engine::World::Current();
    return w ? w->FindObjectOfType<PickupSpawner>(true) : nullptr;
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
