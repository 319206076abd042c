#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UI/Label.h"
#include "framework/ObjectPool/TheObjectPool.h"
#include "game/General/Inventory.h"
#include "game/General/NGame.h"
#include "game/General/RootManagerSeam.h"
#include "game/General/Task.h"
#include "game/General/User.h"
#include "game/Playground/HeadlessAutopilot.h"
#include "game/UI/Playground/RevivePanel.h"
#include "game/UI/Playground/UIGameOverPanel.h"
#include "game/UI/Playground/UIStartHint.h"
#include "game/UI/Playground/UITaskResultPanel.h"
#include "tests/game/General/ProfileFixture.h"
#include "tests/game/Playground/Match/MatchFixture.h"

using namespace NemoraTest;

namespace
{

class MatchScreensTest : public MatchTest
{
  protected:
    bool Open(const Corvant::Panel* Panel) { return Panel != nullptr && Panel->gameObject().ActiveInHierarchy(); }
    // A panel's entrance (0.5 s) or exit (0.6 s) is over.
    void Settle() { Tick(48); }
    Nemora::RevivePanel& Revive() { return *Screen().ReviveOffer.Get(); }
    Nemora::UIGameOverPanel& Results() { return *Screen().UIGameOverPanel.Get(); }
    Nemora::UITaskResultPanel& GoalPanel() { return *Screen().TaskResultPanel.Get(); }
    // The player's death and the revive offer a second later.
    void DieAndWaitForTheOffer()
    {
        KillPlayer();
        Tick(64);
        ASSERT_TRUE(Open(&Revive())) << "the offer opens a second after the death";
        Settle();
    }
    // A fresh world with a root game manager (a first-run profile) whose advertisement service records each
    // request and keeps its result callback; bShows says whether it has an advertisement to show.
    Nemora::RootManagerSeam& FreshWorldWithAds(bool bShows)
    {
        world.reset();
        world = std::make_unique<Engine::World>();
        placements.clear();
        pendingAd = nullptr;
        GameTest::StandInRootManager(*world);
        Nemora::RootManagerSeam& root = Nemora::RootManagerSeam::Of(*world);
        root.bPresent = true;
        root.Ads = [this, bShows](Nemora::EAdType, Engine::GameObject*,
                                  Nemora::RootManagerSeam::AdResult result, const std::string& placement)
        {
            placements.push_back(placement);
            pendingAd = std::move(result);
            return bShows;
        };
        return root;
    }

    std::vector<std::string> placements;
    Nemora::RootManagerSeam::AdResult pendingAd;
};

TEST_F(MatchScreensTest, TheCurtainCoversTheSetUpAndClearsHalfASecondAfterTheMatchRuns)
{
    Build(); // ticks until the match runs
    ASSERT_TRUE(State().bRunning);
    EXPECT_TRUE(CurtainUp());
    EXPECT_FALSE(Open(&Revive()) || Open(&Results()) || Open(&GoalPanel())) << "every panel starts hidden";
    Tick(32);
    EXPECT_FALSE(CurtainUp());
}

TEST_F(MatchScreensTest, TheReviveOffersButtonsAnswerTheMatch)
{
    for (const bool bAccept : {true, false})
    {
        SCOPED_TRACE(bAccept ? "advertisement watched" : "declined");
        FreshWorldWithAds(true);
        Build(true, 1000);
        PlayerWorm().UpdateScore(30);
        DieAndWaitForTheOffer();
        EXPECT_FALSE(Player().bActive) << "held behind the offer";
        Tap(bAccept ? Revive().AdsButton.Get() : Revive().NoButton.Get());
        if (bAccept)
        {
            ASSERT_EQ(placements, std::vector<std::string>{"revive"});
            EXPECT_FALSE(PlayerWorm().bAlive) << "nothing before the advertisement ends";
            pendingAd(true);
            EXPECT_TRUE(PlayerWorm().bAlive);
            EXPECT_TRUE(State().bRunning);
            EXPECT_EQ(PlayerWorm().Score(), 30);
            Settle();
            EXPECT_FALSE(Open(&Revive()));
            EXPECT_FALSE(Open(&Results()));
        }
        else
        {
            EXPECT_TRUE(placements.empty());
            EXPECT_FALSE(PlayerWorm().bAlive);
            Settle();
            EXPECT_FALSE(Open(&Revive()));
            ASSERT_TRUE(Open(&Results()));
            EXPECT_EQ(Results().WeightLabel->Text(), "30");
            EXPECT_EQ(Results().RankLabel->Text(), "1");
        }
    }
}

TEST_F(MatchScreensTest, RestartOnTheResultsReloadsTheArenaBehindTheCurtain)
{
    Build();
    DieAndWaitForTheOffer();
    Tap(Revive().NoButton.Get());
    Settle();
    ASSERT_TRUE(Open(&Results()));
    EXPECT_FALSE(CurtainUp());
    Tap(Results().RestartButton.Get());
    EXPECT_EQ(SceneAfterCurtain(), "Playground");
    ASSERT_TRUE(Nemora::Playground::Exist());
    Tick(10);
    ASSERT_TRUE(Game().NState);
    EXPECT_TRUE(State().bRunning) << "a new match runs";
    EXPECT_TRUE(PlayerWorm().bAlive);
}

TEST_F(MatchScreensTest, AReachedOrFailedGoalOpensItsPanelAndContinueClosesTheStepOnce)
{
    for (const bool bReached : {true, false})
    {
        SCOPED_TRACE(bReached ? "reached" : "time ran out");
        world.reset();
        world = std::make_unique<Engine::World>();
        Build(true, 2);
        Tick(32); // the curtain clears
        const std::shared_ptr<Nemora::Task> goal = Game().CurrentMainLevelTask;
        ASSERT_TRUE(goal);
        if (bReached)
        {
            Player().ToggleMove(true);
            PlayerWorm().UpdateScore(2000);
        }
        else
            Tick(64 * 2);
        ASSERT_TRUE(Open(&GoalPanel()));
        EXPECT_EQ(GoalPanel().bTaskDone, bReached);
        EXPECT_EQ(Game().CurrentMainLevelTask, goal) << "the next goal waits for the panel";
        Settle();
        const Corvant::TheObjectPool::GOPool* flights = Corvant::TheObjectPool::I()->FindPool("UIResVFXBunch");
        ASSERT_NE(flights, nullptr);
        const auto inFlight = [flights] {
            int n = 0;
            for (const auto& slot : flights->ObjectsInUse)
                n += slot ? 1 : 0;
            return n;
        };
        EXPECT_EQ(inFlight(), 0);
        Tap(GoalPanel().ContinueButton.Get());
        const std::shared_ptr<Nemora::Task> next = Game().CurrentMainLevelTask;
        ASSERT_TRUE(next);
        EXPECT_NE(next, goal) << "the close started the next goal";
        EXPECT_EQ(inFlight(), 1) << "the reward flies to its slot";
        EXPECT_FALSE(Player().bActive) << "the player waits for the first touch";
        EXPECT_TRUE(Screen().MoveHint->gameObject().ActiveSelf()) << "with the start hint";
        Tap(GoalPanel().ContinueButton.Get()); // a second press while the panel goes
        Settle();
        EXPECT_EQ(Game().CurrentMainLevelTask, next) << "one close step";
        EXPECT_FALSE(Open(&GoalPanel()));
    }
}

// The headless runner's stand-in for the player answers every panel by tapping its buttons.
class AutopilotScreensTest : public MatchScreensTest
{
  protected:
    Nemora::HeadlessAutopilot& AddAutopilot(bool bAcceptRevive)
    {
        auto* pilot = world->CreateGameObject("HeadlessAutopilot")->AddComponent<Nemora::HeadlessAutopilot>();
        pilot->bAcceptRevive = bAcceptRevive;
        return *pilot;
    }
    // Ticks until Done holds, at most Seconds; whether it held.
    template <class F> bool TickUntil(F Done, float Seconds)
    {
        for (int i = 0; i < static_cast<int>(Seconds * 64.0f) && !Done(); ++i)
            Tick();
        return Done();
    }
};

TEST_F(AutopilotScreensTest, TheReviveOfferIsAnsweredWithTheChosenButtonAndTheResultsWithAReplay)
{
    for (const bool bAccept : {true, false})
    {
        SCOPED_TRACE(bAccept ? "--revive yes" : "--revive no");
        // No advertisement to be had: the offer runs on to its end.
        FreshWorldWithAds(false);
        Build(true, 1000);
        AddAutopilot(bAccept);
        ASSERT_TRUE(TickUntil([&] { return !CurtainUp(); }, 1.0f));
        DieAndWaitForTheOffer();
        // Seconds the offer stays open: a refusal a second after it settles; the advertisement's tap
        // finds none, and the countdown of five seconds declines.
        ASSERT_TRUE(TickUntil([&] { return Open(&Results()); }, bAccept ? 6.0f : 2.5f));
        EXPECT_EQ(placements.empty(), !bAccept);
        if (bAccept)
        {
            EXPECT_EQ(placements.front(), "revive") << "the advertisement button was tapped";
        }
        const Engine::Ref<Nemora::Playground> old(&Game());
        ASSERT_TRUE(TickUntil([&] { return !old; }, 3.0f)) << "play again reloaded the arena";
        EXPECT_EQ(world->GetScenes().ActiveSceneName(), "Playground");
        EXPECT_EQ(Nemora::NGame::GetStat("Games"), 1) << "the loss exit ran once";
    }
}

TEST_F(AutopilotScreensTest, TheGoalPanelIsContinuedAndTheNextGoalRuns)
{
    Build(true, 2);
    AddAutopilot(false);
    const std::shared_ptr<Nemora::Task> first = Game().CurrentMainLevelTask;
    ASSERT_TRUE(TickUntil([&] { return Open(&GoalPanel()); }, 3.0f));
    ASSERT_TRUE(TickUntil([&] { return !Open(&GoalPanel()); }, 3.0f));
    ASSERT_TRUE(Game().CurrentMainLevelTask);
    EXPECT_NE(Game().CurrentMainLevelTask, first);
    EXPECT_TRUE(State().bRunning);
}

} // namespace

namespace
{
TEST_F(AutopilotScreensTest, TheAutopilotSpendsTheStockFromTheBoostsBarNowAndThen)
{
    FreshWorldWithAds(false); // a first-run profile: one of each of the bar's five boosts
    Build(true, 1000);
    Nemora::HeadlessAutopilot& pilot = AddAutopilot(false);
    pilot.BoostInterval = 2.0f;
    Nemora::Inventory& stock = *Nemora::NGame::GetUser()->Inv;
    const auto left = [&](const char* uid) { return stock.GetUserItem("Powerup", uid)->Amount; };
    ASSERT_TRUE(TickUntil([&] { return !CurtainUp(); }, 1.0f));
    ASSERT_TRUE(TickUntil([&] { return left("SpeedUp") == 0; }, 3.0f)) << "the bar's first slot is tapped";
    EXPECT_EQ(left("CameraFOVInc"), 1) << "one tap at a time";
    ASSERT_TRUE(TickUntil([&] { return left("CameraFOVInc") == 0; }, 3.0f))
        << "then the next one that can be spent";
    EXPECT_TRUE(Player().bActive) << "and it steers on";
}
} // namespace
