#pragma once
// The lobby screen: the nickname field, the currency counter, the play, settings and statistics
// buttons, the cosmetics panel, and the panels it opens: the settings and reward popups (spawned
// by address under UIPanels and released when their close ends), the statistics popup (placed in
// the scene) and the toasts (at most three, reused oldest first, never released while the lobby
// lives). The buttons' and the field's handlers are bound by the scene.
//
// Contract: the nickname field follows NicknameRule; an accepted name becomes CurrentUserName and
// the profile's name (saved at the next save point, not here), a refused one puts CurrentUserName
// back and logs "Wrong name". A template that does not load gives no panel; a spawned panel of
// another kind stays listed but is not initialised. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Object.h"
#include "framework/General/Items/Item.h"

namespace Engine
{
class GameObject;
namespace UI
{
class Button;
class InputField;
} // namespace UI
} // namespace Engine

namespace Corvant
{
class Panel;
class UIPopUps;
} // namespace Corvant

namespace Nemora
{

class UIResources;
class UIUserStatsPanel;

class UILobby : public Engine::Component
{
  public:
    Engine::Ref<Nemora::UIResources> UIResources;
    std::string NewRewardPanelRef;
    std::string SettingsPanelRef;
    Engine::Ref<Nemora::UIUserStatsPanel> UIUserStatsPanel;
    Engine::Ref<Engine::GameObject> UIPanels;
    Engine::Ref<Engine::UI::InputField> NameField;
    std::string CurrentUserName;
    std::vector<Engine::Ref<Corvant::Panel>> SpawnedInstances;
    // The cosmetics panel (an IAllSkinsPanel); may be absent.
    Engine::Ref<Engine::Component> AllSkins;
    std::string UIPopupMessageRef;
    // The toast ring, on the UIPanels object (made there on the first toast when the scene has none).
    Engine::Ref<Corvant::UIPopUps> MessagePopups;
    // The play button, bound to OnPlayClick.
    Engine::Ref<Engine::UI::Button> PlayButton;

    void Start() override;
    void OnDestroy() override;

    void ShowPopupMessage(std::string_view SIDText);
    void ShowNewRewardPanel(const std::vector<Corvant::Item>& Reward);
    void ShowSettingsPanel();
    void ShowUserStatsPanel();
    void OnPlayClick();
    void OnEndEditName();
    void ToggleAllSkinsPanel(bool bShow);
    // Releases a spawned panel's object (when it still exists) and forgets the panel.
    void Despawn(Corvant::Panel* P);
    // The lobby screen of the running lobby; none outside the lobby.
    static UILobby* Current();

  private:
    using PanelCallback = std::function<void(Corvant::Panel*)>;
    void Spawn(const std::string& Ref, PanelCallback Callback);
    Engine::Coroutine SpawnRoutine(std::string Ref, PanelCallback Callback);
    void DespawnAll();
};

} // namespace Nemora
