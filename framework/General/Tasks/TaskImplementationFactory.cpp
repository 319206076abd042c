/*
 * Answers null whatever the task, so callers must cope with a missing implementation.
 */
#include "framework/General/Tasks/TaskImplementationFactory.h"

namespace Corvant
{

std::shared_ptr<ATaskImplementation> TaskImplementationFactory::GetImplementation(std::shared_ptr<FTask> /*InitialState*/)
{
    return nullptr;
}

} // namespace Corvant
