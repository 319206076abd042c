#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "game/UI/Playground/RevivePanel.h"
#include "tests/game/UI/MatchPanelsFixture.h"

using Nemora::MatchPanelTemplates;
using Nemora::RevivePanel;

namespace
{

// Spawns a fresh panel for each test and collects the answers in results.
class RevivePanelTest : public MatchPanelsTest::MatchPanelsFixture
{
  protected:
    RevivePanelTest() : panel(Spawn<RevivePanel>(MatchPanelTemplates::RevivePanelAddress)) {}

    // Each opening adds to the same list, so its length is the number of answers over all openings
    // of a test.
    void Open()
    {
        panel->ShowPanel(std::nullopt, [this](bool bSuccess) { results.push_back(bSuccess); });
    }
    std::string Label() const { return panel->TimerLabel->Text(); }
    float Fill() const { return panel->ReviveSliderImage->FillAmount(); }

    RevivePanel* panel;
    std::vector<bool> results;
};

TEST_F(RevivePanelTest, WithoutATouchTheOfferCountsDownAndDeclinesAtZero)
{
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject().ActiveSelf()) << "the template starts hidden";
    Open();
    EXPECT_TRUE(panel->gameObject().ActiveSelf());
    EXPECT_TRUE(panel->Background->RaycastTarget());
    EXPECT_TRUE(panel->AdsButton->Interactable());
    struct Check
    {
        float at;
        const char* label;
    };
    // The label shows the remaining seconds rounded up: at 0.984375 s there are 4.015625 s left,
    // shown as 5, and at 1.015625 s there are 3.984375 s left, shown as 4. The times sit 1/64 s
    // beside the full seconds to stay clear of the change itself.
    const Check checks[] = {{0.0f, "5"},      {0.984375f, "5"}, {1.015625f, "4"}, {2.015625f, "3"},
                            {3.015625f, "2"}, {4.015625f, "1"}, {4.984375f, "1"}};
    float now = 0.0f;
    for (const Check& c : checks)
    {
        // Advance takes a step, not a moment, so the table's times are turned into differences.
        Advance(c.at - now);
        now = c.at;
        EXPECT_EQ(Label(), c.label) << "at " << c.at << " s";
    }
    EXPECT_FLOAT_EQ(Fill(), 0.0f) << "the slider is empty 0.25 s before the end";
    EXPECT_TRUE(results.empty());
    // 4.984375 s plus 0.03125 s is 5.015625 s, the first moment checked after zero.
    Advance(0.03125f);
    EXPECT_EQ(Label(), "0");
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(panel->AdsButton->Interactable());
    EXPECT_FALSE(panel->Background->RaycastTarget());
    Advance(0.625f);
    EXPECT_FALSE(panel->gameObject().ActiveSelf()) << "closed and kept for the next opening";
    Advance(3.0f);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(RevivePanelTest, AStartedAdvertisementResetsTheCountAndSuspendsTheCountdown)
{
    Open();
    Advance(3.0f);
    // Taken before the click, because the count goes back to 5 while the slider must stay where it
    // is.
    const float fill = Fill();
    panel->AdsButton->EventOnClick.Raise();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].type, Ostrel::EAdType::REWARDED);
    EXPECT_EQ(requests[0].placement, "revive");
    EXPECT_EQ(panel->ReviveSecondsLeft, 5);
    EXPECT_EQ(Label(), "5");
    EXPECT_FALSE(panel->AdsButton->Interactable());
    EXPECT_FALSE(panel->NoButton->Interactable());

    Advance(12.0f); // an advertisement longer than the whole countdown
    EXPECT_TRUE(results.empty()) << "the offer does not decline while its advertisement runs";
    EXPECT_FLOAT_EQ(Fill(), fill) << "the slider stops where it was";
    Deliver(0, true);
    Deliver(0, false); // a second answer for the same opening is dropped
    EXPECT_EQ(results, std::vector<bool>{true});
    Advance(0.625f);
    EXPECT_FALSE(panel->gameObject().ActiveSelf());
}

TEST_F(RevivePanelTest, NoAdvertisementLeavesTheCountdownUndisturbed)
{
    SetAdAvailable(false);
    Open();
    Advance(2.0f);
    panel->AdsButton->EventOnClick.Raise();
    // The count goes on from 3; a reset to 5 belongs to an advertisement that really starts.
    EXPECT_EQ(Label(), "3");
    EXPECT_TRUE(panel->AdsButton->Interactable());
    Advance(3.03125f);
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(RevivePanelTest, DecliningDuringTheEntranceAnswersOnceAndStillCloses)
{
    Open();
    Advance(0.125f);
    panel->NoButton->EventOnClick.Raise();
    panel->NoButton->EventOnClick.Raise();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(panel->IsCloseDeferred());
    // The close waits for the entrance to finish, 0.125 s plus 0.375 s, and then needs time for
    // the fade-out.
    Advance(0.375f + 0.625f);
    EXPECT_FALSE(panel->gameObject().ActiveSelf());
}

TEST_F(RevivePanelTest, ResultsForAnEarlierOpeningOrAGonePanelAreDropped)
{
    Open();
    panel->AdsButton->EventOnClick.Raise();
    Deliver(0, false); // a failed advertisement declines
    EXPECT_EQ(results, std::vector<bool>{false});
    // Long enough for the first opening to close completely before the next one.
    Advance(1.25f);

    Open(); // the next death
    panel->AdsButton->EventOnClick.Raise();
    // Index 0 is the first opening's request; the second opening's own request, index 1, must stay
    // pending.
    Deliver(0, true); // late answer of the first opening
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(panel->IsAdPending());

    Engine::DestroyImmediate(&panel->gameObject());
    // The callback outlives the panel here, so it must notice that the panel is gone before it
    // uses it.
    Deliver(1, true);
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(RevivePanelTest, AnOfferOpenedWhileTheLastOneFadesOutStillAnswers)
{
    Open();
    Advance(0.5f);
    panel->NoButton->EventOnClick.Raise();
    Advance(0.25f); // the fade-out is half way
    ASSERT_TRUE(panel->IsClosing());
    Open();
    EXPECT_TRUE(panel->IsShowing());
    Advance(5.03125f);
    // The first false is the declined offer, the second the reopened one, which counted down its
    // full 5 s despite the interrupted fade.
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
}

} // namespace
