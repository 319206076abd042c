#pragma once
// The match result: the title, the player's place on the leaderboard (1 is the top row) and score,
// and the ways out: play again after a loss, go on after a win (both tell true), or back to the
// lobby (tells false). Contract: the exit callback runs at most once per opening, however many
// buttons are pressed; an opening during the last one's fade-out ends that fade and shows. Placed
// in the arena scene: never deleted on close.

#include <functional>

#include "engine/Core/Object.h"
#include "framework/UI/Panels/PopupPanel.h"

namespace Engine::UI
{
class Button;
class Label;
} // namespace Engine::UI

namespace Nemora
{

class UIGameOverPanel : public Corvant::PopupPanel
{
  public:
    using ExitCallback = std::function<void(bool bReplay)>;
    static constexpr const char* TitleSID = "SID_RESULT";

    Engine::Ref<Engine::UI::Label> TitleLabel;
    Engine::Ref<Engine::UI::Label> RankLabel;
    Engine::Ref<Engine::UI::Label> WeightLabel;
    Engine::Ref<Engine::UI::Button> RestartButton;
    Engine::Ref<Engine::UI::Button> NextLevelButton;
    // The way back to the lobby (bound to OnCloseClick).
    Engine::Ref<Engine::UI::Button> LobbyButton;
    ExitCallback OnExitClick;

    UIGameOverPanel();

    void ShowPanel(bool bWin, int Score, int Place, ExitCallback a_OnExitClick);
    void OnNextLevelClick();
    void OnRestartClick();
    void OnCloseClick();

  private:
    void Exit(bool bReplay);

    bool bExitSent = false;
};

} // namespace Nemora
