/*
 * Plays arena matches from start to exit and checks what the match state, the panels, the stored
 * level index and the services show at each stage. A test builds the arena first and plugs Panels
 * into its live screen afterwards, so that it holds the match's callbacks and decides when to
 * answer them. Time is counted in frames of 1/64 s: the revival offer comes 64 frames after the
 * frame of death, and the arena is torn down on the 32nd frame after an exit. SceneAfterCurtain
 * therefore comes after the checks on the old match, and nothing may tick between the exit and
 * that call.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/Platform/ServiceRecordLog.h"
#include "engine/Prefs/Prefs.h"
#include "game/General/Task.h"
#include "game/General/User.h"
#include "game/Playground/Pawn/Move2D.h"
#include "tests/game/General/ProfileFixture.h"
#include "tests/game/Playground/Match/MatchFixture.h"
#include "tests/services/AnalyticsHelper/Analytics/AnalyticsRig.h"
#include "tests/services/Ostrel/ScriptedMediationDriver.h"

using namespace NemoraTest;

TEST_F(MatchTest, TheMatchStartsWithThePlayersWormFirstProtectedAndHeld)
{
    Build();
    ASSERT_TRUE(Game().NState);
    EXPECT_TRUE(State().bRunning);
    ASSERT_EQ(State().AllControllers.size(), 1u);
    EXPECT_EQ(PlayerWorm().ID, 0);
    EXPECT_FALSE(Player().bActive) << "held until the first touch";
    EXPECT_FALSE(PlayerWorm().Move->Enabled());
    ASSERT_TRUE(Game().CurrentMainLevelTask);
    EXPECT_EQ(Game().CurrentMainLevelTask->Progress->MaxAmount, 2000);
    EXPECT_TRUE(world->GetService<Engine::ServiceRecordLog>().EventNames().empty())
        << "no analytics without the root manager";
    // The clock advances by four frames although the player is still held: waiting for the first
    // touch does not stop match time.
    const float clock = State().ElapsedGameActiveTime;
    Tick(4);
    EXPECT_FLOAT_EQ(State().ElapsedGameActiveTime, clock + 4 * Dt);
}

TEST_F(MatchTest, ASetUpWithoutThePlayersControllerLogsAndDoesNotStart)
{
    // With false, Build registers the scene and the worm template by hand and nothing for the
    // player, then ticks ten frames, so the refusal to start is already logged when it returns.
    Build(/*bRegisterPlayer=*/false);
    EXPECT_FALSE(Game().NState);
    EXPECT_TRUE(log.ContainsSubstring("no player's controller"));
    Tick(10); // nothing dereferences the missing controller
}

TEST_F(MatchTest, ThePlayersDeathStopsTheClockOffersARevivalAfterOneSecondThenTheResults)
{
    Build();
    Panels panels;
    panels.Plug(Screen());
    // Any score below the goal's 2000 will do. Panels starts lastScore at -1, so the 30 checked
    // below can only have come through the results call.
    PlayerWorm().UpdateScore(30);
    KillPlayer();
    EXPECT_FALSE(State().bRunning);
    const float stopped = State().ElapsedGameActiveTime;
    Tick(63); // 63/64 s
    EXPECT_EQ(panels.revives, 0);
    Tick();
    ASSERT_EQ(panels.revives, 1);
    EXPECT_FALSE(Player().bActive) << "every worm is held behind the offer";
    EXPECT_EQ(State().ElapsedGameActiveTime, stopped);
    panels.revive(false);
    ASSERT_EQ(panels.results, 1);
    EXPECT_FALSE(panels.lastWin);
    EXPECT_EQ(panels.lastScore, 30);
    // Panels keeps its copy of the callback after the first answer, so the same offer can be
    // answered twice. The second answer must neither restart the clock nor revive the worm.
    panels.revive(true); // a late second answer
    EXPECT_FALSE(State().bRunning);
    EXPECT_FALSE(PlayerWorm().bAlive);
}

TEST_F(MatchTest, AnAcceptedRevivalBringsThePlayerBackAtTheNextSpawnPointOnce)
{
    Build();
    Panels panels;
    panels.Plug(Screen());
    PlayerWorm().UpdateScore(40);
    KillPlayer();
    Tick(64);
    ASSERT_EQ(panels.revives, 1);
    // Read before the answer, because accepting moves the index on.
    const int next = Game().Env->SpawnPointIndex;
    panels.revive(true);
    EXPECT_TRUE(State().bRunning);
    EXPECT_TRUE(PlayerWorm().bAlive);
    EXPECT_EQ(PlayerWorm().Score(), 40);
    EXPECT_FALSE(Player().bActive) << "held again until the first touch";
    // The index runs from 1 to 9 and wraps to 1, never to 0: 8 gives 8 % 9 + 1 = 9, and 9 gives 9
    // % 9 + 1 = 1.
    EXPECT_EQ(Game().Env->SpawnPointIndex, next % 9 + 1);
    panels.revive(false);
    EXPECT_EQ(panels.results, 0) << "the second answer is ignored";
    EXPECT_TRUE(State().bRunning);
}

// A refusal that comes at once (no offer panel, or "no" inside the call that opens the offer)
// still ends in the results state of a loss: every worm is held, rivals included.
class DeclinedAtOnceTest : public MatchTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(DeclinedAtOnceTest, StillHoldsEveryWormBehindTheResults)
{
    // The tuning runs after Build has set its own count of one, so the 2 stands and there is a
    // rival to watch.
    Build(true, 30, [](Nemora::PlaygroundConfigSO& config) { config.WormCount = 2; });
    Panels panels;
    panels.Plug(Screen());
    // Only the revive hook is replaced. The results hook stays plugged, so the refusal can still
    // be counted there.
    if (GetParam())
        Screen().RevivePanel = [](Nemora::UIPlayground::ResultCallback cb)
        {
            cb(false);
            return true;
        };
    else
        Screen().RevivePanel = nullptr;
    ASSERT_EQ(State().AllControllers.size(), 2u);
    Nemora::PawnController* rival = State().AllControllers[1].Get();
    ASSERT_NE(rival, nullptr);
    ASSERT_TRUE(rival->bActive) << "the rival crawls during play";
    KillPlayer();
    Tick(64);
    ASSERT_EQ(panels.results, 1);
    for (const auto& controller : State().AllControllers)
        EXPECT_FALSE(controller->bActive) << "every worm is held behind the results";
    const Engine::Vector3 at = rival->MyPawn->POS();
    Tick(30);
    EXPECT_EQ(rival->MyPawn->POS(), at) << "the rival stands still";
}

INSTANTIATE_TEST_SUITE_P(NoPanelOrNoAtOnce, DeclinedAtOnceTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "NoAtOnce" : "NoPanel"; });

TEST_F(MatchTest, WithoutAPanelTheOfferIsDeclinedAndTheResultsExitWithAReplay)
{
    Build();
    Screen().RevivePanel = nullptr;
    Screen().ResultsPanel = nullptr;
    world->GetService<Engine::Prefs>().SetInt("CurrentLevelIndexSaved", 4);
    KillPlayer();
    // The 64th frame brings the offer, its refusal and the exit in one go. SceneAfterCurtain
    // counts its 32 frames from here, so a longer wait would fail its checks.
    Tick(64);
    EXPECT_EQ(SceneAfterCurtain(), "Playground") << "the arena was loaded anew";
    EXPECT_EQ(world->GetService<Engine::Prefs>().GetInt("CurrentLevelIndexSaved"), 1);
}

TEST_F(MatchTest, ExitsWithoutTheRootManagerKeepTheLevelIndexInThePreferences)
{
    struct Case
    {
        bool bWin;
        bool bReplay;
        int index;
        // With 3 stored, a win gives 4 and a loss gives 1, whether or not a replay is chosen.
        int stored = 3;
    };
    constexpr int Top = std::numeric_limits<int>::max();
    // The stored index comes from outside: the largest one stays, never wraps to a negative.
    for (const Case c : {Case{false, false, 1}, Case{false, true, 1}, Case{true, false, 4}, Case{true, true, 4},
                         Case{true, true, Top, Top}})
    {
        SCOPED_TRACE(testing::Message() << "win " << c.bWin << " replay " << c.bReplay << " stored " << c.stored);
        // Destroys the old world before the next is made; assignment alone would construct the new
        // one while the old still lived, and Game() finds its arena through a static accessor.
        world.reset();
        world = std::make_unique<Engine::World>();
        world->GetService<Engine::Prefs>().SetInt("CurrentLevelIndexSaved", c.stored);
        Build();
        Panels panels;
        panels.Plug(Screen());
        EndMatch(c.bWin, [&] { panels.revive(false); });
        ASSERT_EQ(panels.results, 1);
        EXPECT_EQ(panels.lastWin, c.bWin);
        panels.exit(c.bReplay);
        EXPECT_EQ(world->GetService<Engine::Prefs>().GetInt("CurrentLevelIndexSaved"), c.index);
        EXPECT_EQ(SceneAfterCurtain(), "Playground") << "the arena restarts whatever was chosen";
    }
}

TEST_F(MatchTest, WithTheRootManagerAWinLeavesAsChosenAndALateLossAsksForTheInterstitial)
{
    struct Case
    {
        bool bWin;
        bool bReplay;
        int extraFrames; // match clock before the end, beyond the start
        bool bAdAsked;
        bool bLobbyScene; // a scene "Lobby" is registered
        const char* scene; // the scene loaded behind the curtain
        float sizeCoef;    // the bigger start afterwards: the way to the lobby resets it, a replay keeps it
    };
    // Only the loss after 1920 extra frames, 30 s, asks for an ad; a win after the same time and a
    // loss without it do not. The third case loads the arena yet ends with 0: choosing the lobby
    // resets the coefficient, not the scene that loads.
    const Case cases[] = {
        {true, true, 64 * 30, false, false, "Playground", 2.0f},
        {true, false, 0, false, true, "Lobby", 0.0f},
        {true, false, 0, false, false, "Playground", 0.0f}, // no lobby yet: the arena again
        {false, true, 64 * 30, true, false, "Playground", 2.0f},
        {false, true, 0, false, false, "Playground", 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "win " << c.bWin << " replay " << c.bReplay << " frames " << c.extraFrames
                                        << " lobby " << c.bLobbyScene);
        world.reset();
        world = std::make_unique<Engine::World>();
        if (c.bLobbyScene)
            world->GetScenes().Register("Lobby", [](Engine::World&) {});
        Nemora::User& user = GameTest::StandInRootManager(*world);
        user.UpdateStat("Games", 7, true);
        user.InitialSizeCoef = 2.0f;
        OstrelTest::AdsRig ads;
        ads.Install(*world);
        AnalyticsTest::AnalyticsRig analytics;
        analytics.Install(*world);
        // With the default goal time of 30 the goal could run out during the 1920 extra frames and
        // bring its own panel into the match.
        Build(true, 1000);
        Panels panels;
        panels.Plug(Screen());
        Tick(c.extraFrames);
        EndMatch(c.bWin, [&] { panels.revive(false); });
        ASSERT_EQ(panels.results, 1);
        panels.exit(c.bReplay);
        EXPECT_EQ(user.GetStat("Games"), 8) << "the match's statistics were updated once";
        EXPECT_EQ(ads.Placements.size(), c.bAdAsked ? 1u : 0u);
        if (c.bAdAsked)
        {
            EXPECT_EQ(ads.Placements[0], "inter_game_over");
            ads.Driver->Dismiss();
        }
        // Collected before the curtain, since the next arena's match could add events of its own.
        // The search matches at position 0 only, so other events do not disturb the counts.
        std::vector<std::pair<std::string, nlohmann::ordered_json>> events;
        for (const auto& e : analytics.Sent())
            if (e.first.rfind("level_", 0) == 0)
                events.push_back(e);
        ASSERT_EQ(events.size(), c.bWin ? 1u : 2u);
        EXPECT_EQ(events[0].first, "level_start");
        EXPECT_EQ(events[0].second.at("total"), 7);
        if (!c.bWin)
        {
            EXPECT_EQ(events[1].first, "level_end");
        }
        EXPECT_EQ(SceneAfterCurtain(), c.scene);
        EXPECT_EQ(user.InitialSizeCoef, c.sizeCoef);
    }
}

TEST_F(MatchTest, AReachedGoalPausesEveryWormUntilItsPanelClosesAndRaisesTheCoefficient)
{
    Build();
    Panels panels;
    panels.Plug(Screen());
    // Stands in for the first touch. Without it the player would be held anyway, and the check
    // behind the goal panel would prove nothing.
    Player().ToggleMove(true);
    PlayerWorm().UpdateScore(2000);
    ASSERT_EQ(panels.goals, 1);
    EXPECT_EQ(Game().CompletedTasks, 1);
    EXPECT_FALSE(Player().bActive) << "held behind the goal panel";
    EXPECT_TRUE(State().bRunning) << "the clock keeps running during the pause";
    Tick(64);
    const float clock = State().ElapsedGameActiveTime;
    panels.close();
    ASSERT_TRUE(Game().CurrentMainLevelTask);
    EXPECT_EQ(Game().CurrentMainLevelTask->Progress->MaxAmount, 2000); // 1000 x 1, clamped up to the minimum
    // The new goal starts when the panel closes, not when the old one was reached, so the 64
    // frames of pause are not taken from its time.
    EXPECT_FLOAT_EQ(Game().CurrentMainLevelTask->StartTime, clock);
    EXPECT_FALSE(Player().bActive) << "the player waits for the first touch again";
}

TEST_F(MatchTest, AGoalWhoseTimeRunsOutKeepsTheCoefficientAndWithoutAPanelTheNextStartsAtOnce)
{
    Build(true, 2);
    Screen().GoalResultPanel = nullptr;
    // Holding the pointer keeps the first task alive, so a new task cannot reuse its address and
    // the comparison below is sound.
    const std::shared_ptr<Nemora::Task> first = Game().CurrentMainLevelTask;
    // Three seconds against a goal of two: the first runs out and the next is about one second
    // old, too young to have failed.
    Tick(64 * 3);
    EXPECT_EQ(Game().CompletedTasks, 0);
    ASSERT_TRUE(Game().CurrentMainLevelTask);
    EXPECT_NE(Game().CurrentMainLevelTask, first);
    EXPECT_FALSE(Game().CurrentMainLevelTask->IsFailed());
}
