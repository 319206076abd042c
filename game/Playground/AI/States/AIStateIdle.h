#pragma once
// The state that asks for nothing: the worm keeps its heading. Chosen for any decision other than
// moving to a point.
#include "game/Playground/AI/States/AIStateBase.h"

namespace Nemora
{

class AIStateIdle : public AIStateBase
{
};

} // namespace Nemora
