/*
 * Turns the blackboard's target point into a direction on the controller at each tick. BeginPlay
 * latches the point through MoveTo, so a blackboard target that changes later has no effect until
 * MoveTo runs again. Tick steers at the latched point.
 */
#include "game/Playground/AI/States/AIStateMoveTo.h"

#include <glm/geometric.hpp>

#include "game/Playground/AI/AIBlackBoard.h"
#include "game/Playground/AI/AIController.h"
#include "game/Playground/Pawn/Pawn.h"

namespace Nemora
{

namespace
{
// Compared with squared lengths, so points within 1e-5 of the origin count as the origin.
constexpr float OriginSqrLength = 1e-10f;
constexpr float MinSteerDistance = 1e-5f;
} // namespace

void AIStateMoveTo::BeginPlay(AIController* CtrToSet)
{
    AIStateBase::BeginPlay(CtrToSet);
    MoveTo();
}

void AIStateMoveTo::Tick(float DeltaTime)
{
    AIStateBase::Tick(DeltaTime);
    AIController* ctr = Controller.Get();
    const Pawn* worm = ctr != nullptr ? ctr->MyPawn.Get() : nullptr;
    if (worm == nullptr)
    {
        bDone = true;
        return;
    }
    const Engine::Vector3 toTarget = CurrentMoveTo - worm->POS();
    const float distance = glm::length(toTarget);
    // Very short offsets give a zero direction instead of a division by nearly 0. An offset of (3,
    // 4, 0) has distance 5 and gives (0.6, 0.8).
    const Engine::Vector3 dir = distance > MinSteerDistance ? toTarget / distance : Engine::Vector3(0.0f);
    ctr->CurrentMoveDir = Engine::Vector2(dir.x, dir.y);
    if (IsOnPoint())
        bDone = true;
}

Engine::Vector3 AIStateMoveTo::GetMoveToPos()
{
    return BB ? BB->TargetPos : Engine::Vector3(0.0f);
}

bool AIStateMoveTo::IsOnPoint()
{
    if (glm::dot(CurrentMoveTo, CurrentMoveTo) < OriginSqrLength)
        return true;
    const AIController* ctr = Controller.Get();
    const Pawn* worm = ctr != nullptr ? ctr->MyPawn.Get() : nullptr;
    if (worm == nullptr)
        return false;
    const Engine::Vector3 d = worm->POS() - CurrentMoveTo;
    // Squared lengths avoid a root: a distance of 0.4 gives 0.16 and has arrived, 0.5 gives 0.25
    // and has not.
    return glm::dot(d, d) < ArrivalSqrDistance;
}

void AIStateMoveTo::MoveTo()
{
    const Engine::Vector3 p = GetMoveToPos();
    if (glm::dot(p, p) < OriginSqrLength)
        return;
    CurrentMoveTo = p;
}

} // namespace Nemora
