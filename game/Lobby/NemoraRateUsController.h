#pragma once
// The game's rate-the-app rule: the lobby asks for a rating once the player has played at least
// GamesPlayedToShow matches (the lobby passes the "Games" statistic), on the framework's rule of
// never-answered or refused-long-enough-ago. A panel whose creation completes while the lobby is
// leaving, or after it is gone, is not shown.

#include "framework/General/RateUs/RateUsController.h"
#include "game/Lobby/IRateUsPrompt.h"

namespace Nemora
{

class NemoraRateUsController : public Corvant::RateUsController, public IRateUsPrompt
{
  public:
    int GamesPlayedToShow = 3;

    bool ShowRateUsCondition(int IntParam, bool BoolParam, float FloatParam) override;
    void ShowRateUs(int IntParam, bool BoolParam, float FloatParam) override
    {
        Corvant::RateUsController::ShowRateUs(IntParam, BoolParam, FloatParam);
    }

  protected:
    bool CanShowSpawnedPanel() const override;
};

} // namespace Nemora
