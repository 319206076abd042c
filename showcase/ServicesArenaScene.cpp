/*
 * Sets up the service objects a scene needs and then runs a coroutine that waits for them in
 * order: language texts, notifications, advertisement service. BuildServices creates only the
 * managers that do not exist yet, so entering the scene again reuses those that were kept. Its
 * bLoadArena argument decides how the coroutine ends, either by loading the arena or by waiting
 * for a rewarded advertisement and showing it.
 */
#include "showcase/ServicesArenaScene.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "framework/General/Locale/Locale.h"
#include "game/General/NGame.h"
#include "game/General/NemoraNotifications.h"
#include "game/General/ServiceObjects.h"
#include "game/Playground/HeadlessAutopilot.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundScene.h"
#include "services/AnalyticsHelper/Analytics/AnalyticsManager.h"
#include "services/Ostrel/AdsManager.h"

namespace Showcase
{

namespace
{
// What the boot's chain does with these services, for scenes without the boot: the notifications
// start once the language texts are there, and the next step waits, with no time-out, for the
// advertisement service.
class ServicesDirector : public Engine::Component
{
  public:
    // Empty when the root manager was already there, since the component is added only together
    // with a new manager; Run then skips the Init.
    Engine::Ref<Nemora::NemoraNotifications> Notifications;
    bool bShowAdvertisement = false; // else load the arena
    bool bLoadArena = false;

    void Start() override { StartCoroutine(Run()); }

  private:
    Engine::Coroutine Run()
    {
        co_await Engine::WaitUntil([] { return Corvant::Locale::I() != nullptr; });
        // The Initialized check keeps Init from running twice on the same component.
        if (Nemora::NemoraNotifications* n = Notifications.Get(); n != nullptr && !n->Initialized())
            n->Init();
        // There is no way past this wait but a ready service: until then neither the arena nor the
        // advertisement comes.
        co_await Engine::WaitUntil([] { return Ostrel::AdsManager::Ready(); });
        if (bLoadArena)
            GetWorld().GetScenes().Load(Nemora::Playground::SceneName);
        if (!bShowAdvertisement)
            co_return;
        co_await Engine::WaitUntil([] { return Ostrel::AdsManager::HasLoadedAd(Ostrel::EAdType::REWARDED); });
        // The result callback is empty, so whether the reward was earned changes nothing here.
        Nemora::NGame::ShowAD(Ostrel::EAdType::REWARDED, &gameObject(), [](bool) {}, "showcase");
    }
};

void BuildServices(Engine::World& World, bool bUseTerms, bool bLoadArena, bool bAutopilot)
{
    Nemora::EnsureLanguageService(World);
    World.GetService<Engine::UI::EventSystem>();
    Engine::GameObject* canvas = World.CreateGameObject("ServicesCanvas");
    auto* scaler = canvas->AddComponent<Engine::UI::CanvasScaler>();
    scaler->SetReferenceResolution(Engine::Vector2(1280.0f, 720.0f));
    scaler->SetMatchMode(Engine::UI::ScreenMatchMode::Expand);
    canvas->AddComponent<Engine::UI::Canvas>();

    Nemora::NemoraNotifications* notifications = nullptr;
    if (!Nemora::NGame::Exist())
    {
        // The manager and its notifications component are added inside one build bracket, and the
        // profile is loaded only after the bracket has closed.
        World.BeginBuild();
        Nemora::NGame* game = Nemora::NGame::CreateWithProfile(World);
        notifications = game->gameObject().AddComponent<Nemora::NemoraNotifications>();
        World.EndBuild();
        game->LoadProfile();
    }
    if (!HalvaneAnalytics::AnalyticsManager::Exist())
        Nemora::ServiceObjects::BuildAnalytics(World);
    // bUseTerms takes effect only here, so it has no influence when an advertisement manager
    // already exists.
    if (!Ostrel::AdsManager::Exist())
        Nemora::ServiceObjects::BuildAdvertisements(World, bUseTerms);

    auto* director = World.CreateGameObject("ServicesDirector")->AddComponent<ServicesDirector>();
    director->Notifications = notifications;
    director->bLoadArena = bLoadArena;
    // The two flags are always opposites, so Run takes exactly one of its two endings.
    director->bShowAdvertisement = !bLoadArena;
    if (bAutopilot)
        World.CreateGameObject("HeadlessAutopilot")->AddComponent<Nemora::HeadlessAutopilot>();
}
} // namespace

void RegisterServicesArenaScenes(Engine::World& World, const Nemora::GameSceneOptions& Options)
{
    // Options is captured by value because the builder runs later, when the caller's reference may
    // be gone.
    World.GetScenes().Register(ServicesArenaSceneName, [Options](Engine::World& w) {
        BuildServices(w, true, true, Options.bAutopilot);
    });
    World.GetScenes().Register(ServicesAdOverlaySceneName,
                               [](Engine::World& w) { BuildServices(w, false, false, false); });
}

} // namespace Showcase
