/*
 * Opens the task result panel on reached and failed goals and follows a press on continue or on
 * the advertisement button to its end. The fixture puts its own hooks in place of the reward
 * flight and the grant and counts the close callback, so each test compares three records: what
 * flew, what was granted and how often the match was told. Advertisement requests are collected by
 * index and answered with Deliver, which lets a test answer late, twice or with a failure. A panel
 * that is fading out refuses to open, so tests wait out the fade before opening again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/UI/Button.h"
#include "engine/UI/Label.h"
#include "game/General/NGame.h"
#include "game/General/Task.h"
#include "game/UI/Playground/UITaskResultPanel.h"
#include "tests/game/UI/MatchPanelsFixture.h"

using Corvant::Item;
using Nemora::MatchPanelTemplates;
using Nemora::UITaskResultPanel;

namespace
{

// Builds a goal with a reward of one boost. Reached means 2000 of 2000 points with the time at 20
// of 60; failed means 500 of 2000 points with the time at 60 of 60.
std::shared_ptr<Nemora::Task> Goal(bool bDone, const char* boost = "SpeedUp")
{
    auto task = std::make_shared<Nemora::Task>();
    task->Progress = Item("Resource", "POINTS", bDone ? 2000 : 500, 2000);
    task->Time = Item("Resource", "TIME", bDone ? 20 : 60, 60);
    task->Reward = Item("Powerup", boost, 1);
    return task;
}

class UITaskResultPanelTest : public MatchPanelsTest::MatchPanelsFixture
{
  protected:
    UITaskResultPanelTest() : panel(Spawn<UITaskResultPanel>(MatchPanelTemplates::TaskResultPanelAddress))
    {
        panel->ShowResVFXForPowerup = [this](const Item& i) { flights.push_back(i.Amount); };
        panel->GrantReward = [this](const Item& i) { grants.push_back(i); };
    }

    bool Open(bool bDone)
    {
        return panel->BeginPlay(Goal(bDone), [this] { ++closes; });
    }

    UITaskResultPanel* panel;
    std::vector<int> flights;
    std::vector<Item> grants;
    int closes = 0;
};

TEST_F(UITaskResultPanelTest, TextsMarksAndPlacementFollowTheGoal)
{
    struct Case
    {
        bool bDone;
        const char* title;
        const char* adText;
        const char* placement;
    };
    const Case cases[] = {{true, "SID_TASK_COMPLETE_TITLE", "SID_DOUBLE", "task_reward_double"},
                          {false, "SID_TASK_FAILED_TITLE", "SID_GET", "task_reward_get"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        // Keeps index 0 meaning this case's request, as the list would otherwise still hold the
        // one from the case before.
        requests.clear();
        ASSERT_TRUE(Open(c.bDone));
        Tick(); // the panel binds its buttons on its first frame
        EXPECT_EQ(panel->TitleText->Text(), c.title);
        EXPECT_EQ(panel->TitleText->GetColor(), c.bDone ? panel->WinTitleColor : panel->LoseTitleColor);
        EXPECT_EQ(panel->RewardDescription->Text(), "SID_POWERUP_SpeedUp_DESC");
        EXPECT_EQ(panel->AdButtonText->Text(), c.adText);
        EXPECT_EQ(panel->CheckMark->ActiveSelf(), c.bDone);
        EXPECT_EQ(panel->CrossMark->ActiveSelf(), !c.bDone);
        EXPECT_TRUE(panel->AdButton->Enabled());
        Advance(0.5f);
        SetAdAvailable(false);
        // The driver's counter runs on across cases, so only its growth shows that this press
        // asked.
        const int asks = ads.Driver->RewardedAsks;
        panel->AdButton->EventOnClick.Raise();
        EXPECT_GT(ads.Driver->RewardedAsks, asks) << "the advertisement was asked for";
        EXPECT_TRUE(requests.empty());
        EXPECT_FALSE(panel->IsClosing()) << "without an advertisement the panel stays open";
        SetAdAvailable(true);
        // The same button works again after the refusal, so a press without an advertisement must
        // not leave the panel locked.
        panel->AdButton->EventOnClick.Raise();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].placement, c.placement);
        Deliver(0, false);
        // Lets the fade end, since BeginPlay returns false while the panel is closing and the next
        // case would stop at its ASSERT_TRUE.
        Advance(0.625f);
    }
}

TEST_F(UITaskResultPanelTest, AFailedGoalContinuedGrantsNothingAndFliesOneIcon)
{
    ASSERT_TRUE(Open(false));
    Tick();
    Advance(0.5f);
    panel->ContinueButton->EventOnClick.Raise();
    panel->ContinueButton->EventOnClick.Raise();
    EXPECT_TRUE(grants.empty());
    // A failed goal still flies the one boost it was set up with, although nothing is granted.
    EXPECT_EQ(flights, std::vector<int>{1});
    EXPECT_EQ(closes, 1) << "the match is told at once, while the panel fades";
    EXPECT_TRUE(panel->IsClosing());
    Advance(0.625f);
    EXPECT_FALSE(panel->gameObject().ActiveSelf());
    EXPECT_EQ(closes, 1);
}

TEST_F(UITaskResultPanelTest, AReachedGoalDoubledByAnAdvertisementGrantsOnceMore)
{
    ASSERT_TRUE(Open(true));
    Tick();
    Advance(0.5f);
    panel->AdButton->EventOnClick.Raise();
    EXPECT_FALSE(panel->AdButton->Enabled());
    EXPECT_FALSE(panel->ContinueButton->Interactable());
    panel->ContinueButton->EventOnClick.Raise(); // locked while the advertisement runs
    EXPECT_EQ(closes, 0);

    Deliver(0, true);
    Deliver(0, true); // a repeated answer is dropped
    // Two boosts fly but one is granted: the panel hands over only the extra one, and the flight
    // shows 1 + 1 = 2.
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grants[0], Item("Powerup", "SpeedUp", 1));
    EXPECT_EQ(flights, std::vector<int>{2}) << "the boost of the goal plus the one just granted";
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(panel->AdButton->Enabled());
}

TEST_F(UITaskResultPanelTest, WithoutTheRootManagerAnAdvertisementGrantsNothing)
{
    ASSERT_TRUE(Open(false));
    Tick();
    Advance(0.5f);
    panel->AdButton->EventOnClick.Raise();
    // Destroyed after the press, so the request is already under way; its successful answer must
    // still close the panel and tell the match once.
    Nemora::NGame::Destroy(true); // gone while the advertisement ran
    Deliver(0, true);
    EXPECT_TRUE(grants.empty());
    EXPECT_EQ(flights, std::vector<int>{1});
    EXPECT_EQ(closes, 1);
}

TEST_F(UITaskResultPanelTest, ARequestWhileClosingIsRefusedAndAStaleResultDropped)
{
    ASSERT_TRUE(Open(false));
    Tick();
    Advance(0.5f);
    panel->AdButton->EventOnClick.Raise();
    Deliver(0, false); // a failed advertisement closes as continue does
    EXPECT_TRUE(grants.empty());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Open(true)) << "still fading out";
    Advance(0.625f);

    ASSERT_TRUE(Open(true));
    Advance(0.5f);
    panel->AdButton->EventOnClick.Raise();
    // Requests are not cleared between the two openings, so 0 is the old one and 1 the new one.
    // Accepting 0 here would grant a reward and close the second opening before its own
    // advertisement had finished.
    Deliver(0, true); // the first opening's request answers late
    EXPECT_TRUE(grants.empty());
    EXPECT_EQ(closes, 1);
    Deliver(1, true);
    EXPECT_EQ(grants.size(), 1u);
    EXPECT_EQ(closes, 2);
}

TEST_F(UITaskResultPanelTest, ContinuingDuringTheEntranceClosesOnceItEnds)
{
    ASSERT_TRUE(Open(true));
    Tick();
    // One frame has passed, enough to bind the button but not to end the entrance. The icon flies
    // at once while the close callback is held back.
    panel->ContinueButton->EventOnClick.Raise();
    EXPECT_EQ(flights, std::vector<int>{1});
    EXPECT_EQ(closes, 0) << "the close waits for the entrance";
    Advance(0.5f);
    EXPECT_EQ(closes, 1);
    Advance(0.625f);
    EXPECT_FALSE(panel->gameObject().ActiveSelf());
}

} // namespace
