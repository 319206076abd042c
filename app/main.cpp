// The nemora executable: the windowed game, the headless runner and the screenshot tool.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <random>

#include <CLI/CLI.hpp>

#include "app/RunSummary.h"
#include "engine/Assets/Assets.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/SdlAudioBackend.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Core/WorldHash.h"
#include "engine/Platform/Paths.h"
#include "engine/Prefs/Prefs.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/Texture.h"
#include "engine/Window/RunWindowed.h"
#include "game/Configs/PawnSkin.h"
#include "game/GameContent.h"
#include "game/General/Constants/Constants.h"
#include "game/General/Inventory.h"
#include "game/General/NGame.h"
#include "game/General/User.h"
#include "game/Playground/MatchCounters.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/Pawn/PawnHead.h"
#include "game/Playground/Pawn/PawnVisualHead.h"
#include "game/Playground/Player/PlayerController.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundScene.h"
#include "game/Playground/PlaygroundState.h"
#include "showcase/EngineDemoScene.h"
#include "showcase/GalleryScene.h"
#include "showcase/MatchCloseUpScene.h"
#include "showcase/MatchPanelsScene.h"

namespace
{
struct Options
{
    bool headless = false;
    bool fullscreen = false;
    double seconds = 10.0;
    double dt = 1.0 / 60.0;
    std::uint64_t seed = 1;
    bool seedGiven = false;
    std::string scene;
    std::string dataDir;
    bool autopilot = false;
    std::string revive = "no";
    std::string screenshot;
    double at = 1.0;
    bool hash = false;
};

void RegisterScenes(Engine::World& world, bool windowed, const Options& opt)
{
    Nemora::GameContentOptions content;
    content.generatePixels = windowed;
    content.generateSamples = windowed;
    Nemora::RegisterGameContent(world, content);
    Nemora::RegisterGameScenes(world, Nemora::GameSceneOptions{!windowed, opt.autopilot, opt.revive == "yes"});
    Showcase::RegisterEngineDemoScene(world);
    Showcase::RegisterGalleryScene(world);
    Showcase::RegisterMatchCloseUpScene(world);
    Showcase::RegisterMatchPanelsScenes(world);
}

// The arena is where the game starts until a boot scene exists; a build without it falls back to
// the engine's demonstration scene.
std::string DefaultScene(Engine::World& world)
{
    if (world.GetScenes().IsRegistered(Nemora::Constants::Scenes::MIREFIELD))
        return Nemora::Constants::Scenes::MIREFIELD;
    return Showcase::EngineDemoSceneName;
}

// Every power-up of a stock, all kinds together.
std::int64_t Powerups(const Nemora::Inventory* Inv)
{
    std::int64_t n = 0;
    if (Inv != nullptr && Inv->AllItems)
        if (const Corvant::ItemStore::UIDMap* powerups = Inv->AllItems->Get(Nemora::Constants::Inv::Powerup))
            for (const auto& entry : *powerups)
                n += entry.second.Amount;
    return n;
}

// The look the player's worm wears: "skin/face/hat/hands" by the worn art's names ("-" for none).
std::string WornLook()
{
    const Nemora::Playground* game = Nemora::Playground::Exist() ? Nemora::Playground::I() : nullptr;
    const Nemora::PlayerController* player =
        game != nullptr && game->NState ? game->NState->PController.Get() : nullptr;
    const Nemora::Pawn* worm = player != nullptr ? player->MyPawn.Get() : nullptr;
    Nemora::PawnVisualHead* head = worm != nullptr && worm->Head ? worm->Head->Visual.Get() : nullptr;
    if (head == nullptr || !worm->CurrentSkin)
        return "-";
    const auto part = [](const Engine::Ref<Engine::MeshRenderer>& r) -> std::string
    { return r && r->gameObject().ActiveSelf() && r->GetMesh() ? r->GetMesh()->name : "-"; };
    const std::shared_ptr<Engine::Texture> face =
        head->FaceMaterial()->GetTexture(Nemora::PawnVisualHead::FaceProperty);
    return worm->CurrentSkin->UID + "/" + (face ? face->Name() : "-") + "/" + part(head->hatFilter) + "/" +
           part(head->handsFilter);
}

// What the profile holds at the start, and counts what the run spends from its stock.
struct ProfileWatch
{
    NemoraApp::ProfileFigures figures;

    void Begin()
    {
        const Nemora::User* user = Nemora::NGame::GetUser();
        if (user == nullptr || !user->Inv)
            return;
        figures.gamesAtStart = user->GetStat(Nemora::Constants::UserStatsUIDs::Games);
        figures.powerupsAtStart = Powerups(user->Inv.get());
        user->Inv->EventOnPowerUpChanged.Add([this](Corvant::Item&, int Delta, bool)
                                             { figures.boostsSpent += Delta < 0 ? -Delta : 0; });
        bActive = true;
    }
    // The figures with what the store holds now (what the next run starts from) and the worn look.
    std::optional<NemoraApp::ProfileFigures> End()
    {
        if (!bActive)
            return std::nullopt;
        const std::optional<Nemora::FUser> saved = Nemora::User::LoadFUser();
        const std::shared_ptr<Nemora::Inventory> stock = Nemora::Inventory::Load();
        if (saved)
        {
            figures.gamesSaved = saved->GetStat(Nemora::Constants::UserStatsUIDs::Games);
            figures.bestScoreSaved = saved->GetStat(Nemora::Constants::UserStatsUIDs::BestScore);
            figures.playTimeSaved = saved->GetStat(Nemora::Constants::UserStatsUIDs::TotalPlayTime);
        }
        figures.powerupsSaved = Powerups(stock.get());
        figures.playerLook = WornLook();
        return figures;
    }

  private:
    bool bActive = false;
};

int RunHeadless(const Options& opt)
{
    using Clock = std::chrono::steady_clock;
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);

    ProfileWatch profile; // outlives the world, whose inventory calls it
    Engine::WorldOptions wo;
    wo.seed = opt.seed;
    const auto dataDir = Engine::Paths::DataDirectory(opt.dataDir);
    wo.prefs = std::make_unique<Engine::Prefs>(dataDir);
    Engine::World world(std::move(wo));
    world.GetService<Engine::Assets>().SetRoot(Engine::Paths::AssetRoot());
    RegisterScenes(world, false, opt);

    NemoraApp::RunSummary summary;
    const std::string scene = opt.scene.empty() ? DefaultScene(world) : opt.scene;
    summary.scene = scene;
    if (Nemora::StartRootManager(world, scene))
        profile.Begin();
    if (!world.LoadSceneNow(scene))
    {
        summary.errorsLogged = Engine::Log::ErrorCount();
        std::cout << summary.ToJson() << std::endl;
        return 2;
    }

    const auto frames = static_cast<std::uint64_t>(std::llround(opt.seconds / opt.dt));
    const auto start = Clock::now();
    for (std::uint64_t i = 0; i < frames; ++i)
        world.Tick(static_cast<float>(opt.dt));
    summary.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    summary.frames = world.GetTime().frameCount;
    summary.simSeconds = world.GetTime().time;
    summary.scene = world.GetScenes().ActiveSceneName();
    if (const auto* c = Nemora::MatchCounters::Find(world))
    {
        summary.worms = c->Worms;
        summary.deaths = c->Deaths;
        summary.playerDeaths = c->PlayerDeaths;
        summary.respawns = c->Respawns;
        summary.pickupsEaten = c->PickupsEaten;
        summary.goalsReached = c->GoalsReached;
        summary.goalsFailed = c->GoalsFailed;
        summary.maxSegments = c->MaxSegments;
        summary.aiPickupsEaten = c->AIPickupsEaten;
        summary.aiBoostsUsed = c->AIBoostsUsed;
        summary.playerMaxSegments = c->PlayerMaxSegments;
        summary.maxFoodAlive = c->MaxFoodAlive;
    }
    summary.profile = profile.End();
    summary.errorsLogged = Engine::Log::ErrorCount();
    if (opt.hash)
        summary.worldHash = Engine::WorldHash(world);
    std::cout << summary.ToJson() << std::endl;
    return 0;
}

std::uint64_t FreshSeed()
{
    std::random_device entropy;
    return (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
}

// The windowed game, and the screenshot tool on the same path: the frame at --at seconds of
// fixed-step simulation is written as a PNG.
int RunWindow(const Options& opt)
{
    Engine::WorldOptions wo;
    // A game played in the window draws a new seed each time it starts, so every match differs;
    // a named seed, and every screenshot, stay reproducible.
    wo.seed = opt.seedGiven || !opt.screenshot.empty() ? opt.seed : FreshSeed();
    wo.prefs = std::make_unique<Engine::Prefs>(Engine::Paths::DataDirectory(opt.dataDir));
    Engine::World world(std::move(wo));
    world.GetService<Engine::Assets>().SetRoot(Engine::Paths::AssetRoot());
    // Sound through the mixer in the window; a screenshot needs none. No device means a silent
    // game and one log line, never a failure.
    if (opt.screenshot.empty())
        world.GetService<Engine::AudioSystem>().OpenBackend(Engine::SdlAudioBackend::Factory());
    RegisterScenes(world, true, opt);
    const std::string scene = opt.scene.empty() ? DefaultScene(world) : opt.scene;
    Nemora::StartRootManager(world, scene);
    if (!world.LoadSceneNow(scene))
        return 2;

    Engine::WindowOptions wopt;
    wopt.fullscreen = opt.fullscreen;
    if (!opt.screenshot.empty())
    {
        wopt.screenshotFile = opt.screenshot;
        wopt.screenshotAt = opt.at;
    }
    return Engine::RunWindowed(world, wopt);
}
} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Nemora: steer your worm, eat, grow, and outlast the rivals."};
    Options opt;
    app.add_flag("--headless", opt.headless, "Run the game without a window or sound and print a JSON summary");
    app.add_flag("--fullscreen", opt.fullscreen, "Open the window full screen");
    app.add_option("--seconds", opt.seconds, "Headless: simulated seconds to run")->check(CLI::PositiveNumber);
    app.add_option("--dt", opt.dt, "Headless: fixed frame time in seconds")->check(CLI::Range(1e-4, 0.25));
    CLI::Option* seed = app.add_option("--seed", opt.seed, "Seed of the random source (default: 1 headless, fresh in the window)");
    app.add_option("--scene", opt.scene, "Scene to start in");
    app.add_option("--data-dir", opt.dataDir, "Directory of saved data (default: $XDG_DATA_HOME/nemora)");
    app.add_flag("--autopilot", opt.autopilot, "Headless: steer the player's worm automatically");
    app.add_option("--revive", opt.revive, "Headless autopilot: accept (yes) or decline (no) the revive offer")
        ->check(CLI::IsMember({"yes", "no"}));
    app.add_option("--screenshot", opt.screenshot, "Write a PNG of the frame at --at seconds, then exit");
    app.add_option("--at", opt.at, "Screenshot moment in seconds")->check(CLI::NonNegativeNumber);
    app.add_flag("--hash", opt.hash, "Headless: add a fingerprint of the final world state (world_hash)");
    CLI11_PARSE(app, argc, argv);
    opt.seedGiven = seed->count() > 0;

    if (opt.headless)
        return RunHeadless(opt);
    return RunWindow(opt);
}
