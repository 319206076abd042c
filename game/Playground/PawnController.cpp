/*
 * Links a controller to one worm: it starts, moves, revives and ends the worm, feeds it a
 * direction on each update, and listens for its score and death. Subscriptions last from BeginPlay
 * or Revive until EndPlay. BeginPlay leaves bActive alone; Revive and ToggleMove turn it on.
 */
#include "game/Playground/PawnController.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "game/Configs/Configs.h"
#include "game/Configs/PlaygroundConfigSO.h"
#include "game/Playground/Pawn/Move2D.h"
#include "game/Playground/Pawn/Pawn.h"

namespace Nemora
{

void PawnController::Subscribe(Pawn& Worm, bool bOn)
{
    if (bOn)
    {
        Worm.EventOnWormDead.Add(this, &PawnController::MyWorm_EventOnWormDead);
        Worm.EventOnScoreChange.Add(this, &PawnController::MyWorm_EventOnScoreChange);
    }
    else
    {
        Worm.EventOnWormDead.Remove(this, &PawnController::MyWorm_EventOnWormDead);
        Worm.EventOnScoreChange.Remove(this, &PawnController::MyWorm_EventOnScoreChange);
    }
}

void PawnController::BeginPlay(Pawn* MyWormToSet)
{
    MyPawn = MyWormToSet;
    CummulativeWormScore = 0;
    if (Pawn* worm = MyPawn.Get())
    {
        // Subscribing comes second, so on a first start score changes raised inside the worm's
        // BeginPlay are not counted.
        worm->BeginPlay(this);
        Subscribe(*worm, true);
    }
}

void PawnController::Revive(const Engine::Vector3& RevivePos)
{
    bActive = true;
    Pawn* worm = MyPawn.Get();
    if (worm == nullptr)
        return;
    // Restores what EndPlay removed, so the two should alternate. The collected score is kept.
    Subscribe(*worm, true);
    SetPawnPos(RevivePos);
    worm->Revive();
}

void PawnController::ToggleMove(bool bOn)
{
    bActive = bOn;
    if (Pawn* worm = MyPawn.Get())
        if (Move2D* move = worm->Move.Get())
            move->SetEnabled(bOn);
}

int PawnController::GetInitialSize()
{
    if (!Configs::Exist())
        return 1;
    const Configs* configs = Configs::I();
    return configs->PlayConfig ? configs->PlayConfig->InitialWormLength : 1;
}

void PawnController::EndPlay(int LeaveScore)
{
    bActive = false;
    if (Pawn* worm = MyPawn.Get())
    {
        // The worm ends while still subscribed, so events it raises here reach the handlers.
        worm->EndPlay(LeaveScore);
        Subscribe(*worm, false);
    }
}

void PawnController::SetPawnPos(const Engine::Vector3& Pos)
{
    if (Pawn* worm = MyPawn.Get())
        worm->SetPOS(Pos);
}

void PawnController::ControllerUpdate()
{
    if (!bActive)
        return;
    if (Pawn* worm = MyPawn.Get())
        if (Move2D* move = worm->Move.Get())
            move->CurrentDirection = GetMoveDirection();
}

Engine::Vector2 PawnController::GetMoveDirection() { return Engine::Vector2(0.0f); }

void PawnController::MyWorm_EventOnScoreChange(Pawn* Who, int /*Prev*/, int /*Current*/, int DeltaScore)
{
    if (Who == nullptr || !MyPawn.Is(Who))
        return;
    // The total never drops below zero: 5 with a change of -8 becomes 0, and a following +3 gives
    // 3.
    CummulativeWormScore = std::max(CummulativeWormScore + DeltaScore, 0);
}

void PawnController::MyWorm_EventOnWormDead(Pawn* Who)
{
    // The worm must raise its death event while bAlive is still true, or the death is logged as an
    // error and not passed on.
    if (Who == nullptr || !Who->bAlive)
    {
        Engine::Log::Error("Worm is already dead", gameObject().Name());
        return;
    }
    EventOnWormDead.Raise(this);
}

} // namespace Nemora
