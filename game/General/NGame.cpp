/*
 * Takes the run from the boot to its first scene and backs the static shortcuts other code calls.
 * Start subscribes to the boot mode and sets it going; its completion event leads to
 * OnLoadingComplete, which loads the profile, starts the sound and picks the scene, in that order.
 * The shortcuts reach the profile through GetUser, so they fall back to a neutral value when the
 * manager or its User is absent.
 */
#include "game/General/NGame.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Platform/Application.h"
#include "engine/Platform/Haptics.h"
#include "framework/General/Audio/Audio.h"
#include "framework/General/Persistence/Settings.h"
#include "game/General/Constants/Constants.h"
#include "game/General/LoadingGameMode.h"
#include "game/General/User.h"
#include "game/Lobby/LobbyGameMode.h"
#include "game/Playground/Playground.h"
#include "game/UI/Lobby/UILobby.h"
#include "game/UI/Playground/UIPlayground.h"

namespace Nemora
{

Nemora::User* NGame::GetUser()
{
    NGame* game = GetInstance();
    return game != nullptr ? game->User.Get() : nullptr;
}

void NGame::Start()
{
    GetWorld().GetService<Engine::Application>().SetKeepScreenAwake(true);
    LoadingGameMode* boot = GetWorld().FindObjectOfType<LoadingGameMode>();
    if (boot == nullptr)
        return;
    // The handler is added before LoadPlease, so a completion raised during that call is still
    // heard.
    Boot = boot;
    boot->EventOnLoadingComplete.Add(this, &NGame::OnLoadingComplete);
    boot->LoadPlease();
}

void NGame::OnDestroy()
{
    // Matters when the manager goes before the boot has finished: the boot mode would keep a
    // handler to a destroyed object. After OnLoadingComplete the reference is empty and this does
    // nothing.
    if (LoadingGameMode* boot = Boot.Get())
        boot->EventOnLoadingComplete.Remove(this, &NGame::OnLoadingComplete);
    Corvant::AManager<NGame>::OnDestroy();
}

void NGame::OnLoadingComplete()
{
    // Unsubscribing first means a second raise of the event cannot load the profile and the scene
    // again.
    if (LoadingGameMode* boot = Boot.Get())
        boot->EventOnLoadingComplete.Remove(this, &NGame::OnLoadingComplete);
    Boot.Reset();
    LoadProfile();
    if (Corvant::Audio* audio = Audio.Get())
        audio->Init();
    // Has to follow LoadProfile: before the record is loaded "Games" reads 0, which would send a
    // returning player to the arena.
    LoadFirstScene();
}

void NGame::LoadFirstScene()
{
    // "Games" counts when the player leaves the results, so a first match left unfinished is
    // played again at the next launch.
    if (GetStat(Constants::UserStatsUIDs::Games) <= 0)
        LoadPlayground();
    else
        LoadLobby();
}

void NGame::LoadLobby()
{
    if (Nemora::User* user = User.Get())
        user->InitialSizeCoef = 0.0f;
    Engine::SceneManager& scenes = GetWorld().GetScenes();
    if (!scenes.IsRegistered(Constants::Scenes::LOBBY))
    {
        Engine::Log::Warning("No lobby scene registered: the arena plays instead");
        scenes.Load(Constants::Scenes::MIREFIELD);
        return;
    }
    scenes.Load(Constants::Scenes::LOBBY);
}

void NGame::LoadPlayground()
{
    if (Nemora::User* user = User.Get())
        user->InitialSizeCoef = 0.0f;
    GetWorld().GetScenes().Load(Constants::Scenes::MIREFIELD);
}

void NGame::LoadProfile()
{
    if (Nemora::User* user = User.Get())
        user->BeginPlay();
    // Writes back at once what loading created or replaced, such as a new record or the default
    // skin.
    Save();
    // The switch counts as on for the value 1 alone.
    bHapticOn = Corvant::Settings::HapticOnOff.Get(GetWorld()) == 1;
}

void NGame::Save()
{
    if (Nemora::User* user = GetUser())
        user->Save();
}

bool NGame::Has(const Corvant::Item& a_item)
{
    Nemora::User* user = GetUser();
    if (user == nullptr || !user->Inv)
        return false;
    // Works on a copy because the caller's item is const: an item with Amount 5 is asked for as 1,
    // so owning 2 answers true.
    Corvant::Item one(a_item);
    one.Amount = 1;
    return user->Inv->HasItem(one);
}

int NGame::GetStat(const std::string& Key)
{
    const Nemora::User* user = GetUser();
    return user != nullptr ? user->GetStat(Key) : 0;
}

void NGame::PlayHapticPositive()
{
    NGame* game = GetInstance();
    if (game != nullptr && game->bHapticOn)
        game->GetWorld().GetService<Engine::Haptics>().Play(Engine::Haptics::EPreset::LightImpact);
}

NGame* NGame::CreateWithProfile(Engine::World& World)
{
    // An existing manager is returned as it is, with no second object or User made.
    if (NGame* existing = GetInstance())
        return existing;
    Engine::GameObject* go = World.CreateGameObject("NGame");
    Nemora::User* user = go->AddComponent<Nemora::User>();
    NGame* game = go->AddComponent<NGame>();
    game->User = Engine::Ref<Nemora::User>(user);
    return game;
}

bool NGame::ShowAD(Ostrel::AdsManager::EAdType a_type, Engine::GameObject* a_go,
                   std::function<void(bool)> a_resultCallback, const std::string& a_placement)
{
    switch (a_type)
    {
    case Ostrel::AdsManager::EAdType::REWARDED:
        if (Ostrel::AdsManager::ShowRewardedWithSubstitution(a_go, std::move(a_resultCallback), a_placement))
            return true;
        ShowNoAdAvailablePopup();
        return false;
    case Ostrel::AdsManager::EAdType::INTER:
        // A failed interstitial stays silent: every code but OK gives false, without the toast a
        // rewarded request shows.
        return Ostrel::AdsManager::ShowInter(a_go, std::move(a_resultCallback), a_placement) ==
               Ostrel::AdsManager::EResultCode::OK;
    case Ostrel::AdsManager::EAdType::BANNER:
        break;
    }
    return false;
}

void NGame::ShowNoAdAvailablePopup()
{
    // The lobby is asked first, and its branch returns even when its screen is absent, so the
    // arena's screen is not tried then.
    if (LobbyGameMode::Exist())
    {
        if (UILobby* screen = LobbyGameMode::I()->UILobby.Get())
            screen->ShowPopupMessage(Constants::SID::NO_ADS);
        return;
    }
    if (!Playground::Exist())
        return;
    if (UIPlayground* screen = Playground::I()->PlaygroundUI.Get())
        screen->ShowPopupMessage(Constants::SID::NO_ADS);
}

} // namespace Nemora
