// A computer worm's death: it leaves the match for no time at all, comes back on a spawn point
// away from the player's head with a score drawn as its configuration says, and the match goes on.
#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "game/Playground/Pawn/Move2D.h"
#include "tests/game/Playground/Match/MatchFixture.h"

using namespace NemoraTest;

namespace
{

struct RespawnCase
{
    const char* what;
    int nearThePlayerChance; // percent
    int playerScore;
    int lo, hi; // where the comeback score must lie
};

void PrintTo(const RespawnCase& c, std::ostream* os) { *os << c.what; }

class ComputerWormRespawnTest : public MatchTest, public ::testing::WithParamInterface<RespawnCase>
{
};

} // namespace

TEST_P(ComputerWormRespawnTest, ItComesBackAtOnceAwayFromThePlayerWithItsNewScore)
{
    const RespawnCase& c = GetParam();
    Build(true, 30, [&c](Nemora::PlaygroundConfigSO& config) {
        config.WormCount = 3;
        config.NewAIRespawnScoreRange = {1400, 1500};
        config.NewAINearThePlayerScoreChance = c.nearThePlayerChance;
    });
    ASSERT_EQ(State().AllControllers.size(), 3u);
    Player().CummulativeWormScore = c.playerScore;

    Nemora::PawnController* rival = State().AllControllers[1].Get();
    ASSERT_NE(rival, nullptr);
    ASSERT_NE(rival, static_cast<Nemora::PawnController*>(&Player()));
    Nemora::Pawn* worm = rival->MyPawn.Get();
    ASSERT_NE(worm, nullptr);

    // The player stands by the spawn point the round robin offers next, so the comeback must pass
    // over it to the one after.
    Nemora::PlaygroundEnvironment& env = *Game().Env;
    const int count = static_cast<int>(env.AvailableSpawnPoints.size());
    ASSERT_GE(count, 3);
    const auto pointAt = [&env](int i) { return env.AvailableSpawnPoints[i]->transform().Position(); };
    const int next = (env.RespawnPointIndex + 1) % count;
    PlayerWorm().SetPOS(pointAt(next) + Engine::Vector3(1.0f, 0.0f, 0.0f));
    const Engine::Vector3 expected = pointAt((next + 1) % count);

    int respawns = 0;
    Nemora::PawnController* respawned = nullptr;
    Engine::Vector3 cameBackAt(1e9f);
    Game().EventOnWormRespawn.Add([&](Nemora::PawnController* who) {
        ++respawns;
        respawned = who;
        if (const Nemora::Pawn* w = who->MyPawn.Get())
            cameBackAt = w->POS();
    });

    // Head into the left border: the death and the comeback happen on the same physics pass.
    const Engine::Vector2 size = Game().Env->Size;
    worm->SetPOS(Engine::Vector3(-size.x / 2.0f, worm->POS().y, 0.0f));
    Tick();

    EXPECT_EQ(respawns, 1);
    EXPECT_EQ(respawned, rival);
    EXPECT_TRUE(worm->bAlive) << "the same worm is back";
    EXPECT_TRUE(worm->Move->Enabled()) << "and crawls on";
    const int score = worm->Score();
    EXPECT_GE(score, c.lo) << c.what;
    EXPECT_LE(score, c.hi) << c.what;
    EXPECT_NEAR(cameBackAt.x, expected.x, 1e-3f) << "on the next spawn point far from the player";
    EXPECT_NEAR(cameBackAt.y, expected.y, 1e-3f);
    const Engine::Vector3 away = cameBackAt - PlayerWorm().POS();
    EXPECT_GT(std::sqrt(away.x * away.x + away.y * away.y), 75.0f) << "never on top of the player";
    EXPECT_TRUE(State().bRunning) << "a rival's death does not end the match";
    EXPECT_TRUE(PlayerWorm().bAlive);

    // It is a full member again: a second death brings it back a second time. (Another rival that
    // still stands on the point it comes back to may die on it: only this one's comebacks count.)
    int itsRespawns = 0;
    Game().EventOnWormRespawn.Add([&](Nemora::PawnController* who) { itsRespawns += who == rival; });
    worm->SetPOS(Engine::Vector3(size.x / 2.0f, worm->POS().y, 0.0f));
    Tick();
    EXPECT_EQ(itsRespawns, 1);
    EXPECT_TRUE(worm->bAlive);
}

INSTANTIATE_TEST_SUITE_P(
    Scores, ComputerWormRespawnTest,
    ::testing::Values(RespawnCase{"near the player's score, 0.9 to 1.1 of it", 100, 1000, 900, 1100},
                      RespawnCase{"drawn from the configured range", 0, 100, 1400, 1500}),
    [](const ::testing::TestParamInfo<RespawnCase>& info) { return info.index == 0 ? "NearThePlayer" : "FromTheRange"; });
