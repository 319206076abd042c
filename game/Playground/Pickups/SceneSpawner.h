#pragma once
// The match's calls on the scene's pickup spawner: each finds the spawner of the loaded scene
// (inactive included) and forwards; with no spawner in the scene they do nothing, as a missing
// spawner does (no food scattered, followed or dropped along dead bodies).
#include <vector>

#include "engine/Core/Math.h"

namespace Engine
{
class Transform;
}

namespace Nemora
{

class Move2D;
class PickupSpawner;

class SceneSpawner
{
public:
    static PickupSpawner* Find();
    static void BeginPlay(Move2D* PlayerMove, float Radius, const Engine::Vector2& Size);
    static void InitFollowerComp(Engine::Transform* Target);
    static void SetNewRadius(float Radius);
    static void SpawnFoodOnPoints(const std::vector<Engine::Vector2>& Points);
    static void SpawnRandomFood();
};

} // namespace Nemora
