#pragma once
// Base of the controllers that possess a worm: binds the controller to its worm, keeps the
// controller's cumulative score (the sum of the worm's score changes since BeginPlay, never below
// 0, kept across the worm's deaths), steers the worm every frame with GetMoveDirection while
// active, relays the worm's death through EventOnWormDead, and brings the worm back.
// Contract: subscribed to the worm's death and score events exactly while the worm is alive
// (BeginPlay and Revive subscribe, EndPlay unsubscribes). ToggleMove and EndPlay expect a bound
// worm. An inactive controller leaves the worm's last direction in place.
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Math.h"

namespace Nemora
{

class Pawn;

class PawnController : public Engine::Component
{
public:
    Engine::Event<PawnController*> EventOnWormDead;
    Engine::Event<PawnController*> EventOnStation; // declared for listeners; never raised
    Engine::Ref<Pawn> MyPawn;
    bool bActive = false;
    // The sum of the worm's score changes since BeginPlay, never below 0, kept across its deaths:
    // what the leaderboard, the results panel, the best-score statistic and a computer worm's
    // respawn score use. Not the worm's own score (Pawn::Score), which sets its size and the camera.
    int CummulativeWormScore = 0;

    virtual void BeginPlay(Pawn* MyWormToSet);
    virtual void Revive(const Engine::Vector3& RevivePos);
    virtual void ToggleMove(bool bOn);
    // The arena's start length when the configuration holder exists, else 1.
    virtual int GetInitialSize();
    virtual void EndPlay(int LeaveScore);

    void SetPawnPos(const Engine::Vector3& Pos);
    void Update() override { ControllerUpdate(); }

protected:
    virtual void ControllerUpdate();
    virtual Engine::Vector2 GetMoveDirection();
    void MyWorm_EventOnScoreChange(Pawn* Who, int Prev, int Current, int DeltaScore);

private:
    void MyWorm_EventOnWormDead(Pawn* Who);
    void Subscribe(Pawn& Worm, bool bOn);
};

} // namespace Nemora
