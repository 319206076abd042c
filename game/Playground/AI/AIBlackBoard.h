#pragma once
// The facts of one decision of a computer-driven worm: what it saw when the decision was taken and
// the point it chose. Written by the controller and the decision rule, read by the states.
// Objects are held by reference and may be gone by the time they are read.
#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"
#include "engine/Core/Object.h"

namespace Nemora
{

class AIBlackBoard
{
  public:
    Engine::Ref<Engine::GameObject> PlayerTransform; // the player's worm head
    Engine::Ref<Engine::GameObject> NearestBody;
    Engine::Ref<Engine::GameObject> NearestBorder;
    Engine::Ref<Engine::GameObject> TargetObj;
    Engine::Vector3 TargetPos{0.0f};
    Engine::Vector2 MoveDirection{0.0f}; // kept for the record's shape; nothing reads it
    float StopDistance = 0.0f;           // 7.5 when chasing the player, else 0; no state reads it
    float FireDistancePercent = 0.0f;    // kept for the record's shape; nothing reads it
    float CurrentStatelifetime = 0.0f;   // a positive value ends the state when it runs out

    // Forgets the objects and the target, sets StopDistance 0 and the state lifetime -1 (none);
    // MoveDirection and FireDistancePercent stay as they are.
    void Clear();
};

} // namespace Nemora
