/*
 * Runs the match set-up as one coroutine that awaits each step before starting the next.
 * InitPlease prepares the environment first, so the spawn points are listed before a worm asks for
 * one. InitTask then creates a shared PlaygroundState, which SpawnControllerTask fills with
 * controllers, and SpawnWormTask gives each listed controller its worm. Controllers travel as
 * references that are resolved after each load, since frames pass in between.
 */
#include "game/Playground/PlaygroundInitialize.h"

#include <string>

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/World.h"
#include "game/Configs/Configs.h"
#include "game/Configs/ExtensionMethods.h"
#include "game/Configs/PawnSkin.h"
#include "game/Configs/PlaygroundConfigSO.h"
#include "game/General/NGame.h"
#include "game/General/User.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/PawnController.h"
#include "game/Playground/Player/PlayerController.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundEnvironment.h"
#include "game/Playground/PlaygroundState.h"

namespace Nemora
{

namespace
{

// A container that is unset or destroyed gives a null parent, which the callers hand on to
// Instantiate.
Engine::Transform* ParentOf(const Engine::Ref<Engine::GameObject>& container)
{
    Engine::GameObject* go = container.Get();
    return go != nullptr ? &go->transform() : nullptr;
}

// A template the registry does not hold counts as a failed load, which the set-up skips quietly.
Engine::Async<std::shared_ptr<Engine::Prefab>> LoadTemplate(std::string Address)
{
    Engine::Assets& assets = Engine::World::Current()->GetService<Engine::Assets>();
    if (!assets.Exists(Address))
    {
        // The missing case also gives up a frame before it answers, so it does not complete at
        // once.
        co_await Engine::WaitForNextFrame{};
        co_return nullptr;
    }
    co_return co_await assets.LoadAsync<Engine::Prefab>(Address);
}

} // namespace

void PlaygroundInitialize::InitPlease()
{
    if (Playground::Exist())
        if (PlaygroundEnvironment* env = Playground::I()->Env.Get())
            env->Init();
    StartCoroutine(InitTask());
}

Engine::Coroutine PlaygroundInitialize::InitTask()
{
    auto state = std::make_shared<PlaygroundState>();
    state->LevelIndex = Playground::Exist() ? Playground::I()->GetCurrentLevelIndex() : 0;
    state->bRunning = false;

    // Has to come before the worms: SpawnWormTask looks their skins up in this cache.
    LoadAndCacheSkins();

    // Without a configuration only the player is created. With a WormCount of 5, the first pass
    // makes the player's controller and the other four make computer ones.
    int n = 1;
    if (Configs::Exist() && Configs::I()->PlayConfig)
        n = Configs::I()->PlayConfig->WormCount;
    for (int i = 0; i < n; ++i)
        co_await SpawnControllerTask(state, i == 0);

    // A copy, because the loop suspends and the state's own list could change meanwhile.
    // Identifiers are places in this list, not request numbers: if one of 5 controllers failed to
    // load, the worms get 0 to 3.
    const std::vector<Engine::Ref<PawnController>> controllers = state->AllControllers;
    for (std::size_t i = 0; i < controllers.size(); ++i)
        co_await SpawnWormTask(controllers[i], static_cast<int>(i));

    if (!EventOnInitResult.Empty())
        EventOnInitResult.Raise(state);
}

void PlaygroundInitialize::LoadAndCacheSkins()
{
    if (!Playground::Exist())
        return;
    Playground* game = Playground::I();
    const std::vector<Corvant::Item>* skins = Configs::GetAllSkins();
    if (skins == nullptr)
        return;
    for (const Corvant::Item& item : *skins)
    {
        auto skin = std::make_shared<PawnSkin>();
        // LoadSkin receives nothing but the skin object, so the identifier must be in it
        // beforehand. Validity is judged only after loading, and a skin that fails is not cached.
        skin->UID = item.UID.value_or(std::string());
        ExtensionMethods::LoadSkin(skin.get());
        if (ExtensionMethods::IsValid(skin.get()))
            game->CachedSkins.push_back(std::move(skin));
    }
}

// State is held by value, so the coroutine keeps it alive across the load.
Engine::Coroutine PlaygroundInitialize::SpawnControllerTask(std::shared_ptr<PlaygroundState> State, bool bPlayer)
{
    const std::string address =
        std::string(TemplateFolder) + (bPlayer ? "BP_PlayerController" : "BP_AIController") + ".prefab";
    std::shared_ptr<Engine::Prefab> prefab = co_await LoadTemplate(address);
    if (!prefab)
        co_return;
    Engine::GameObject* instance = GetWorld().Instantiate(*prefab, ParentOf(ControllerContainer));
    if (instance == nullptr)
        co_return;
    if (auto* controller = instance->GetComponent<PawnController>())
        State->AddController(controller);
}

Engine::Coroutine PlaygroundInitialize::SpawnWormTask(Engine::Ref<PawnController> Owner, int ID)
{
    std::shared_ptr<Engine::Prefab> prefab =
        co_await LoadTemplate(std::string(TemplateFolder) + "BP_Worm.prefab");
    // Resolved after the load, during which the controller may have been destroyed. No co_await
    // follows, so no frame passes between this check and the last use of the pointer.
    PawnController* controller = Owner.Get();
    if (!prefab || controller == nullptr)
        co_return;
    Engine::GameObject* instance = GetWorld().Instantiate(*prefab, ParentOf(PawnsContainer));
    if (instance == nullptr)
        co_return;
    Playground* game = Playground::Exist() ? Playground::I() : nullptr;
    if (game != nullptr)
        if (PlaygroundEnvironment* env = game->Env.Get())
            instance->transform().SetPosition(env->GetSpawnPoint());
    Pawn* pawn = instance->GetComponent<Pawn>();
    if (pawn == nullptr)
        co_return;
    // Identifier and position are both set before BeginPlay, which therefore receives a worm
    // already in its place.
    pawn->ID = ID;
    controller->BeginPlay(pawn);

    // With the upper bound left out, faces and hands are drawn from 1 to 8 and hats from 1 to 10.
    std::string face = std::to_string(Engine::Random::Range(1, 9));
    std::string hat = std::to_string(Engine::Random::Range(1, 11));
    std::string hands = std::to_string(Engine::Random::Range(1, 9));
    std::string skin;
    // The controller's type decides, not the ID: if the player's controller failed to load, a
    // computer worm holds ID 0.
    if (dynamic_cast<PlayerController*>(controller) != nullptr)
    {
        // The player wears the profile's look; without a root manager, drawn like everyone else's.
        const User* user = NGame::GetUser();
        if (user != nullptr && user->Data)
        {
            // A part the profile lacks becomes an empty string; the number drawn above is not kept
            // for it.
            skin = user->Data->ActiveSkin.value_or(std::string());
            face = user->Data->activeFace.value_or(std::string());
            hat = user->Data->activeHat.value_or(std::string());
            hands = user->Data->activeHands.value_or(std::string());
            if (game != nullptr)
                game->TakePlayerSkin(skin);
        }
    }
    else
    {
        // Without a configuration the worm keeps the score it already has.
        const PlaygroundConfigSO* config =
            Configs::Exist() && Configs::I()->PlayConfig ? Configs::I()->PlayConfig.get() : nullptr;
        if (config != nullptr)
            pawn->UpdateScore(Engine::Random::Range(config->InitialRoomScoreRange.x, config->InitialRoomScoreRange.y));
    }
    // The look is applied as a whole: when no skin is found, the face, hat and hands chosen above
    // go unused.
    if (game != nullptr)
        if (std::shared_ptr<PawnSkin> worn = game->GetCachedSkin(skin))
            pawn->SetSkin(std::move(worn), face, hat, hands);
}

} // namespace Nemora
