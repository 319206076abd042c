#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "Playground/HeadlessAutopilot.h"
#include "Playground/MatchCounters.h"
#include "game/Playground/Match/MatchFixture.h"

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
    world.GetAssets().SetRoot(NEMORA_TEST_ASSETS_DIR);
    Nemora::GameSceneOptions options;
    options.bHeadless = true;
    options.bAutopilot = true;
    Nemora::RegisterGameScenes(world, options);
    ASSERT_TRUE(world.LoadSceneNow("Playground"));
    for (int i = 0; i < 30; ++i)
        world.Tick(1.0f / 64.0f);
    ASSERT_TRUE(Nemora::Playground::Exist());
    Nemora::Playground* game = Nemora::Playground::I();
    ASSERT_TRUE(game->NState);
    Nemora::PlayerController* player = game->NState->PController.Get();
    ASSERT_NE(player, nullptr);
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
