#pragma once
// SEAM: the calls the match makes on the scene's pickup spawner, which the pickups issue provides.
// Until the spawner exists these do nothing, as a missing spawner would: no food is scattered,
// followed or dropped along dead bodies. The pickups issue replaces the bodies with calls on the
// scene's spawner and keeps these names.
#include <vector>

#include "Core/Math.h"

namespace Engine
{
class Transform;
}

namespace Nemora
{

class Move2D;

class PickupSpawnerSeam
{
public:
    static void BeginPlay(Move2D* /*PlayerMove*/, float /*Radius*/, const Engine::Vector2& /*Size*/) {}
    static void InitFollowerComp(Engine::Transform* /*Target*/) {}
    static void SetNewRadius(float /*Radius*/) {}
    static void SpawnFoodOnPoints(const std::vector<Engine::Vector2>& /*Points*/) {}
    static void SpawnRandomFood() {}
};

} // namespace Nemora
