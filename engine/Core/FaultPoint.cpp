/*
 * Reads the environment variable afresh on each call and kills only on a whole-name match.
 */
#include "engine/Core/FaultPoint.h"

#include <csignal>
#include <cstdlib>

namespace Engine
{

void FaultPoint(std::string_view name)
{
    const char* armed = std::getenv("NEMORA_FAULT_POINT");
    if (armed != nullptr && name == armed)
        std::raise(SIGKILL);
}

} // namespace Engine
