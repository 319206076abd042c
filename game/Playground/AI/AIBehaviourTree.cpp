/*
 * Picks one target per call and writes it to the controller's blackboard as an object, a point and
 * a stop distance. NormalBranch works from the border, body and player found there, and asks the
 * perception for a pickup only when none of those claims the decision. BeginPlay has to link the
 * controller first; apart from that link, nothing is remembered from one decision to the next.
 */
#include "game/Playground/AI/AIBehaviourTree.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Core/Random.h"
#include "engine/Core/Transform.h"
#include "framework/Utils/ExtensionMethods.h"
#include "game/Playground/AI/AIBlackBoard.h"
#include "game/Playground/AI/AIController.h"
#include "game/Playground/AI/AIPerception.h"
#include "game/Playground/Pawn/Pawn.h"

namespace Nemora
{

void AIBehaviourTree::BeginPlay(AIController* Controller)
{
    AIC = Controller;
}

AIBehaviourTree::EAIState AIBehaviourTree::NormalBranch()
{
    AIController* ctr = AIC.Get();
    if (ctr == nullptr || !ctr->BB)
        return EAIState::NONE;
    const Pawn* worm = ctr->MyPawn.Get();
    if (worm == nullptr)
        return EAIState::NONE;
    AIBlackBoard& BB = *ctr->BB;
    const Engine::Vector3 head = worm->POS();

    if (Engine::GameObject* border = BB.NearestBorder.Get())
        Flee(BB, head, *border, BorderFleeAngle);
    else if (Engine::GameObject* body = BB.NearestBody.Get())
        Flee(BB, head, *body, BodyFleeAngle);
    else if (!MoveToPlayerIfTooFar(BB, head))
    {
        if (Engine::GameObject* pickup = ctr->Perception ? ctr->Perception->GetNearestPickup() : nullptr)
        {
            BB.TargetObj = pickup;
            BB.TargetPos = pickup->transform().Position();
            BB.StopDistance = 0.0f;
        }
        else
            MoveSomewhere(BB);
    }
    return EAIState::MOVE_TO;
}

void AIBehaviourTree::Flee(AIBlackBoard& BB, const Engine::Vector3& Head, Engine::GameObject& From,
                           int AngleBound)
{
    // The object recorded here is the one being fled; the point to steer for lies on the other
    // side of the head.
    BB.TargetObj = &From;
    // The vector keeps its length, so the target is as far from the head as the threat is. With
    // the head at (0, 0) and the threat at (0, -4), an unturned target is (0, 4).
    const Engine::Vector3 away = Head - From.transform().Position();
    BB.TargetPos = TargetPosInDirection(Head, Engine::Vector2(away.x, away.y), AngleBound);
    BB.StopDistance = 0.0f;
}

// Returning false leaves the blackboard untouched, so the caller can go on to pickups and
// wandering.
bool AIBehaviourTree::MoveToPlayerIfTooFar(AIBlackBoard& BB, const Engine::Vector3& Head)
{
    Engine::GameObject* player = BB.PlayerTransform.Get();
    if (player == nullptr)
        return false;
    const Engine::Vector3 d = player->transform().Position() - Head;
    // Both sides are squared: the default 100 stands for 10 units. A player at offset (6, 8) gives
    // exactly 100 and is not yet too far.
    if (!(glm::dot(d, d) > MaxSqrDistanceToPlayer))
        return false;
    BB.TargetObj = player;
    BB.TargetPos = player->transform().Position();
    BB.StopDistance = std::sqrt(MaxSqrDistanceToPlayer) * ChaseStopFraction;
    return true;
}

// Uses the controller and its worm without testing them; NormalBranch has checked both before it
// gets here.
void AIBehaviourTree::MoveSomewhere(AIBlackBoard& BB)
{
    BB.TargetObj.Reset();
    BB.StopDistance = 0.0f;
    const Pawn* worm = AIC->MyPawn.Get();
    const Engine::Vector3 root = worm->transform().Position();
    const Engine::Vector2 offset = Engine::Random::InsideUnitCircle() * WanderRadius;
    BB.TargetPos = Engine::Vector3(root.x + offset.x, root.y + offset.y, root.z);
}

Engine::Vector3 AIBehaviourTree::TargetPosInDirection(const Engine::Vector3& Start,
                                                      const Engine::Vector2& Direction, int AngleBound)
{
    // The upper bound is left out: a bound of 45 draws from -45 to 44.
    const int degrees = Engine::Random::Range(-AngleBound, AngleBound);
    const Engine::Vector2 turned = Corvant::ExtensionMethods::Rotate(Direction, static_cast<float>(degrees));
    return Engine::Vector3(Start.x + turned.x, Start.y + turned.y, Start.z);
}

} // namespace Nemora
