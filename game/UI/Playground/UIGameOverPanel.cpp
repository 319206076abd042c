#include "game/UI/Playground/UIGameOverPanel.h"

#include <string>

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Label.h"
#include "framework/General/Locale/Locale.h"

namespace Nemora
{

UIGameOverPanel::UIGameOverPanel()
{
    DeleteOnClose = false;
    DeferCloseDuringShow = true;
}

void UIGameOverPanel::ShowPanel(bool bWin, int Score, int Place, ExitCallback a_OnExitClick)
{
    // A result opened while the last one still fades out would be ignored by the show, and the end
    // of that fade would hide it with its exit never chosen: end the fade first.
    FinishCloseNow();
    if (Engine::UI::Button* restart = RestartButton.Get())
    {
        restart->EventOnClick.Clear();
        restart->EventOnClick.Add([this] { OnRestartClick(); });
        restart->gameObject().SetActive(!bWin);
    }
    if (Engine::UI::Button* next = NextLevelButton.Get())
    {
        next->EventOnClick.Clear();
        next->EventOnClick.Add([this] { OnNextLevelClick(); });
        next->gameObject().SetActive(bWin);
    }
    if (Engine::UI::Button* lobby = LobbyButton.Get())
    {
        lobby->EventOnClick.Clear();
        lobby->EventOnClick.Add([this] { OnCloseClick(); });
    }
    if (Engine::UI::Label* title = TitleLabel.Get())
        title->SetText(Corvant::Locale::GetText(TitleSID));
    if (Engine::UI::Label* weight = WeightLabel.Get())
        weight->SetText(std::to_string(Score));
    if (Engine::UI::Label* rank = RankLabel.Get())
        rank->SetText(std::to_string(Place));
    OnExitClick = std::move(a_OnExitClick);
    bExitSent = false;
    Show();
}

void UIGameOverPanel::OnNextLevelClick()
{
    Exit(true);
}

void UIGameOverPanel::OnRestartClick()
{
    Exit(true);
}

void UIGameOverPanel::OnCloseClick()
{
    Exit(false);
}

void UIGameOverPanel::Exit(bool bReplay)
{
    if (bExitSent)
        return;
    // Set before the callback, so a further press made while it runs cannot answer twice.
    bExitSent = true;
    if (OnExitClick)
        OnExitClick(bReplay);
    Close();
}

} // namespace Nemora
