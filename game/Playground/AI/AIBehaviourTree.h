#pragma once
// The fixed decision rule of a computer-driven worm, on the controller's template. Each decision
// writes a target point into the controller's blackboard, in this order of priority: flee a border
// in sight (turned by up to 45 degrees), flee another worm's body in sight (up to 75 degrees), go
// to the player's head when it is further than sqrt(MaxSqrDistanceToPlayer), go to the nearest
// pickup in sight, else wander within 15 units of the worm object's own position. Every branch
// asks for the move-to state.
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Math.h"
#include "engine/Core/Object.h"

namespace Nemora
{

class AIController;
class AIBlackBoard;

class AIBehaviourTree : public Engine::Component
{
  public:
    enum class EAIState
    {
        NONE = 0,
        IDLE = 1,
        MOVE_TO = 2,
    };

    static constexpr int BorderFleeAngle = 45;
    static constexpr int BodyFleeAngle = 75;
    static constexpr float WanderRadius = 15.0f;
    static constexpr float ChaseStopFraction = 0.75f;

    float MaxSqrDistanceToPlayer = 100.0f;
    Engine::Ref<AIController> AIC;

    void BeginPlay(AIController* Controller);
    EAIState UpdateState() { return NormalBranch(); }
    // The decision; NONE (and the blackboard untouched) without a controller, its blackboard or
    // its worm.
    EAIState NormalBranch();
    void EndPlay() {}

    // Start + Direction turned counter-clockwise by a uniform integer of degrees in [-A, A); the
    // direction keeps its length; z unchanged.
    static Engine::Vector3 TargetPosInDirection(const Engine::Vector3& Start,
                                                const Engine::Vector2& Direction, int AngleBound);

  private:
    void Flee(AIBlackBoard& BB, const Engine::Vector3& Head, Engine::GameObject& From, int AngleBound);
    bool MoveToPlayerIfTooFar(AIBlackBoard& BB, const Engine::Vector3& Head);
    void MoveSomewhere(AIBlackBoard& BB);
};

} // namespace Nemora
