/*
 * Plays whole matches through their screens, using counted ticks for time and button taps for the
 * player's answers. The base fixture gives reference shortcuts to the panels and a death helper
 * that the later fixtures build on; one adds an autopilot that does the tapping, another adds the
 * advertisement and analytics wrappers. World, root manager and services have to be in place
 * before Build, because Build ticks until the match runs. Sixty-four ticks make one second, so
 * waits are written either as tick counts or as seconds times 64.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/Platform/LocalServicesSettings.h"
#include "engine/Platform/ServiceRecordLog.h"
#include "engine/UI/Label.h"
#include "framework/General/Items/ItemStore.h"
#include "framework/UI/Panels/UIPopupMessage.h"
#include "framework/ObjectPool/TheObjectPool.h"
#include "game/General/Inventory.h"
#include "game/General/NGame.h"
#include "game/General/ServiceObjects.h"
#include "game/General/Task.h"
#include "game/General/User.h"
#include "game/Playground/HeadlessAutopilot.h"
#include "game/UI/Playground/RevivePanel.h"
#include "game/UI/Playground/UIGameOverPanel.h"
#include "game/UI/Playground/UIStartHint.h"
#include "game/UI/Playground/UITaskResultPanel.h"
#include "tests/game/General/ProfileFixture.h"
#include "tests/game/Playground/Match/MatchFixture.h"
#include "services/Ostrel/AdsManager.h"
#include "tests/services/Ostrel/ScriptedMediationDriver.h"

using namespace NemoraTest;

namespace
{

class MatchScreensTest : public MatchTest
{
  protected:
    // A panel under an inactive parent counts as closed, and so does a null one, so callers can
    // pass a pointer without checking it first.
    bool Open(const Corvant::Panel* Panel) { return Panel != nullptr && Panel->gameObject().ActiveInHierarchy(); }
    // A panel's entrance (0.5 s) or exit (0.6 s) is over.
    void Settle() { Tick(48); }
    // The three shortcuts dereference the screen's references unchecked, so they are for use after
    // Build, when the arena's screen exists.
    Nemora::RevivePanel& Revive() { return *Screen().ReviveOffer.Get(); }
    Nemora::UIGameOverPanel& Results() { return *Screen().UIGameOverPanel.Get(); }
    Nemora::UITaskResultPanel& GoalPanel() { return *Screen().TaskResultPanel.Get(); }
    // The player's death and the revive offer a second later.
    void DieAndWaitForTheOffer()
    {
        KillPlayer();
        Tick(64);
        // A failed ASSERT in a helper leaves only the helper, not the test that called it; the
        // caller then goes on to its next line.
        ASSERT_TRUE(Open(&Revive())) << "the offer opens a second after the death";
        Settle();
    }
    // A fresh world with a root game manager (a first-run profile) and the advertisement facade on a
    // scripted driver; bShows says whether it has an advertisement to show.
    void FreshWorldWithAds(bool bShows)
    {
        // The old world is destroyed before the new one is constructed. A plain assignment would
        // construct the new world while the old one still lived.
        world.reset();
        world = std::make_unique<Engine::World>();
        ads = OstrelTest::AdsRig{};
        // Callers run Build only after this, so the arena finds the facade and the root manager
        // already there.
        ads.Install(*world, bShows, bShows);
        GameTest::StandInRootManager(*world);
    }

    // Holds nothing of use until FreshWorldWithAds has installed it; tests read Placements and
    // Driver after that call.
    OstrelTest::AdsRig ads;
};

TEST_F(MatchScreensTest, TheCurtainCoversTheSetUpAndClearsHalfASecondAfterTheMatchRuns)
{
    Build(); // ticks until the match runs
    ASSERT_TRUE(State().bRunning);
    EXPECT_TRUE(CurtainUp());
    EXPECT_FALSE(Open(&Revive()) || Open(&Results()) || Open(&GoalPanel())) << "every panel starts hidden";
    // 32 ticks at 64 a second are the half second in the test's name.
    Tick(32);
    EXPECT_FALSE(CurtainUp());
}

TEST_F(MatchScreensTest, TheReviveOffersButtonsAnswerTheMatch)
{
    // Each answer gets its own world, because a match that was revived or lost can't serve as the
    // start of the other case.
    for (const bool bAccept : {true, false})
    {
        SCOPED_TRACE(bAccept ? "advertisement watched" : "declined");
        FreshWorldWithAds(true);
        // The goal time of 1000 keeps the time limit out of the way while the offer plays out. The
        // goal test further down passes 2 so that the limit does strike.
        Build(true, 1000);
        PlayerWorm().UpdateScore(30);
        DieAndWaitForTheOffer();
        EXPECT_FALSE(Player().bActive) << "held behind the offer";
        Tap(bAccept ? Revive().AdsButton.Get() : Revive().NoButton.Get());
        if (bAccept)
        {
            // The tap has only started the advertisement. The scripted driver leaves it running
            // until Finish, which lets the test look at the state in between.
            ASSERT_EQ(ads.Placements, std::vector<std::string>{"revive"});
            EXPECT_FALSE(PlayerWorm().bAlive) << "nothing before the advertisement ends";
            ads.Driver->Finish(true);
            EXPECT_TRUE(PlayerWorm().bAlive);
            EXPECT_TRUE(State().bRunning);
            // A revival carries the score on: the 30 given before the death is still there, not a
            // fresh 0.
            EXPECT_EQ(PlayerWorm().Score(), 30);
            Settle();
            EXPECT_FALSE(Open(&Revive()));
            EXPECT_FALSE(Open(&Results()));
        }
        else
        {
            EXPECT_TRUE(ads.Placements.empty());
            EXPECT_FALSE(PlayerWorm().bAlive);
            Settle();
            EXPECT_FALSE(Open(&Revive()));
            ASSERT_TRUE(Open(&Results()));
            // The score of 30 reaches the results as text, although the worm that earned it is
            // dead by then.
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
    // Checked before the restart, so that the curtain awaited below can only come from the reload.
    EXPECT_FALSE(CurtainUp());
    Tap(Results().RestartButton.Get());
    EXPECT_EQ(SceneAfterCurtain(), "Playground");
    // The old playground went with its scene, so the new one's existence, and then its state, is
    // asserted before the shortcuts reach into them.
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
        // Holding a shared pointer keeps the finished goal alive. Its address can't be reused for
        // the next goal, so the comparison of the two pointers below means what it says.
        const std::shared_ptr<Nemora::Task> goal = Game().CurrentMainLevelTask;
        ASSERT_TRUE(goal);
        if (bReached)
        {
            // The reached case needs a single jump of 2000 points. The other case adds two seconds
            // to the half second already ticked, which takes it past the goal time of 2.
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
        // Slots in the pool's list may be empty, so the list's size would not do; only filled
        // slots count as flights.
        const auto inFlight = [flights] {
            int n = 0;
            for (const auto& slot : flights->ObjectsInUse)
                n += slot ? 1 : 0;
            return n;
        };
        // With none in flight before the tap, the 1 found after it belongs to the close.
        EXPECT_EQ(inFlight(), 0);
        Tap(GoalPanel().ContinueButton.Get());
        const std::shared_ptr<Nemora::Task> next = Game().CurrentMainLevelTask;
        ASSERT_TRUE(next);
        EXPECT_NE(next, goal) << "the close started the next goal";
        EXPECT_EQ(inFlight(), 1) << "the reward flies to its slot";
        EXPECT_FALSE(Player().bActive) << "the player waits for the first touch";
        EXPECT_TRUE(Screen().MoveHint->gameObject().ActiveSelf()) << "with the start hint";
        // The panel is still on its way out here. If this press ran the close step again, the
        // current goal would no longer be the one stored in next.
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
        // Set straight after the component is added and before the next tick, so the pilot has its
        // answer before any offer can open.
        pilot->bAcceptRevive = bAcceptRevive;
        return *pilot;
    }
    // Ticks until Done holds, at most Seconds; whether it held.
    template <class F> bool TickUntil(F Done, float Seconds)
    {
        // The condition is tested before each tick, so one that already holds costs no time. 2.5
        // seconds allow at most 160 ticks, and the call after the loop still catches a condition
        // that the last tick fulfilled.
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
        EXPECT_TRUE(ads.Placements.empty()) << "nothing could be shown";
        // The driver was asked but had nothing to show, so the ask count rises while Placements
        // stays empty. Comparing with bAccept also proves that the refusing pilot never asked.
        EXPECT_EQ(ads.Driver->RewardedAsks > 0, bAccept) << "the advertisement button was tapped";
        // This reference turns false once the old playground is destroyed, which is how the reload
        // is noticed without naming a fixed time for it.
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
    // The wait for the open panel has to come first. The panel starts hidden, so the wait for it
    // to close would otherwise succeed at once and prove nothing.
    ASSERT_TRUE(TickUntil([&] { return Open(&GoalPanel()); }, 3.0f));
    ASSERT_TRUE(TickUntil([&] { return !Open(&GoalPanel()); }, 3.0f));
    ASSERT_TRUE(Game().CurrentMainLevelTask);
    EXPECT_NE(Game().CurrentMainLevelTask, first);
    EXPECT_TRUE(State().bRunning);
}

} // namespace

namespace
{

// The arena with what the boot scene will hold of the service wrappers: the advertisement object
// (facade, driver) and the analytics object, on the local stand-ins (the consent gate is off here;
// it has tests of its own), the root manager standing in as present.
class ServicesArenaTest : public MatchScreensTest
{
  protected:
    void WithServices(Engine::LocalServicesSettings::EAds Mode)
    {
        world->GetService<Engine::Assets>().SetRoot(NEMORA_TEST_ASSETS_DIR);
        // The mode is chosen before the advertisement object is built below, so the service starts
        // with it.
        Engine::LocalServicesSettings::Of(*world).Ads = Mode;
        GameTest::StandInRootManager(*world);
        Nemora::ServiceObjects::BuildAnalytics(*world);
        Nemora::ServiceObjects::BuildAdvertisements(*world, false);
        // As the boot does: the arena comes once the service has started (and here its units loaded).
        Seconds(1.5f);
        ASSERT_TRUE(Ostrel::AdsManager::Ready());
    }
    // Error lines of the wrappers.
    std::size_t WrapperErrors() const
    {
        std::size_t n = 0;
        // The conditional covers the whole && expression, so a line adds 1 only if it is an error
        // and also carries the wrappers' tag.
        for (const Engine::LogLine& line : log.Lines())
            n += line.level == Engine::LogLevel::Error && line.text.find("[Halvane]") != std::string::npos ? 1 : 0;
        return n;
    }
    // Rounds to the nearest tick instead of cutting off: 5.5 seconds become 352 ticks.
    void Seconds(float s) { Tick(static_cast<int>(std::lround(s * 64.0f))); }
    // Turns the analytics records of one event into "placement:result" strings in log order, such
    // as "revive:watched". A field that is absent leaves its side empty, so an event without
    // either still counts as one entry.
    std::vector<std::string> Placements(const char* Event)
    {
        std::vector<std::string> out;
        for (const auto& r : world->GetService<Engine::ServiceRecordLog>().Records())
            if (r.value("name", "") == Event)
                out.push_back(r["params"].value("placement", "") + ":" + r["params"].value("result", ""));
        return out;
    }
    // Looks at the screen's direct children only; a message nested deeper would not be counted.
    int Toasts()
    {
        int n = 0;
        for (Engine::Transform* child : Screen().transform().Children())
            n += child->gameObject().GetComponent<Corvant::UIPopupMessage>() != nullptr ? 1 : 0;
        return n;
    }
    // Declines the offer and plays again from the results.
    void LoseAndPlayAgain()
    {
        DieAndWaitForTheOffer();
        Tap(Revive().NoButton.Get());
        Settle();
        ASSERT_TRUE(Open(&Results()));
        // Returns right after this tap, so the caller can follow the way out of the arena from its
        // beginning.
        Tap(Results().RestartButton.Get());
    }
};

TEST_F(ServicesArenaTest, WithFillTheReviveOfferPaysOutThroughARewardedAdvertisement)
{
    WithServices(Engine::LocalServicesSettings::EAds::Fill);
    Build(true, 1000);
    PlayerWorm().UpdateScore(30);
    DieAndWaitForTheOffer();
    Tap(Revive().AdsButton.Get());
    EXPECT_FALSE(PlayerWorm().bAlive) << "the advertisement plays first";
    // The two checks bracket the advertisement's length: after 4 seconds the worm is still dead,
    // after 6 it is back.
    Seconds(4.0f);
    EXPECT_FALSE(PlayerWorm().bAlive);
    Seconds(2.0f);
    EXPECT_TRUE(PlayerWorm().bAlive) << "watched to its end, the worm comes back";
    EXPECT_TRUE(State().bRunning);
    EXPECT_EQ(PlayerWorm().Score(), 30);
    EXPECT_EQ(Placements("video_ads_watch"), std::vector<std::string>{"revive:watched"});
    // One start record for the whole run shows that the revival continued the match and did not
    // begin another.
    EXPECT_EQ(Placements("level_start").size(), 1u);
    EXPECT_EQ(WrapperErrors(), 0u);
}

TEST_F(ServicesArenaTest, WithNoFillTheToastShowsAndTheOfferRunsOutIntoTheResults)
{
    WithServices(Engine::LocalServicesSettings::EAds::NoFill);
    Build(true, 1000);
    DieAndWaitForTheOffer();
    Tap(Revive().AdsButton.Get());
    Tick(2);
    EXPECT_EQ(Toasts(), 1) << "SID_NO_ADS";
    EXPECT_TRUE(Open(&Revive())) << "the countdown goes on";
    // Five seconds of countdown plus the panel's settling time, after which the results must have
    // taken over.
    Seconds(5.0f);
    Settle();
    EXPECT_FALSE(PlayerWorm().bAlive);
    EXPECT_TRUE(Open(&Results())) << "the match ends";
    EXPECT_TRUE(Placements("video_ads_watch").empty());
}

TEST_F(ServicesArenaTest, TheGoalResultPanelsAdvertisementGrantsTheBoostOnceMore)
{
    for (const bool bReached : {true, false})
    {
        SCOPED_TRACE(bReached ? "doubled" : "got after a failure");
        world = std::make_unique<Engine::World>();
        WithServices(Engine::LocalServicesSettings::EAds::Fill);
        auto inventory = std::make_shared<Corvant::ItemStore>();
        // Called again after WithServices, this time with a store the test also holds, so the
        // granted power-up can be read from it.
        GameTest::StandInRootManager(*world, inventory);
        Build(true, 2);
        Tick(32);
        if (bReached)
        {
            Player().ToggleMove(true);
            PlayerWorm().UpdateScore(2000);
        }
        else
            Tick(64 * 2);
        ASSERT_TRUE(Open(&GoalPanel()));
        Settle();
        // An item the store does not have yet counts as 0, so the first grant also shows as a rise
        // of 1.
        const auto amount = [&] {
            const Corvant::Item* item = inventory->Get("Powerup", "SpeedUp");
            return item != nullptr ? item->Amount : 0;
        };
        // Taken with the panel already open, so what the goal itself may have paid is in the
        // figure and only the advertisement's grant is measured.
        const auto before = amount();
        Tap(GoalPanel().AdButton.Get());
        EXPECT_EQ(amount(), before) << "nothing before the advertisement ends";
        Seconds(5.5f);
        EXPECT_EQ(amount(), before + 1);
        EXPECT_EQ(Placements("video_ads_watch"),
                  std::vector<std::string>{bReached ? "task_reward_double:watched" : "task_reward_get:watched"});
        Settle();
        EXPECT_FALSE(Open(&GoalPanel()));
    }
}

TEST_F(ServicesArenaTest, TheEndOfMatchInterstitialWaitsForTwentyFiveSecondsOfPlayAndThirtyAfterTheLastAdvertisement)
{
    struct Case
    {
        float play;     // match clock before the loss
        bool bRevived;  // a revive advertisement ended shortly before the loss
        bool bInterstitial;
    };
    // Ten seconds are too few and 26 pass the limit of 25. The last case also passes 25, so what
    // holds the interstitial back there is the revive advertisement, which ended about ten seconds
    // before the restart and not thirty.
    const Case cases[] = {{10.0f, false, false}, {26.0f, false, true}, {26.0f, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.play << (c.bRevived ? " revived" : ""));
        world = std::make_unique<Engine::World>();
        WithServices(Engine::LocalServicesSettings::EAds::Fill);
        Build(true, 1000);
        if (c.bRevived)
        {
            // Six seconds are kept back here and played after the revival, so the two stretches
            // alone add up to c.play: 20 + 6 = 26.
            Seconds(c.play - 6.0f);
            DieAndWaitForTheOffer();
            Tap(Revive().AdsButton.Get());
            Seconds(5.0f + 1.0f);
            ASSERT_TRUE(PlayerWorm().bAlive);
            Seconds(6.0f);
        }
        else
            Seconds(c.play);
        LoseAndPlayAgain();
        // Taken after the restart tap but before the tick that follows, while the old arena is
        // still there to refer to.
        const Engine::Ref<Nemora::Playground> old(&Game());
        Tick(1);
        const std::vector<std::string> started = Placements("video_ads_started");
        EXPECT_EQ(std::count(started.begin(), started.end(), "inter_game_over:available"), c.bInterstitial ? 1 : 0);
        if (c.bInterstitial)
        {
            // The interstitial holds the arena for about five seconds: at 4.5 the curtain is not
            // up yet, at 5.5 it is. Without one the curtain is up after the single tick above.
            Seconds(4.5f);
            EXPECT_FALSE(CurtainUp()) << "the arena waits for the interstitial";
            Seconds(1.0f);
        }
        EXPECT_TRUE(CurtainUp()) << "on the way out";
        Seconds(1.0f);
        EXPECT_FALSE(old) << "the arena reloaded";
    }
}

} // namespace
