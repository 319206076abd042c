#pragma once
// Named instants at which a test can have this process killed, to prove that what was acknowledged
// before the instant survives it: when the environment variable NEMORA_FAULT_POINT names the point,
// reaching it kills the process at once with SIGKILL, as kill -9 or a power cut would. Otherwise it
// does nothing. Points sit where a kill matters (between the steps of moving a damaged store aside,
// right after a write's commit), never on a per-frame path.

#include <string_view>

namespace Engine
{

void FaultPoint(std::string_view name);

} // namespace Engine
