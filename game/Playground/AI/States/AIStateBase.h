#pragma once
// Base of the states that steer a computer-driven worm between two decisions. The controller owns
// one object per state and reuses it: BeginPlay binds it to the controller and its blackboard,
// Tick runs every active frame while it is the current state, Coroutine every 0.5 s, EndPlay when
// the next decision replaces it. bDone tells the controller to stop steering (the worm goes
// straight on) until the next decision.
#include <memory>

#include "engine/Core/Object.h"

namespace Nemora
{

class AIController;
class AIBlackBoard;

class AIStateBase
{
  public:
    virtual ~AIStateBase() = default;

    Engine::Ref<AIController> Controller;
    bool bActive = false;
    std::shared_ptr<AIBlackBoard> BB;
    bool bDone = false;

    // Binds the state to the controller and its current blackboard; active and not done.
    virtual void BeginPlay(AIController* CtrToSet);
    // Counts a positive blackboard state lifetime down; done once it falls below 0.
    virtual void Tick(float DeltaTime);
    // The slow per-state step; nothing by default.
    virtual void Coroutine();
    virtual void EndPlay();
};

} // namespace Nemora
