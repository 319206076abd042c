#pragma once
// Makes the game-side implementation of a task by its ImplUID. The base makes none, so without a
// game's factory no task ever progresses.

#include <memory>

#include "framework/General/Tasks/ATaskImplementation.h"
#include "framework/General/Tasks/FTask.h"

namespace Corvant
{

class TaskImplementationFactory
{
  public:
    virtual ~TaskImplementationFactory() = default;
    // The implementation for the task (the task shared with the player's set); none in the base.
    virtual std::shared_ptr<ATaskImplementation> GetImplementation(std::shared_ptr<FTask> InitialState);
};

} // namespace Corvant
