#pragma once
// What the lobby screen asks of its cosmetics panel: BeginPlay once at the screen's start (right
// before it is hidden), Toggle to show or hide it (a tap on the preview worm shows it), and
// OnLobbyDestroyed when the screen goes. The panel that answers it derives from this; a screen
// without one shows no panel.

namespace Nemora
{

class IAllSkinsPanel
{
  public:
    virtual ~IAllSkinsPanel() = default;
    virtual void BeginPlay() = 0;
    virtual void Toggle(bool bShow) = 0;
    virtual void OnLobbyDestroyed() = 0;
};

} // namespace Nemora
