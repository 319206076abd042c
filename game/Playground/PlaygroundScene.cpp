#include "game/Playground/PlaygroundScene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Assets/Assets.h"
#include "engine/Audio/AudioClipAssets.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/SynthLibrary.h"
#include "engine/Audio/Synthesizer.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Layers.h"
#include "engine/Physics/Physics2D.h"
#include "engine/Render/Camera.h"
#include "engine/Render/FollowCamera.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Image.h"
#include "engine/UI/Joystick.h"
#include "engine/UI/RectTransform.h"
#include "framework/General/Audio/Audio.h"
#include "framework/General/Audio/SceneAudio.h"
#include "framework/General/Locale/Locale.h"
#include "framework/General/Locale/LocaleText.h"
#include "framework/ObjectPool/PoolObject.h"
#include "framework/ObjectPool/TheObjectPool.h"
#include "framework/UI/UIResVFX/UIResVFXPools.h"
#include "game/Configs/ConfigAssets.h"
#include "game/Configs/Configs.h"
#include "game/Configs/PlaygroundConfigSO.h"
#include "game/General/BootScene.h"
#include "game/General/Constants/Constants.h"
#include "game/Lobby/LobbyScene.h"
#include "game/Playground/AI/AITemplates.h"
#include "game/Playground/Camera/PlaygroundCameraController.h"
#include "game/Playground/Effects/Follower.h"
#include "game/Playground/HeadlessAutopilot.h"
#include "game/Playground/MatchCounters.h"
#include "game/Playground/Pawn/HeadScream.h"
#include "game/Playground/Pawn/PawnTemplates.h"
#include "game/Playground/Pickups/PickupTemplates.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundEnvironment.h"
#include "game/Playground/PlaygroundInitialize.h"
#include "game/Playground/TrainStation.h"
#include "game/UI/Playground/DeltaScoreVisual.h"
#include "game/UI/Playground/PlayerDeltaScoreEffect.h"
#include "game/UI/Playground/PlaygroundHud.h"
#include "game/UI/Playground/UIPlayground.h"
#include "game/VFX/ArenaArt.h"
#include "game/VFX/ArenaLook.h"
#include "game/VFX/WormNameTags.h"

namespace Nemora
{

namespace
{

Engine::GameObject* BuildBorder(Engine::World& World, Engine::Transform& Parent, int Index)
{
    Engine::GameObject* border = World.CreateGameObject("Border" + std::to_string(Index), &Parent);
    border->SetLayer(Engine::Layers::NameToLayer("Borders"));
    // Borders 0 and 1 stand on the left and right: turned upright.
    if (Index < 2)
        border->transform().SetLocalRotation(Engine::Math::EulerZ(90.0f));
    auto* sprite = border->AddComponent<Engine::SpriteRenderer>();
    sprite->SetSize(Engine::Vector2(1.0f, PlaygroundScene::BorderThickness));
    border->AddComponent<Engine::BoxCollider2D>()->SetSize(Engine::Vector2(1.0f, PlaygroundScene::BorderThickness));
    return border;
}

} // namespace

void BuildSceneAudio(Engine::World& World, std::span<const char* const> Sounds, const char* Music)
{
    Engine::Assets& assets = World.GetService<Engine::Assets>();
    // The root game manager runs the audio service; a scene started on its own brings one, so it
    // is not silent.
    if (Corvant::Audio::I() == nullptr)
        BuildAudioService(World, nullptr)->Init();
    auto* table = World.CreateGameObject("SceneAudio")->AddComponent<Corvant::SceneAudio>();
    // The synthesised loop plays under the scene (the player's music switch sets its volume).
    table->BGMusic = Engine::AudioClipAssets::TryLoad(assets, Music);
    table->bSetBGMusicAtStart = table->BGMusic != nullptr;
    for (const char* id : Sounds)
        if (std::shared_ptr<Engine::AudioClip> clip = Engine::AudioClipAssets::TryLoad(assets, std::string("S_") + id))
            table->AllClips.push_back(std::move(clip));
}

namespace
{

// The boost scream, with the generic scream as the scene's clips until the player's own load.
void BuildHeadScream(Engine::World& World)
{
    Engine::Assets& assets = World.GetService<Engine::Assets>();
    Engine::GameObject* go = World.CreateGameObject("HeadScream");
    auto* scream = go->AddComponent<HeadScream>();
    scream->ScreamSource = Engine::Ref<Engine::AudioSource>(go->AddComponent<Engine::AudioSource>());
    scream->ScreamStart = Engine::AudioClipAssets::TryLoad(assets, "S_Scream_Start");
    scream->ScreamLoop = Engine::AudioClipAssets::TryLoad(assets, "S_Scream_Loop");
    scream->ScreamEnd = Engine::AudioClipAssets::TryLoad(assets, "S_Scream_Release");
}

} // namespace

namespace
{
// An effect's visual: a pooled object that follows the worm's head. Its look is dressed on later.
Engine::Prefab EffectVisual(const std::string& tag)
{
    return Engine::Prefab{"Assets/Nemora/Prefabs/VFX/" + tag + ".prefab", tag, [](Engine::GameObject& root) {
                              root.AddComponent<Corvant::PoolObject>();
                              root.AddComponent<Follower>();
                          }};
}
} // namespace

float PlaygroundScene::AuthoredArenaSide(Engine::World& World)
{
    // The arena configuration is registered before any scene is built; Configs later takes the
    // same cached record. Without one the scene keeps its own side.
    if (!World.GetService<Engine::Assets>().Exists(ConfigAssets::PlaygroundConfigAddress))
        return ArenaSize;
    const auto config = World.GetService<Engine::Assets>().Load<PlaygroundConfigSO>(ConfigAssets::PlaygroundConfigAddress);
    return config ? config->ArenaSize.x : ArenaSize;
}

int PlaygroundScene::AuthoredWormCount(Engine::World& World)
{
    if (Configs::Exist() && Configs::I()->PlayConfig)
        return Configs::I()->PlayConfig->WormCount;
    if (!World.GetService<Engine::Assets>().Exists(ConfigAssets::PlaygroundConfigAddress))
        return 1;
    const auto config = World.GetService<Engine::Assets>().Load<PlaygroundConfigSO>(ConfigAssets::PlaygroundConfigAddress);
    return config ? config->WormCount : 1;
}

namespace
{
// Rows and columns of a spawn layout and the least distance between two of its points.
struct SpawnGrid
{
    int columns = 1;
    int rows = 1;
    float dx = 0.0f; // between neighbours in a row
    float dy = 0.0f; // between rows
    float gap = 0.0f;
};

SpawnGrid StaggeredGrid(int Columns, int Count, float Reach)
{
    SpawnGrid g;
    g.columns = Columns;
    g.rows = (Count + Columns - 1) / Columns;
    const float inf = std::numeric_limits<float>::max();
    if (g.rows == 1)
    {
        g.dx = Columns > 1 ? 2.0f * Reach / static_cast<float>(Columns - 1) : 0.0f;
        g.gap = Columns > 1 ? g.dx : inf;
        return g;
    }
    // Odd rows sit half a step to the right, so a row spans Columns - 0.5 steps.
    g.dx = 2.0f * Reach / (static_cast<float>(Columns) - 0.5f);
    g.dy = 2.0f * Reach / static_cast<float>(g.rows - 1);
    g.gap = std::hypot(g.dx / 2.0f, g.dy);
    if (Columns > 1)
        g.gap = std::min(g.gap, g.dx);
    if (g.rows > 2)
        g.gap = std::min(g.gap, 2.0f * g.dy);
    return g;
}
} // namespace

std::vector<Engine::Vector2> PlaygroundScene::SpawnLayout(float Side, int Count)
{
    const int n = std::max(Count, MinSpawnPoints);
    const float half = Side / 2.0f;
    // On an arena too small for the margin the points keep the middle half of it.
    const float reach = std::max(half - SpawnBorderMargin, half / 2.0f);
    SpawnGrid best = StaggeredGrid(1, n, reach);
    for (int columns = 2; columns <= n; ++columns)
    {
        const SpawnGrid g = StaggeredGrid(columns, n, reach);
        // Between equal spreads, the one whose rows lie farther apart puts the point straight
        // ahead of a new worm farther away.
        if (g.gap > best.gap + 1e-3f || (g.gap >= best.gap - 1e-3f && g.dy > best.dy))
            best = g;
    }
    std::vector<Engine::Vector2> points;
    points.reserve(static_cast<std::size_t>(best.columns * best.rows));
    for (int row = 0; row < best.rows; ++row)
        for (int column = 0; column < best.columns; ++column)
        {
            if (best.rows == 1)
            {
                points.emplace_back(best.columns > 1 ? -reach + static_cast<float>(column) * best.dx : 0.0f, 0.0f);
                continue;
            }
            const float shift = (row % 2 == 1) ? 0.5f : 0.0f;
            points.emplace_back(-reach + (static_cast<float>(column) + shift) * best.dx,
                                -reach + static_cast<float>(row) * best.dy);
        }
    return points;
}

void PlaygroundScene::Build(Engine::World& World)
{
    PawnTemplates::ConfigureCollisionLayers(World.GetService<Engine::Physics2D>());
    PickupTemplates::ConfigureCollisionLayers(World.GetService<Engine::Physics2D>());
    ConfigureAICollisionLayers(World.GetService<Engine::Physics2D>());
    World.GetService<Engine::UI::EventSystem>(); // the UI step runs from the scene's first frame

    Engine::GameObject* camGo = World.CreateGameObject("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Engine::Camera>();
    // A lens of field of view: the growth curves' camera values are angles, which an orthographic
    // size would take as half-heights and show every worm a few pixels wide.
    cam->SetOrthographic(false);
    cam->SetFieldOfView(InitialLens);
    Engine::GameObject* rigGo = World.CreateGameObject("CM vcam");
    auto* rig = rigGo->AddComponent<Engine::FollowCamera>();
    Engine::Lens lens;
    lens.fieldOfView = InitialLens;
    rig->SetLens(lens);
    rig->SetFollowOffset(Engine::Vector3(0.0f, 0.0f, -CameraDistance));
    rig->SetCamera(cam);

    // After the camera: the pool looks for it when it wakes.
    using Policy = Corvant::TheObjectPool::Pool::ResizePolicy;
    auto* pool = World.CreateGameObject("ScenePool")->AddComponent<Corvant::TheObjectPool>();
    pool->Pools = {{"BP_WormBody", {PawnTemplates::Segment()}, 128, Policy::GROW},
                   {"BP_PawnTail", {PawnTemplates::TailPart()}, 8, Policy::GROW}};
    // Effect visuals are held by their effect for its whole run: grown, never reused.
    for (const char* tag : {"VFX_SPEED_MF", "VFX_PICKUP_RADIUS", "VFX_INVULNERABILITY", "VFX_FREEZE", "VFX_FREEZE_ALL"})
        pool->Pools.push_back({tag, {EffectVisual(tag)}, 4, Policy::GROW});
    AddPickupPools(*pool);
    // Score numbers go back to the pool when their lifetime (longer than any animation) ends.
    pool->Pools.push_back({PlayerDeltaScoreEffect::PoolTag, {DeltaScoreVisual::Template()}, 8, Policy::GROW});
    Corvant::UIResVFXPools::AddTo(*pool);
    ArenaLook::DressPools(*pool);

    BuildSceneAudio(World, SceneSounds, MusicClip);
    BuildHeadScream(World);

    UIPlayground* screen = BuildHud(World);
    World.CreateGameObject("WormNameTags")->AddComponent<WormNameTags>();

    const float side = AuthoredArenaSide(World);
    Engine::GameObject* envGo = World.CreateGameObject("Environment");
    auto* env = envGo->AddComponent<PlaygroundEnvironment>();
    env->Size = Engine::Vector2(side, side);
    Engine::GameObject* bg = World.CreateGameObject("BG", &envGo->transform());
    auto* bgSprite = bg->AddComponent<Engine::SpriteRenderer>();
    bgSprite->SetDrawMode(Engine::SpriteDrawMode::Tiled);
    env->BG = Engine::Ref<Engine::SpriteRenderer>(bgSprite);
    for (int i = 0; i < 4; ++i)
        env->Borders.emplace_back(BuildBorder(World, envGo->transform(), i));
    Engine::GameObject* points = World.CreateGameObject("SpawnPoints", &envGo->transform());
    for (const Engine::Vector2& p : SpawnLayout(side, AuthoredWormCount(World)))
        World.CreateGameObject("SpawnPoint", &points->transform())
            ->transform()
            .SetPosition(Engine::Vector3(p.x, p.y, 0.0f));
    env->SpawnPoints = Engine::Ref<Engine::GameObject>(points);
    ArenaLook::DressEnvironment(*env);

    World.Instantiate(PickupTemplates::Spawner());

    // The finish, near the top right corner, away from every spawn point.
    Engine::GameObject* station = World.CreateGameObject("Station");
    station->SetLayer(Engine::Layers::NameToLayer("Station"));
    station->transform().SetPosition(Engine::Vector3(side / 2.0f - 10.0f, side / 2.0f - 10.0f, 0.0f));
    station->AddComponent<TrainStation>();
    station->AddComponent<Engine::SpriteRenderer>()->SetSize(Engine::Vector2(6.0f));
    station->AddComponent<Engine::BoxCollider2D>()->SetSize(Engine::Vector2(6.0f));

    Engine::GameObject* pawns = World.CreateGameObject("Pawns");
    Engine::GameObject* controllers = World.CreateGameObject("Controllers");

    Engine::GameObject* modeGo = World.CreateGameObject("Playground");
    auto* init = modeGo->AddComponent<PlaygroundInitialize>();
    init->PawnsContainer = Engine::Ref<Engine::GameObject>(pawns);
    init->ControllerContainer = Engine::Ref<Engine::GameObject>(controllers);
    auto* camController = modeGo->AddComponent<PlaygroundCameraController>();
    camController->VCam = Engine::Ref<Engine::FollowCamera>(rig);
    camController->MainCam = Engine::Ref<Engine::Camera>(cam);
    camController->AIMFOV = InitialLens;
    auto* game = modeGo->AddComponent<Playground>();
    game->Env = Engine::Ref<PlaygroundEnvironment>(env);
    game->PlaygroundUI = Engine::Ref<UIPlayground>(screen);
    game->NInit = Engine::Ref<PlaygroundInitialize>(init);
    game->CamController = Engine::Ref<PlaygroundCameraController>(camController);
}

void RegisterScreamClips(Engine::Assets& Assets, bool bGenerateSamples)
{
    for (int uid = 1; uid <= Constants::Inv::SKINS_MAX_ID; ++uid)
    {
        const std::string skin = std::to_string(uid);
        if (Assets.Exists(HeadScream::ClipAddress(skin, "Start")))
            continue;
        // Every skin its own voice: pitch and wobble spread over the catalogue, so neighbouring
        // skins differ.
        const float pitch = 0.7f + 0.8f * static_cast<float>((uid * 7) % 30) / 29.0f;
        const float wobble = 0.6f + 0.9f * static_cast<float>((uid * 11) % 30) / 29.0f;
        std::vector<Engine::SynthRecipe> recipes =
            Engine::SynthLibrary::ScreamRecipes("Scream_" + skin, pitch, wobble, static_cast<std::uint32_t>(uid));
        const char* parts[] = {"Start", "Loop", "Release"};
        for (std::size_t i = 0; i < recipes.size() && i < 3; ++i)
        {
            const std::string address = HeadScream::ClipAddress(skin, parts[i]);
            Engine::SynthRecipe recipe = recipes[i];
            recipe.name = address;
            // Generated on first load: only the equipped skin's scream is ever made.
            Assets.Register<Engine::AudioClip>(address, [recipe, bGenerateSamples] {
                Engine::SynthOptions options;
                options.generateSamples = bGenerateSamples;
                return Engine::Synthesizer::Generate(recipe, options);
            });
        }
    }
}

void RegisterPlaygroundScene(Engine::World& World)
{
    RegisterPawnTemplates(World.GetService<Engine::Assets>());
    RegisterPickupTemplates(World.GetService<Engine::Assets>());
    RegisterAITemplates(World.GetService<Engine::Assets>());
    World.GetScenes().Register(Playground::SceneName, [](Engine::World& w) { PlaygroundScene::Build(w); });
}

Corvant::Audio* BuildAudioService(Engine::World& World, Engine::Transform* Parent)
{
    Engine::GameObject* go = World.CreateGameObject("Audio", Parent);
    auto* audio = go->AddComponent<Corvant::Audio>();
    auto source = [&](const char* name)
    {
        return Engine::Ref<Engine::AudioSource>(
            World.CreateGameObject(name, &go->transform())->AddComponent<Engine::AudioSource>());
    };
    audio->SFXSource = source("SFX");
    audio->UISource = source("UI");
    audio->MusicSource = source("Music");
    audio->MusicSource->SetLoop(true);
    return audio;
}

void LocaliseWaitingTextsWhenReady(Corvant::Locale& Locale)
{
    // Labels that start before the service is ready keep their identifiers: once it is, each
    // waiting label is localised as it would have been at its start.
    Locale.OnInitDone.Add(
        [](bool)
        {
            for (Corvant::LocaleText* text : Engine::FindObjectsOfType<Corvant::LocaleText>(true))
                if (text->HasStarted() && !text->IsInitialised)
                    text->Localise();
        });
}

void EnsureLanguageService(Engine::World& World)
{
    if (Corvant::Locale::I() != nullptr || World.FindObjectOfType<Corvant::Locale>(true) != nullptr ||
        !World.GetService<Engine::Assets>().Exists(Corvant::Locale::ResourceName(Corvant::Constants::LangCode(Corvant::Constants::Lang::en))))
        return;
    Engine::GameObject* go = World.CreateGameObject("Locale");
    World.KeepAcrossScenes(go);
    auto* locale = go->AddComponent<Corvant::Locale>();
    LocaliseWaitingTextsWhenReady(*locale);
    locale->Init();
}

void RegisterGameScenes(Engine::World& World, const GameSceneOptions& Options)
{
    if (!World.GetService<Engine::Assets>().Exists(ConfigAssets::ConfigsPrefab))
    {
        ConfigArtOptions art;
        art.generatePixels = !Options.bHeadless;
        RegisterConfigAssets(World.GetService<Engine::Assets>(), art);
    }
    RegisterPawnTemplates(World.GetService<Engine::Assets>());
    RegisterPickupTemplates(World.GetService<Engine::Assets>());
    RegisterAITemplates(World.GetService<Engine::Assets>());
    RegisterScreamClips(World.GetService<Engine::Assets>(), !Options.bHeadless);
    ArenaArt::Register(World.GetService<Engine::Assets>(), !Options.bHeadless);
    RegisterLobbyScene(World, Options);
    World.GetScenes().Register(Playground::SceneName, [Options](Engine::World& w) {
        EnsureLanguageService(w);
        PlaygroundScene::Build(w);
        if (Options.bHeadless)
            MatchCounters::Ensure(w);
        if (Options.bAutopilot)
        {
            auto* autopilot = w.CreateGameObject("HeadlessAutopilot")->AddComponent<HeadlessAutopilot>();
            autopilot->bAcceptRevive = Options.bAcceptRevive;
            autopilot->bResultsToLobby = Options.bResultsToLobby;
        }
    });
    BootScene::Register(World);
    if (Options.bAutopilot)
        // The player's hands in the game's other scenes too: the boot's terms panel, the lobby's
        // play button.
        World.GetScenes().EventOnSceneLoaded.Add(
            [&World](const std::string& Scene)
            {
                if ((Scene == BootScene::SceneName || Scene == Constants::Scenes::LOBBY) &&
                    World.FindObjectOfType<HeadlessAutopilot>(true) == nullptr)
                    World.CreateGameObject("HeadlessAutopilot")->AddComponent<HeadlessAutopilot>();
            });
}

} // namespace Nemora
