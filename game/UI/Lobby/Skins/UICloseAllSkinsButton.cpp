/*
 * Passes the click through the running lobby's game mode to its screen, doing nothing when either
 * is absent.
 */
#include "game/UI/Lobby/Skins/UICloseAllSkinsButton.h"

#include "game/Lobby/LobbyGameMode.h"
#include "game/UI/Lobby/UILobby.h"

namespace Nemora
{

void UICloseAllSkinsButton::OnButtonClick()
{
    if (!LobbyGameMode::Exist())
        return;
    if (UILobby* screen = LobbyGameMode::I()->UILobby.Get())
        screen->ToggleAllSkinsPanel(false);
}

} // namespace Nemora
