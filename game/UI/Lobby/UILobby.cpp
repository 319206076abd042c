/*
 * Connects the lobby's widgets to the profile, the game mode and the panels. Start copies the
 * saved name into the field and then sets up the cosmetics panel, which is reached through its
 * interface and may be absent. Popups go through Spawn, which returns at once; the panel is listed
 * and initialised by a callback when its template has been instantiated. Despawn is the
 * counterpart that takes a panel off the list and releases its object.
 */
#include "game/UI/Lobby/UILobby.h"

#include <algorithm>

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/UI/InputField.h"
#include "framework/ObjectPool/PoolExtensionMethods.h"
#include "framework/UI/Panels/Panel.h"
#include "framework/UI/Panels/UIPopUps.h"
#include "game/General/NGame.h"
#include "game/General/User.h"
#include "game/Lobby/LobbyGameMode.h"
#include "game/Lobby/NicknameRule.h"
#include "game/UI/Lobby/NewRewardPanel.h"
#include "game/UI/Lobby/SettingsPanel.h"
#include "game/UI/Lobby/Skins/IAllSkinsPanel.h"
#include "game/UI/Lobby/UIUserStatsPanel.h"

namespace Nemora
{

UILobby* UILobby::Current()
{
    return LobbyGameMode::Exist() ? LobbyGameMode::I()->UILobby.Get() : nullptr;
}

void UILobby::Start()
{
    if (NGame::Exist())
        if (const User* user = NGame::GetUser(); user != nullptr && user->Data)
        {
            // A profile without a name gives an empty string, which is also what a refused edit
            // would restore.
            CurrentUserName = user->Data->Name.value_or("");
            if (Engine::UI::InputField* field = NameField.Get())
                field->SetTextWithoutNotify(CurrentUserName);
        }
    // The cast yields null both for an empty reference and for a component of another type, so
    // either case skips the panel. BeginPlay has to come first, since Toggle works on what it sets
    // up.
    if (auto* skins = dynamic_cast<IAllSkinsPanel*>(AllSkins.Get()))
    {
        skins->BeginPlay();
        skins->Toggle(false);
    }
}

void UILobby::OnDestroy()
{
    if (auto* skins = dynamic_cast<IAllSkinsPanel*>(AllSkins.Get()))
        skins->OnLobbyDestroyed();
}

void UILobby::OnEndEditName()
{
    Engine::UI::InputField* field = NameField.Get();
    if (field == nullptr)
        return;
    const std::optional<std::string> name = NicknameRule::Clean(field->Text());
    if (!name)
    {
        // The text is set without notifying, so putting the old name back does not count as
        // another edit.
        field->SetTextWithoutNotify(CurrentUserName);
        Engine::Log::Error(NicknameRule::RefusedLog, Name());
        return;
    }
    CurrentUserName = *name;
    if (User* user = NGame::GetUser(); user != nullptr && user->Data)
        user->Data->Name = *name;
    // The field shows the name as it is kept (trimmed); its label lays out again at once.
    field->SetTextWithoutNotify(*name);
}

void UILobby::OnPlayClick()
{
    if (LobbyGameMode::Exist())
        LobbyGameMode::I()->LoadMirefield();
}

void UILobby::ToggleAllSkinsPanel(bool bShow)
{
    if (auto* skins = dynamic_cast<IAllSkinsPanel*>(AllSkins.Get()))
        skins->Toggle(bShow);
}

void UILobby::ShowPopupMessage(std::string_view SIDText)
{
    Corvant::UIPopUps* ring = MessagePopups.Get();
    if (ring == nullptr)
    {
        // The ring is made once and remembered in MessagePopups; without a UIPanels object it
        // lives on the lobby's own object.
        Engine::GameObject* host = UIPanels ? UIPanels.Get() : &gameObject();
        ring = host->AddComponent<Corvant::UIPopUps>();
        MessagePopups = ring;
    }
    ring->InfoPanelRef = UIPopupMessageRef;
    ring->ShowInfoPanel(SIDText);
}

void UILobby::Spawn(const std::string& Ref, PanelCallback Callback)
{
    StartCoroutine(SpawnRoutine(Ref, std::move(Callback)));
}

// Both parameters are copies, because the coroutine outlives the call to Spawn and the caller's
// string or callback may be gone when it resumes.
Engine::Coroutine UILobby::SpawnRoutine(std::string Ref, PanelCallback Callback)
{
    Engine::Transform* parent = UIPanels ? &UIPanels->transform() : &transform();
    Engine::GameObject* instance =
        co_await GetWorld().GetService<Engine::Assets>().InstantiateAsync(Ref, parent);
    if (instance == nullptr)
        co_return;
    Corvant::Panel* panel = instance->GetComponent<Corvant::Panel>();
    if (panel == nullptr)
    {
        Engine::Log::Error("A spawned panel template has no Panel: " + Ref, Name());
        co_return;
    }
    // Listed before the callback runs, so a callback that despawns its panel finds it in the list.
    SpawnedInstances.emplace_back(panel);
    if (Callback)
        Callback(panel);
}

void UILobby::Despawn(Corvant::Panel* P)
{
    if (P == nullptr)
        return;
    // The same pass drops entries whose panel no longer exists, which keeps the list from
    // collecting dead references. The entry goes before the object, while P can still be compared.
    std::erase_if(SpawnedInstances, [P](const Engine::Ref<Corvant::Panel>& r) { return r.Is(P) || !r; });
    Corvant::PoolExtensionMethods::ADestroy(&P->gameObject());
}

void UILobby::DespawnAll()
{
    for (const Engine::Ref<Corvant::Panel>& r : SpawnedInstances)
        if (Corvant::Panel* p = r.Get())
            Corvant::PoolExtensionMethods::ADestroy(&p->gameObject());
    SpawnedInstances.clear();
}

void UILobby::ShowSettingsPanel()
{
    // Init is called from the callback because no panel exists yet when Spawn returns.
    Spawn(SettingsPanelRef, [](Corvant::Panel* P) {
        if (auto* settings = dynamic_cast<SettingsPanel*>(P))
            settings->Init();
    });
}

void UILobby::ShowUserStatsPanel()
{
    if (Nemora::UIUserStatsPanel* stats = UIUserStatsPanel.Get())
        stats->Show();
}

void UILobby::ShowNewRewardPanel(const std::vector<Corvant::Item>& Reward)
{
    // The reward is captured by copy: UISkinView passes a temporary list that is destroyed long
    // before the popup appears.
    Spawn(NewRewardPanelRef, [Reward](Corvant::Panel* P) {
        if (auto* reward = dynamic_cast<NewRewardPanel*>(P))
            reward->Init(Reward);
    });
}

} // namespace Nemora
