#pragma once
// The controller of a computer-driven worm. Every 0.75 s (scaled time) it reads its perception
// into a fresh blackboard (only while the match runs; otherwise the last facts are reused), lets
// the decision rule pick a target and restarts the move-to state with it; every active frame it
// ticks the current state and steers the worm with the direction the state asks for (the worm gets
// it one frame later); it spends a random boost from its own list at random intervals; and on
// revival it usually (9 in 10) takes a new look and starts its cumulative score again.
// Contract: while inactive (held, or dead) nothing is decided, ticked or counted down. Before the
// first decision there is no current state: the worm keeps its heading and only the boost
// countdown runs. A drawn boost delay is never below MinUseBoostDelay.
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Coroutine.h"
#include "engine/Core/Event.h"
#include "engine/Core/Math.h"
#include "engine/Core/Object.h"
#include "game/Playground/AI/AIBehaviourTree.h"
#include "game/Playground/PawnController.h"

namespace Nemora
{

class AIBlackBoard;
class AIPerception;
class AIStateBase;

class AIController : public PawnController
{
  public:
    using EAIState = AIBehaviourTree::EAIState;

    static constexpr float StateTickCooldown = 0.5f;
    static constexpr float MinUseBoostDelay = 0.5f;
    static constexpr int NewIdentityChance = 90; // out of 100

    AIController();
    ~AIController() override;

    float BehaviourUpdateCooldown = 0.75f;
    std::shared_ptr<AIBlackBoard> BB;
    AIStateBase* CurrentState = nullptr; // one of AIStates, or none before the first decision
    Engine::Ref<AIBehaviourTree> BTree;
    Engine::Ref<AIPerception> Perception;
    std::vector<std::unique_ptr<AIStateBase>> AIStates; // [idle, move-to]
    EAIState EState = EAIState::NONE;
    Engine::Vector2 CurrentMoveDir{0.0f};
    Engine::Vector2 UseBoostsDelayRange{0.0f};
    std::vector<std::string> AvailableBoostsToUse;
    float LastUseBoostDelay = -1.0f;
    // Raised after the controller applied a boost to its own worm (the boost's identifier).
    Engine::Event<AIController*, std::string> EventOnUseBoost;

    void BeginPlay(Pawn* NewPawn) override;
    void Revive(const Engine::Vector3& RevivePos) override;
    void EndPlay(int LeaveScore) override;

    // Refreshes the blackboard from the perception and the match (skipped while the match is not
    // running), decides and switches state. What one decision-routine step does.
    void Decide();
    void UpdateBlackBoard();
    // Ends the current state (when there is one) and begins the one for the decision, also when it
    // is the same state: move-to for MOVE_TO, idle for anything else.
    void SwitchState(EAIState NewState);
    // Counts the boost delay down; when it has run out, draws the next one and spends a boost.
    void UseBoostRoutine(float DeltaTime);
    void UseBoost();

    bool IsDeciding() const { return DecisionRoutine.IsRunning(); }

  protected:
    void ControllerUpdate() override;
    Engine::Vector2 GetMoveDirection() override;

  private:
    Engine::Coroutine DecisionMakingCoroutine();
    Engine::Coroutine StateCoroutine();
    void StartRoutines();
    void StopRoutines();
    void TakeNewLook();

    Engine::RoutineHandle DecisionRoutine;
    Engine::RoutineHandle StateRoutine;
};

} // namespace Nemora
