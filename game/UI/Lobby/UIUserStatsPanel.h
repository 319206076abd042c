#pragma once
// The statistics popup, placed in the lobby scene and kept there when closed: the player's name and
// one line per statistic of the profile (a statistic without a line is not shown). It fills itself
// on its first show of the lobby visit only, so later changes show at the next visit. Its back
// button shows once the popup has shown and goes when it starts closing.

#include <string>
#include <vector>

#include "engine/Core/Object.h"
#include "framework/UI/Panels/PopupPanel.h"

namespace Engine
{
class GameObject;
namespace UI
{
class Label;
}
} // namespace Engine

namespace Nemora
{

class UIStatElement;

class UIUserStatsPanel : public Corvant::PopupPanel
{
  public:
    std::vector<Engine::Ref<UIStatElement>> UIStatElements;
    Engine::Ref<Engine::UI::Label> Username;
    Engine::Ref<Engine::GameObject> BackButton;
    bool bInitialized = false;

    UIUserStatsPanel() { DeleteOnClose = false; }

    void Show() override;
    void Init();

    void OnShowFinish() override;
    void OnCloseStart() override;

  private:
    UIStatElement* GetUIStatElement(const std::string& UID) const;
};

} // namespace Nemora
