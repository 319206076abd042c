#include "game/Lobby/NemoraRateUsController.h"

#include "game/Lobby/LobbyGameMode.h"

namespace Nemora
{

bool NemoraRateUsController::ShowRateUsCondition(int IntParam, bool, float)
{
    return IntParam >= GamesPlayedToShow;
}

bool NemoraRateUsController::CanShowSpawnedPanel() const
{
    // Behind the curtain on the way to the arena the question would pop up over it.
    return LobbyGameMode::Exist() && !LobbyGameMode::I()->IsLeaving();
}

} // namespace Nemora
