#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <set>

#include "engine/Assets/Assets.h"
#include "engine/Core/WorldHash.h"
#include "engine/Render/Camera.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/Label.h"
#include "framework/General/Locale/Locale.h"
#include "framework/General/Locale/LocaleText.h"
#include "game/Configs/ConfigAssets.h"
#include "game/Configs/PlaygroundConfigSO.h"
#include "game/GameContent.h"
#include "game/Playground/HeadlessAutopilot.h"
#include "game/Playground/MatchCounters.h"
#include "game/Playground/PlaygroundEnvironment.h"
#include "game/Playground/PlaygroundScene.h"
#include "game/Playground/TrainStation.h"
#include "tests/game/Playground/Match/MatchFixture.h"

using namespace NemoraTest;

TEST(HeadlessAutopilotSteer, SeeksTheTargetAndTurnsAwayFromNearBorders)
{
    const Engine::Vector2 half(100.0f, 100.0f);
    const Engine::Vector2 free = Nemora::HeadlessAutopilot::Steer({0, 0}, {10, 0}, half, 20.0f);
    EXPECT_NEAR(free.x, 1.0f, 1e-5f);
    EXPECT_NEAR(free.y, 0.0f, 1e-5f);
    // Target beyond the right border, head 5 units from it: the push inwards wins.
    const Engine::Vector2 edge = Nemora::HeadlessAutopilot::Steer({95, 0}, {200, 0}, half, 20.0f);
    EXPECT_LT(edge.x, 0.0f);
    EXPECT_NEAR(glm::length(edge), 1.0f, 1e-5f);
}

// The real scene as the headless runner builds it: the autopilot starts the player's worm through
// the joystick and the counters see the match.
TEST(HeadlessRun, TheAutopilotStartsAndSteersThePlayersWormAndTheCountersSeeTheMatch)
{
    Engine::WorldOptions o;
    o.seed = 5;
    o.clock = std::make_unique<Engine::ManualClock>();
    Engine::World world(std::move(o));
    world.GetService<Engine::Assets>().SetRoot(NEMORA_TEST_ASSETS_DIR);
    Nemora::GameSceneOptions options;
    options.bHeadless = true;
    options.bAutopilot = true;
    Nemora::RegisterGameScenes(world, options);
    ASSERT_TRUE(world.LoadSceneNow("Playground"));
    // The set-up, then the curtain's half second, which no touch passes.
    for (int i = 0; i < 30; ++i)
        world.Tick(1.0f / 64.0f);
    ASSERT_TRUE(Nemora::Playground::Exist());
    Nemora::Playground* game = Nemora::Playground::I();
    ASSERT_TRUE(game->NState);
    Nemora::PlayerController* player = game->NState->PController.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->bActive) << "the curtain is still up";
    for (int i = 0; i < 64 && !player->bActive; ++i)
        world.Tick(1.0f / 64.0f);
    EXPECT_TRUE(player->bActive) << "the joystick deflection started the worm";
    const Engine::Vector3 before = player->MyPawn->POS();
    for (int i = 0; i < 64; ++i)
        world.Tick(1.0f / 64.0f);
    ASSERT_TRUE(game->NState->bRunning);
    EXPECT_GT(glm::length(player->MyPawn->POS() - before), 1.0f);
    Nemora::MatchCounters* counters = Nemora::MatchCounters::Find(world);
    ASSERT_NE(counters, nullptr);
    EXPECT_GE(counters->MatchesStarted, 1);
    EXPECT_EQ(counters->Worms, static_cast<std::int64_t>(game->NState->AllControllers.size()));
}

// The arena as the headless runner starts it: the game's content, the scenes, the autopilot.
static std::unique_ptr<Engine::World> ArenaAsTheRunnerStartsIt(std::uint64_t seed)
{
    Engine::WorldOptions o;
    o.seed = seed;
    o.clock = std::make_unique<Engine::ManualClock>();
    auto world = std::make_unique<Engine::World>(std::move(o));
    world->GetService<Engine::Assets>().SetRoot(NEMORA_TEST_ASSETS_DIR);
    Nemora::RegisterGameContent(*world, Nemora::GameContentOptions{false, false});
    Nemora::RegisterGameScenes(*world, Nemora::GameSceneOptions{true, true, false});
    if (!world->LoadSceneNow("Playground"))
        return nullptr;
    return world;
}

// With the game's content registered, the arena takes its side from the authored arena
// configuration, and the spawn points and the station lie inside its borders.
TEST(HeadlessRun, TheArenaHasTheAuthoredSideWithItsSpawnPointsAndStationInside)
{
    const auto arena = ArenaAsTheRunnerStartsIt(3);
    ASSERT_NE(arena, nullptr);
    Engine::World& world = *arena;
    world.Tick(1.0f / 60.0f);
    const auto config = world.GetService<Engine::Assets>().Load<Nemora::PlaygroundConfigSO>(
        Nemora::ConfigAssets::PlaygroundConfigAddress);
    ASSERT_NE(config, nullptr);
    ASSERT_NE(config->ArenaSize.x, Nemora::PlaygroundScene::ArenaSize) << "the test needs a distinct side";
    ASSERT_TRUE(Nemora::Playground::Exist());
    Nemora::PlaygroundEnvironment* env = Nemora::Playground::I()->Env.Get();
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(env->GetSize(), config->ArenaSize);
    const float half = config->ArenaSize.x / 2.0f;
    const auto inside = [half](const Engine::Vector3& p) {
        return std::abs(p.x) < half && std::abs(p.y) < half;
    };
    for (Engine::Transform* point : env->SpawnPoints->transform().Children())
        EXPECT_TRUE(inside(point->Position()));
    const Nemora::TrainStation* station = world.FindObjectOfType<Nemora::TrainStation>();
    ASSERT_NE(station, nullptr);
    EXPECT_TRUE(inside(station->gameObject().transform().Position()));
}

// The authored match as the runner starts it: no worm shares a spawn point with another, however
// many worms the configuration asks for (every worm's head is nearest to a point of its own).
TEST(HeadlessRun, EveryWormOfTheAuthoredMatchStartsOnItsOwnSpawnPoint)
{
    for (const std::uint64_t seed : {1u, 2u, 3u})
    {
        SCOPED_TRACE(seed);
        const auto arena = ArenaAsTheRunnerStartsIt(seed);
        ASSERT_NE(arena, nullptr);
        for (int i = 0; i < 120 && !(Nemora::Playground::Exist() && Nemora::Playground::I()->NState); ++i)
            arena->Tick(1.0f / 60.0f);
        ASSERT_TRUE(Nemora::Playground::Exist() && Nemora::Playground::I()->NState);
        const Nemora::PlaygroundState& state = *Nemora::Playground::I()->NState;
        const Nemora::PlaygroundEnvironment& env = *Nemora::Playground::I()->Env.Get();
        std::set<std::size_t> taken;
        for (const Engine::Ref<Nemora::PawnController>& controller : state.AllControllers)
        {
            ASSERT_TRUE(controller && controller->MyPawn);
            const Engine::Vector3 head = controller->MyPawn->POS();
            std::size_t nearest = 0;
            for (std::size_t p = 1; p < env.AvailableSpawnPoints.size(); ++p)
                if (glm::length(env.AvailableSpawnPoints[p]->transform().Position() - head) <
                    glm::length(env.AvailableSpawnPoints[nearest]->transform().Position() - head))
                    nearest = p;
            EXPECT_TRUE(taken.insert(nearest).second)
                << "worm " << controller->MyPawn->ID << " starts on a point another worm has";
        }
        EXPECT_EQ(taken.size(), state.AllControllers.size());
    }
}

// Started without the boot scene, the arena starts the language service itself, and the labels
// that started before it was ready (the curtain's among them) read their texts once it is.
TEST(HeadlessRun, TheArenaStartedAloneShowsLocalisedTexts)
{
    const auto arena = ArenaAsTheRunnerStartsIt(1);
    ASSERT_NE(arena, nullptr);
    Engine::World& world = *arena;
    for (int i = 0; i < 5; ++i)
        world.Tick(1.0f / 60.0f);
    ASSERT_NE(Corvant::Locale::I(), nullptr);
    int localised = 0;
    for (const Corvant::LocaleText* text : world.FindObjectsOfType<Corvant::LocaleText>(true))
    {
        const auto* label = text->gameObject().GetComponent<Engine::UI::Label>();
        if (label == nullptr)
            continue;
        // Labels of panels not opened yet localise when they first show; every one has a text.
        if (!text->HasStarted())
        {
            EXPECT_NE(Corvant::Locale::GetText(label->Text()), label->Text()) << "no text for it";
            continue;
        }
        EXPECT_NE(label->Text(), text->Sid) << "still an identifier";
        ++localised;
    }
    EXPECT_GT(localised, 0);
}

// The camera follows in the frame whether or not the frame is drawn, so what is on screen (the
// deaths that burst and sound, the spawner's view, the world pointer) is the same headless and in
// the window: one seed plays one match either way (the HUD's own layout, brought up to date only
// for drawn frames and pointer hits, aside).
TEST(HeadlessRun, AMatchDrawnOrNotPlaysTheSameWithTheCameraOnThePlayer)
{
    struct Run
    {
        std::uint64_t hash = 0;
        Engine::Vector3 camera{0.0f};
        Engine::Vector3 head{0.0f};
    };
    const auto play = [](std::uint64_t seed, bool drawn) {
        Run run;
        auto arena = ArenaAsTheRunnerStartsIt(seed);
        if (!arena)
            return run;
        arena->GetService<Engine::RenderSystem>().SetDrawing(drawn);
        for (int i = 0; i < 20 * 60; ++i)
            arena->Tick(1.0f / 60.0f);
        run.hash = Engine::WorldHash(*arena, Engine::WorldHashScope::WithoutCanvases);
        if (const Engine::Camera* cam = Engine::Camera::Main())
            run.camera = cam->transform().Position();
        if (Nemora::Playground::Exist() && Nemora::Playground::I()->NState)
            if (const Nemora::PlayerController* player = Nemora::Playground::I()->NState->PController.Get())
                if (const Nemora::Pawn* worm = player->MyPawn.Get())
                    run.head = worm->POS();
        return run;
    };
    for (const std::uint64_t seed : {1u, 2u})
    {
        SCOPED_TRACE(seed);
        const Run drawn = play(seed, true);
        const Run headless = play(seed, false);
        ASSERT_NE(drawn.hash, 0u);
        EXPECT_EQ(headless.hash, drawn.hash);
        EXPECT_NEAR(headless.camera.x, drawn.camera.x, 1e-4f);
        EXPECT_NEAR(headless.camera.y, drawn.camera.y, 1e-4f);
        EXPECT_NEAR(headless.camera.x, headless.head.x, 2.0f) << "the camera is on the player's head";
        EXPECT_NEAR(headless.camera.y, headless.head.y, 2.0f);
    }
}
