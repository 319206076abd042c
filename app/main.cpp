// The nemora executable: the windowed game, the headless runner and the screenshot tool.

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/RunSummary.h"
#include "engine/Assets/Assets.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/SdlAudioBackend.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Core/WorldHash.h"
#include "engine/Platform/Haptics.h"
#include "engine/Platform/LocalAdMediation.h"
#include "engine/Platform/LocalServicesSettings.h"
#include "engine/Platform/Paths.h"
#include "engine/Platform/SdlGameControllerRumble.h"
#include "engine/Prefs/Prefs.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/Texture.h"
#include "engine/Window/RunWindowed.h"
#include "game/Configs/PawnSkin.h"
#include "game/GameContent.h"
#include "game/General/BootScene.h"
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
#include "showcase/LobbyShopShotsScene.h"
#include "showcase/LobbyShotsScene.h"
#include "showcase/LobbySkinsShotsScene.h"
#include "showcase/MatchCloseUpScene.h"
#include "showcase/MatchPanelsScene.h"
#include "showcase/ServicesArenaScene.h"
#include "showcase/StressArena.h"

namespace
{
// Longest headless run asked for: beyond it a run would not end in any useful time.
constexpr double MaxSeconds = 1.0e6;

// A finite number in [lo, hi] (lo itself excluded unless closed): NaN and infinities pass the
// library's own range checks.
CLI::Validator FiniteIn(double lo, double hi, bool closed)
{
    return CLI::Validator(
        [lo, hi, closed](std::string& text) -> std::string {
            double v = 0.0;
            const char* end = text.data() + text.size();
            const auto [at, ec] = std::from_chars(text.data(), end, v);
            if (ec != std::errc() || at != end || std::isnan(v))
                return "not a number: " + text;
            if (std::isfinite(v) && (closed ? v >= lo : v > lo) && v <= hi)
                return {};
            return closed ? fmt::format("a number from {} to {}", lo, hi)
                          : fmt::format("a number above {}, at most {}", lo, hi);
        },
        "NUMBER");
}

// Decimal digits only, within 64 bits: no sign, no exponent, no wrap-around.
std::optional<std::uint64_t> ParseSeed(const std::string& text)
{
    std::uint64_t v = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || at != end)
        return std::nullopt;
    return v;
}

// "WxH" in whole points, each side from 1 to 16384.
std::optional<std::pair<int, int>> ParseSize(const std::string& text)
{
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return std::nullopt;
    int w = 0, h = 0;
    const char* mid = text.data() + x;
    const char* end = text.data() + text.size();
    const auto [wat, wec] = std::from_chars(text.data(), mid, w);
    const auto [hat, hec] = std::from_chars(mid + 1, end, h);
    if (x == 0 || wec != std::errc() || wat != mid || hec != std::errc() || hat != end || w < 1 || h < 1 ||
        w > 16384 || h > 16384)
        return std::nullopt;
    return std::make_pair(w, h);
}

struct Options
{
    bool headless = false;
    bool fullscreen = false;
    int fps = -1;
    double quitAfter = 0.0;
    std::string frameStats;
    double seconds = 10.0;
    double dt = 1.0 / 60.0;
    std::uint64_t seed = 1;
    bool seedGiven = false;
    std::string scene;
    std::string sceneNames; // for the unknown-scene message
    std::string dataDir;
    bool autopilot = false;
    std::string revive = "no";
    std::string screenshot;
    double at = 1.0;
    std::optional<std::pair<int, int>> size; // the window's first size (a screenshot's frame)
    bool hash = false;
    std::string ads; // the advertisement stand-in's default for the run; empty: the settings file's
};

// Where a run starts when it names no scene: the boot; a build without it starts the arena, and
// one without that the engine's demonstration scene.
std::string DefaultScene(Engine::World& world)
{
    for (const char* scene : {Nemora::BootScene::SceneName, Nemora::Constants::Scenes::MIREFIELD})
        if (world.GetScenes().IsRegistered(scene))
            return scene;
    return Showcase::EngineDemoSceneName;
}

void RegisterScenes(Engine::World& world, bool windowed, const Options& opt)
{
    Nemora::GameContentOptions content;
    content.generatePixels = windowed;
    content.generateSamples = windowed;
    Nemora::RegisterGameContent(world, content);
    Nemora::GameSceneOptions scenes{!windowed, opt.autopilot, opt.revive == "yes"};
    // A run through the boot goes back to the lobby between matches, as a player does; a run
    // started in the arena plays it again and again.
    scenes.bResultsToLobby = opt.scene.empty() || opt.scene == Nemora::BootScene::SceneName;
    Nemora::RegisterGameScenes(world, scenes);
    Showcase::RegisterEngineDemoScene(world);
    Showcase::RegisterGalleryScene(world);
    Showcase::RegisterMatchCloseUpScene(world);
    Showcase::RegisterStressMatchScene(world);
    Showcase::RegisterMatchPanelsScenes(world);
    Showcase::RegisterLobbyShotsScenes(world);
    Showcase::RegisterLobbyShopShotsScenes(world);
    Showcase::RegisterLobbySkinsShotsScenes(world);
    Showcase::RegisterServicesArenaScenes(world, Nemora::GameSceneOptions{!windowed, opt.autopilot, opt.revive == "yes"});
    if (const auto ads = Engine::LocalServicesSettings::ParseAds(opt.ads))
        Engine::LocalServicesSettings::Of(world).Ads = *ads;
}

// Every scene the executable can start in, for --help and the unknown-scene message.
std::string SceneNames()
{
    std::string names;
    {
        Engine::World world;
        world.GetService<Engine::Assets>().SetRoot(Engine::Paths::AssetRoot());
        RegisterScenes(world, false, Options{});
        for (const std::string& name : world.GetScenes().Names())
            names += (names.empty() ? "" : ", ") + name;
    }
    return names;
}

// Loads the scene the run starts in; an unknown one is named on standard error with the scenes
// there are.
bool LoadFirstScene(Engine::World& world, const std::string& scene, const Options& opt)
{
    if (world.GetScenes().IsRegistered(scene))
        return world.LoadSceneNow(scene);
    world.LoadSceneNow(scene); // logs the refusal
    std::cerr << "Unknown scene '" << Engine::Log::Escaped(scene) << "'. The scenes: " << opt.sceneNames << std::endl;
    return false;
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

    // From the moment the profile is loaded (at once for a run that starts in the arena, at the
    // end of the boot otherwise); later calls change nothing.
    void Begin()
    {
        const Nemora::User* user = Nemora::NGame::GetUser();
        if (bActive || user == nullptr || !user->Inv)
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
    std::vector<std::string> scenesPassed;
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
    world.GetScenes().EventOnSceneLoaded.Add(
        [&](const std::string& loaded)
        {
            scenesPassed.push_back(loaded);
            profile.Begin();
        });
    if (!LoadFirstScene(world, scene, opt))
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
    summary.scenes = scenesPassed;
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

// Joins two 32-bit draws into one 64-bit seed. The cast must come before the shift, since shifting
// a 32-bit value by 32 is undefined.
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
    // Vibration on a connected game controller's rumble; without one a vibration does nothing.
    if (opt.screenshot.empty())
        world.GetService<Engine::Haptics>().SetDevice(std::make_unique<Engine::SdlGameControllerRumble>());
    RegisterScenes(world, true, opt);
    // In the window a shown advertisement of the local stand-in is its simulated overlay.
    if (auto* ads = dynamic_cast<Engine::LocalAdMediation*>(&world.GetService<Engine::IAdMediationService>()))
        ads->SetPresentsOverlay(true);
    const std::string scene = opt.scene.empty() ? DefaultScene(world) : opt.scene;
    Nemora::StartRootManager(world, scene);
    if (!LoadFirstScene(world, scene, opt))
        return 2;

    Engine::WindowOptions wopt;
    wopt.fullscreen = opt.fullscreen;
    wopt.fps = opt.fps;
    wopt.quitAfter = opt.quitAfter;
    wopt.frameStatsFile = opt.frameStats;
    if (opt.size)
    {
        wopt.width = opt.size->first;
        wopt.height = opt.size->second;
    }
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
    CLI::Option* headless =
        app.add_flag("--headless", opt.headless, "Run the game without a window or sound and print a JSON summary");
    app.add_flag("--fullscreen", opt.fullscreen, "Open the window full screen");
    app.add_option("--fps", opt.fps, "Window: frames a second to pace to (0: unpaced; default: the display's with vsync, else 60)")
        ->check(CLI::Range(0, 1000));
    app.add_option("--quit-after", opt.quitAfter, "Window: close after this many seconds")
        ->check(FiniteIn(0.0, MaxSeconds, true));
    app.add_option("--frame-stats", opt.frameStats, "Window: write the frames presented and their CPU cost as JSON on closing");
    app.add_option("--seconds", opt.seconds, "Headless: simulated seconds to run (at most 1,000,000)")
        ->check(FiniteIn(0.0, MaxSeconds, false));
    app.add_option("--dt", opt.dt, "Headless: fixed frame time in seconds")->check(FiniteIn(1e-4, 0.25, true));
    std::string seedText;
    CLI::Option* seed =
        app.add_option("--seed", seedText, "Seed of the random source (default: 1 headless, fresh in the window)")
            ->check(CLI::Validator(
                [](std::string& text) { return ParseSeed(text) ? std::string() : "a whole number from 0 to 2^64-1"; },
                "SEED"));
    const std::string scenes = SceneNames();
    app.add_option("--scene", opt.scene, "Scene to start in: " + scenes);
    app.add_option("--data-dir", opt.dataDir, "Directory of saved data (default: $XDG_DATA_HOME/nemora)");
    app.add_flag("--autopilot", opt.autopilot, "Headless: steer the player's worm automatically");
    app.add_option("--revive", opt.revive, "Headless autopilot: accept (yes) or decline (no) the revive offer")
        ->check(CLI::IsMember({"yes", "no"}));
    app.add_option("--screenshot", opt.screenshot, "Write a PNG of the frame at --at seconds, then exit (needs the window)")
        ->excludes(headless);
    app.add_option("--at", opt.at, "Screenshot moment in seconds")->check(FiniteIn(0.0, MaxSeconds, true));
    std::string sizeText;
    app.add_option("--size", sizeText, "Window: its first size in points, WxH (a screenshot's frame size; default 1280x720)")
        ->check(CLI::Validator(
            [](std::string& text) { return ParseSize(text) ? std::string() : "a size WxH, each side from 1 to 16384"; },
            "WxH"));
    app.add_option("--ads", opt.ads, "The local advertisement stand-in's default: every load fills, finds nothing or fails")
        ->check(CLI::IsMember({"fill", "nofill", "fail"}));
    app.add_flag("--hash", opt.hash, "Headless: add a fingerprint of the final world state (world_hash)");
    CLI11_PARSE(app, argc, argv);
    opt.seedGiven = seed->count() > 0;
    opt.sceneNames = scenes;
    if (opt.seedGiven)
        opt.seed = *ParseSeed(seedText);
    if (!sizeText.empty())
        opt.size = ParseSize(sizeText);

    if (opt.headless)
        return RunHeadless(opt);
    return RunWindow(opt);
}
