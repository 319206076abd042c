/*
 * Drives a worm with two repeating coroutines and a per-frame update. The decision routine
 * refreshes the blackboard, asks the behaviour tree for a state and begins it; the state routine
 * calls the current state's Coroutine at a fixed interval; ControllerUpdate ticks that state and
 * counts down to the next boost. CurrentState points into AIStates, which the constructor fills
 * and which must outlive it. BeginPlay and Revive start both routines, and EndPlay stops them.
 */
#include "game/Playground/AI/AIController.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Physics/Collider2D.h"
#include "framework/Utils/ExtensionMethods.h"
#include "game/Playground/AI/AIBlackBoard.h"
#include "game/Playground/AI/AIPerception.h"
#include "game/Playground/AI/States/AIStateIdle.h"
#include "game/Playground/AI/States/AIStateMoveTo.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/Pawn/PawnHead.h"
#include "game/Playground/Player/PlayerController.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundState.h"

namespace Nemora
{

namespace
{

// A match that exists but is not running counts as none, so the caller needs a single null test.
PlaygroundState* RunningMatchState()
{
    if (!Playground::Exist())
        return nullptr;
    PlaygroundState* state = Playground::I()->NState.get();
    return state != nullptr && state->bRunning ? state : nullptr;
}

} // namespace

AIController::AIController()
{
    // The order is fixed: SwitchState takes idle from index 0 and move-to from index 1.
    AIStates.push_back(std::make_unique<AIStateIdle>());
    AIStates.push_back(std::make_unique<AIStateMoveTo>());
}

// Defined here because the header only declares AIStateBase, and destroying the unique_ptr
// elements needs the complete type.
AIController::~AIController() = default;

void AIController::BeginPlay(Pawn* NewPawn)
{
    AIPerception* perception = Perception.Get();
    if (NewPawn != nullptr && perception != nullptr)
        NewPawn->UpdateIgnoreColliders(perception->MyCollider.Get(), true);
    PawnController::BeginPlay(NewPawn);
    if (AIBehaviourTree* tree = BTree.Get())
        tree->BeginPlay(this);
    BB = std::make_shared<AIBlackBoard>();
    // The perception copies MyPawn from this controller, so this has to follow the base class's
    // BeginPlay, which is handed the pawn.
    if (perception != nullptr)
        perception->BeginPlay(this);
    StartRoutines();
}

void AIController::Revive(const Engine::Vector3& RevivePos)
{
    PawnController::Revive(RevivePos);
    // The draw runs from 0 to 99, and 0 to 89 pass: 90 cases in 100.
    if (Engine::Random::Range(0, 100) < NewIdentityChance)
    {
        CummulativeWormScore = 0;
        TakeNewLook();
    }
    if (AIPerception* perception = Perception.Get())
        perception->BeginPlay(this);
    StartRoutines();
    if (Pawn* worm = MyPawn.Get())
        MyWorm_EventOnScoreChange(worm, 0, worm->CurrentScore, worm->CurrentScore);
}

void AIController::TakeNewLook()
{
    Pawn* worm = MyPawn.Get();
    if (worm == nullptr)
        return;
    std::shared_ptr<PawnSkin> skin =
        Playground::Exist() ? Playground::I()->GetCachedSkin(std::string()) : nullptr;
    // The upper bounds are left out: faces and hands run from "1" to "8", hats from "1" to "10".
    const std::string face = std::to_string(Engine::Random::Range(1, 9));
    const std::string hat = std::to_string(Engine::Random::Range(1, 11));
    const std::string hands = std::to_string(Engine::Random::Range(1, 9));
    // Without cached skins there is nothing to change into; the worm keeps its look quietly, as at
    // set-up.
    if (skin)
        worm->SetSkin(std::move(skin), face, hat, hands);
}

void AIController::EndPlay(int LeaveScore)
{
    PawnController::EndPlay(LeaveScore);
    StopRoutines();
}

void AIController::StartRoutines()
{
    // Stopping first keeps a Revive with no EndPlay before it from leaving two copies of each
    // routine running.
    StopRoutines();
    StateRoutine = StartCoroutine(StateCoroutine());
    DecisionRoutine = StartCoroutine(DecisionMakingCoroutine());
}

void AIController::StopRoutines()
{
    StateRoutine.Stop();
    DecisionRoutine.Stop();
}

Engine::Coroutine AIController::DecisionMakingCoroutine()
{
    // The first decision falls a frame after the start, when the set-up in BeginPlay or Revive has
    // finished.
    co_await Engine::WaitForNextFrame{};
    while (true)
    {
        const Pawn* worm = MyPawn.Get();
        // A missing worm ends the routine until StartRoutines runs again; a dead or held one only
        // misses its turn.
        if (worm == nullptr)
            co_return;
        if (worm->bAlive && bActive)
            Decide();
        co_await Engine::WaitForSeconds{BehaviourUpdateCooldown};
    }
}

Engine::Coroutine AIController::StateCoroutine()
{
    while (true)
    {
        if (bActive && CurrentState != nullptr)
            CurrentState->Coroutine();
        co_await Engine::WaitForSeconds{StateTickCooldown};
    }
}

void AIController::Decide()
{
    UpdateBlackBoard();
    AIBehaviourTree* tree = BTree.Get();
    // Without a tree the result is NONE, which SwitchState turns into idle.
    EState = tree != nullptr ? tree->NormalBranch() : EAIState::NONE;
    SwitchState(EState);
}

void AIController::UpdateBlackBoard()
{
    if (!BB)
        BB = std::make_shared<AIBlackBoard>();
    const PlaygroundState* state = RunningMatchState();
    // Leaving before Clear is what keeps the previous facts for the decision that follows.
    if (state == nullptr)
        return;
    BB->Clear();
    // Any link from player to worm to head may be missing. PlayerTransform is then empty, and the
    // decision rule skips the chase.
    const PlayerController* player = state->PController.Get();
    const Pawn* playerWorm = player != nullptr ? player->MyPawn.Get() : nullptr;
    const PawnHead* playerHead = playerWorm != nullptr ? playerWorm->Head.Get() : nullptr;
    BB->PlayerTransform = playerHead != nullptr ? &playerHead->gameObject() : nullptr;
    if (const AIPerception* perception = Perception.Get())
    {
        BB->NearestBody = perception->GetNearestOnLayer(perception->WormBodyLayer);
        BB->NearestBorder = perception->GetNearestOnLayer(perception->BorderLayer);
    }
    BB->TargetObj.Reset();
    BB->TargetPos = Engine::Vector3(0.0f);
}

void AIController::SwitchState(EAIState NewState)
{
    AIStateBase* next = NewState == EAIState::MOVE_TO ? AIStates[1].get() : AIStates[0].get();
    // A repeated decision makes next and CurrentState the same object, so ending must come before
    // beginning; the other order would end the state just begun.
    if (CurrentState != nullptr)
        CurrentState->EndPlay();
    CurrentState = next;
    CurrentState->BeginPlay(this);
}

void AIController::ControllerUpdate()
{
    PawnController::ControllerUpdate();
    if (!bActive)
        return;
    const float dt = GetWorld().GetTime().deltaTime;
    if (CurrentState != nullptr)
        CurrentState->Tick(dt);
    UseBoostRoutine(dt);
}

Engine::Vector2 AIController::GetMoveDirection()
{
    if (CurrentState != nullptr && !CurrentState->bDone)
        return CurrentMoveDir;
    // The stored direction is cleared too, so a finished state's last heading cannot return when
    // the next state begins.
    CurrentMoveDir = Engine::Vector2(0.0f);
    return CurrentMoveDir;
}

void AIController::UseBoostRoutine(float DeltaTime)
{
    // The frame that takes the delay to zero or below only counts; the boost follows on the next
    // active frame. With 0.01 s left and a 0.016 s frame, the delay becomes -0.006 and the next
    // call spends. The starting value of -1 lets the first active frame spend at once.
    if (LastUseBoostDelay > 0.0f)
    {
        LastUseBoostDelay -= DeltaTime;
        return;
    }
    // The new delay is set before the boost is tried, so an empty list also waits a full interval.
    // With the default range of 0 to 0 the minimum applies, giving 0.5 s.
    LastUseBoostDelay =
        std::max(Engine::Random::Range(UseBoostsDelayRange.x, UseBoostsDelayRange.y), MinUseBoostDelay);
    UseBoost();
}

void AIController::UseBoost()
{
    if (AvailableBoostsToUse.empty())
        return;
    const std::string boost = Corvant::ExtensionMethods::Random(AvailableBoostsToUse);
    // An empty entry in the list makes this turn pass without a boost.
    if (boost.empty())
        return;
    Pawn* worm = MyPawn.Get();
    if (worm == nullptr)
        return;
    worm->ApplyEffect(boost);
    if (!EventOnUseBoost.Empty())
        EventOnUseBoost.Raise(this, boost);
}

} // namespace Nemora
