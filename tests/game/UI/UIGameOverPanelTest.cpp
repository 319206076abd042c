/*
 * Opens the match result panel, presses its buttons and checks what it tells the match. ShowPanel
 * fills the labels, picks the buttons and takes a callback; a press answers that callback with a
 * replay flag, and the panel then fades until its object is inactive. The callbacks append to one
 * shared vector, so a test sees both how often the panel answered and with which value. Fades move
 * on as a test calls Advance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/UI/Button.h"
#include "engine/UI/Label.h"
#include "framework/General/Locale/Locale.h"
#include "game/UI/Playground/UIGameOverPanel.h"
#include "tests/game/UI/MatchPanelsFixture.h"

using Nemora::MatchPanelTemplates;
using Nemora::UIGameOverPanel;

namespace
{

class UIGameOverPanelTest : public MatchPanelsTest::MatchPanelsFixture
{
  protected:
    UIGameOverPanelTest() : panel(Spawn<UIGameOverPanel>(MatchPanelTemplates::GameOverPanelAddress)) {}

    UIGameOverPanel* panel;
    std::vector<bool> exits;
};

TEST_F(UIGameOverPanelTest, ShowsTheResultAndTheRightWaysOut)
{
    // Checked here because the panel is spawned in the fixture's constructor, where ASSERT macros,
    // which return from a void function, cannot be used.
    ASSERT_NE(panel, nullptr);
    struct Case
    {
        bool bWin;
        int score;
        int place;
        const char* press; // "restart", "next" or "lobby"
        bool expected;
    };
    const Case cases[] = {{false, 1234, 3, "restart", true},
                          {true, 80, 1, "next", true},
                          {false, 0, 7, "lobby", false},
                          {true, 5, 2, "lobby", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.press);
        exits.clear();
        panel->ShowPanel(c.bWin, c.score, c.place, [this](bool bReplay) { exits.push_back(bReplay); });
        EXPECT_EQ(panel->TitleLabel->Text(), "SID_RESULT");
        EXPECT_EQ(panel->WeightLabel->Text(), std::to_string(c.score));
        EXPECT_EQ(panel->RankLabel->Text(), std::to_string(c.place));
        EXPECT_EQ(panel->RestartButton->gameObject().ActiveSelf(), !c.bWin);
        EXPECT_EQ(panel->NextLevelButton->gameObject().ActiveSelf(), c.bWin);
        EXPECT_TRUE(panel->LobbyButton->gameObject().ActiveSelf());
        Advance(0.5625f);

        const std::string press = c.press;
        Engine::UI::Button* button = press == "restart" ? panel->RestartButton.Get()
                                     : press == "next"  ? panel->NextLevelButton.Get()
                                                        : panel->LobbyButton.Get();
        button->EventOnClick.Raise();
        panel->LobbyButton->EventOnClick.Raise(); // a second press in the same opening
        // Called directly, so that even a click not coming from a button is covered. In the lobby
        // cases an unguarded panel would add true after false and the comparison below would fail.
        panel->OnRestartClick();
        EXPECT_EQ(exits, std::vector<bool>{c.expected}) << "the exit is told once";
        Advance(0.625f);
        // The next case reuses this panel, so it must be fully closed first; opening during the
        // fade is a case of its own, tested below.
        EXPECT_FALSE(panel->gameObject().ActiveSelf());
    }
}

TEST_F(UIGameOverPanelTest, AResultOpenedWhileTheLastOneFadesOutShowsAndAnswers)
{
    panel->ShowPanel(false, 10, 2, [this](bool bReplay) { exits.push_back(bReplay); });
    Advance(0.5625f);
    panel->OnRestartClick();
    Advance(0.25f); // the fade-out is half way
    ASSERT_TRUE(panel->IsClosing());
    panel->ShowPanel(true, 20, 1, [this](bool bReplay) { exits.push_back(bReplay); });
    EXPECT_TRUE(panel->IsShowing());
    // Longer than what was left of the old fade, so a leftover end of it would have hidden the
    // panel by now.
    Advance(1.25f);
    EXPECT_TRUE(panel->gameObject().ActiveSelf()) << "the end of the old fade does not hide the new result";
    EXPECT_EQ(panel->WeightLabel->Text(), "20");
    panel->NextLevelButton->EventOnClick.Raise();
    // The first true comes from the restart click, the second from the next level button. The
    // extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(exits, (std::vector<bool>{true, true})) << "the new opening answers";
    Advance(0.625f);
    EXPECT_FALSE(panel->gameObject().ActiveSelf());
}

TEST_F(UIGameOverPanelTest, LocalisedTitleWithStrayBracesShowsVerbatim)
{
    // The string holds a well-formed placeholder and unbalanced braces, so running it through a
    // formatter would change it or fail.
    world->GetService<Engine::Assets>().RegisterText(
        Corvant::Locale::ResourceName("en"),
        R"({"LanguageCode":"en","Data":[{"SID":"SID_RESULT","LString":"Results {0} }{ {"}]})");
    auto* locale = world->CreateGameObject("Locale")->AddComponent<Corvant::Locale>();
    locale->DeviceLanguageSource = [] { return std::string("en"); };
    locale->Init();
    Tick(3);
    ASSERT_NE(Corvant::Locale::I(), nullptr);
    panel->ShowPanel(true, 10, 1, nullptr);
    EXPECT_EQ(panel->TitleLabel->Text(), "Results {0} }{ {");
    panel->OnCloseClick(); // no callback set: nothing to tell, the panel still closes
    Advance(1.25f);
    EXPECT_FALSE(panel->gameObject().ActiveSelf());
}

} // namespace
