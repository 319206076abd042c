/*
 * Wipes the last decision's facts so that the controller can gather new ones.
 */
#include "game/Playground/AI/AIBlackBoard.h"

namespace Nemora
{

void AIBlackBoard::Clear()
{
    PlayerTransform.Reset();
    NearestBody.Reset();
    NearestBorder.Reset();
    TargetObj.Reset();
    TargetPos = Engine::Vector3(0.0f);
    StopDistance = 0.0f;
    CurrentStatelifetime = -1.0f;
}

} // namespace Nemora
