#pragma once
// Steers the worm's head towards the decision's target point until it is within sqrt(0.2) of it.
// A target exactly at the origin means "no new point": the previous point is kept (and a state
// that never had one counts as arrived at once).
#include "engine/Core/Math.h"
#include "game/Playground/AI/States/AIStateBase.h"

namespace Nemora
{

class AIStateMoveTo : public AIStateBase
{
  public:
    static constexpr float ArrivalSqrDistance = 0.2f;

    Engine::Vector3 CurrentMoveTo{0.0f};

    void BeginPlay(AIController* CtrToSet) override;
    // Lifetime countdown, then the controller's direction towards the point and the arrival test;
    // done at once when the controller or its worm is gone.
    void Tick(float DeltaTime) override;
    // The blackboard's target point (zero without a blackboard).
    virtual Engine::Vector3 GetMoveToPos();
    virtual bool IsOnPoint();

    // Takes the target point unless it is the exact origin.
    void MoveTo();
};

} // namespace Nemora
