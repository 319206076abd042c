#include <gtest/gtest.h>

#include <set>

#include "engine/Input/Input.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "game/Playground/PawnController.h"
#include "game/UI/Playground/UIScoresPanel.h"
#include "game/UI/Playground/UIWormStat.h"
#include "tests/game/UI/Playground/HudFixture.h"

using namespace NemoraTest;

namespace
{
Nemora::UIScoresPanel& Board(Nemora::UIPlayground& Screen)
{
    return *Screen.ScoresPanel.Get();
}
} // namespace

TEST_F(HudTest, TheLeaderboardHasARowPerWormAndResortsEveryOneAndAHalfSeconds)
{
    Start();
    Nemora::UIScoresPanel& board = Board(Screen());
    ASSERT_EQ(board.AllPlayers.size(), State().AllControllers.size());
    Nemora::UIWormStat& mine = *board.UIWormStat.Get();
    EXPECT_EQ(mine.NameText->Text(), "Player") << "no root game manager";
    std::set<int> ids;
    for (const auto& row : board.AllPlayers)
    {
        ids.insert(row->ID);
        if (row->ID != 0)
        {
            EXPECT_FALSE(row->NameText->Text().empty());
        }
    }
    EXPECT_EQ(ids.size(), board.AllPlayers.size()) << "one row per worm";

    // The player jumps to the top; the board shows it only at the next resort. The board was
    // sorted at the match start, half a second ago (the curtain's time).
    int top = 0;
    for (const auto& row : board.AllPlayers)
        top = std::max(top, row->Score);
    Player().CummulativeWormScore = top + 100000;
    const int placeBefore = mine.OrderNum;
    ASSERT_GT(placeBefore, 0) << "the player starts with the lowest score";
    TickSeconds(0.75f);
    EXPECT_EQ(mine.OrderNum, placeBefore) << "no resort before 1.5 s";
    TickSeconds(0.5f);
    EXPECT_EQ(mine.OrderNum, 0);
    EXPECT_EQ(mine.Score, top + 100000);
    EXPECT_EQ(Screen().PlayerPlace(), 1);

    // Down the sorted list: scores never rise, order labels count up, sibling order follows.
    for (std::size_t i = 0; i < board.AllPlayers.size(); ++i)
    {
        const Nemora::UIWormStat& row = *board.AllPlayers[i];
        EXPECT_EQ(row.OrderText->Text(), std::to_string(i + 1) + ". ");
        EXPECT_EQ(row.transform().SiblingIndex(), i);
        if (i > 0)
        {
            EXPECT_LE(row.Score, board.AllPlayers[i - 1]->Score);
        }
    }
}

TEST_F(HudTest, WithARootManagerThePlayersRowCarriesTheProfileName)
{
    GiveProfile({});
    Start();
    EXPECT_EQ(Board(Screen()).UIWormStat->NameText->Text(), "Wiggler");
}

// A row never runs its texts together: a name too long for its place ends in "…" short of the
// score, a score too long for its place shrinks into it, whatever the window's size.
TEST_F(HudTest, ALongNameEndsInAnEllipsisClearOfItsScore)
{
    Start();
    Nemora::UIWormStat& row = *Board(Screen()).UIWormStat.Get();
    Engine::UI::Label& name = *row.NameText.Get();
    Engine::UI::Label& score = *row.ScoreText.Get();
    const std::string ellipsis = "\xE2\x80\xA6";
    struct Case
    {
        const char* name;
        int score;
        bool bCut;
    };
    for (const Engine::Vector2 size : {Engine::Vector2(1280, 720), Engine::Vector2(540, 960)})
        for (const Case c : {Case{"Wiggler", 140, false}, Case{"Sir_Wigglesworth_the_Magnificent", 140, true},
                             Case{"Penguin_Pancake", 99999999, false}})
        {
            SCOPED_TRACE(c.name);
            world->GetService<Engine::InputState>().SetScreenSize(size);
            name.SetText(c.name);
            row.SetScore(c.score);
            Tick();
            const Engine::Rect nameRect = name.GetRectTransform().ScreenRect();
            const Engine::Rect scoreRect = score.GetRectTransform().ScreenRect();
            const float perUnit = nameRect.width / name.GetRectTransform().Size().x;
            EXPECT_LE(name.Layout().size.x * perUnit, nameRect.width + 0.5f);
            EXPECT_LE(score.Layout().size.x * perUnit, scoreRect.width + 0.5f);
            // The score's text, right-aligned, starts after the name's place ends.
            EXPECT_LT(nameRect.x + nameRect.width, scoreRect.x + scoreRect.width - score.Layout().size.x * perUnit);
            const std::string shown = name.ShownText();
            if (c.bCut)
            {
                ASSERT_GT(shown.size(), ellipsis.size());
                EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
                EXPECT_EQ(std::string(c.name).rfind(shown.substr(0, shown.size() - ellipsis.size()), 0), 0u);
            }
            else
            {
                EXPECT_EQ(shown, c.name);
            }
            EXPECT_EQ(name.Text(), c.name) << "the row keeps the whole name";
        }
}

TEST_F(HudTest, ARowWithoutAControllerKeepsItsLastScore)
{
    Start();
    Nemora::UIWormStat& row = *Board(Screen()).AllPlayers.back();
    row.SetScore(321);
    row.SetScore(static_cast<Nemora::PawnController*>(nullptr));
    EXPECT_EQ(row.Score, 321);
    EXPECT_EQ(row.ScoreText->Text(), "321");
}

TEST_F(HudTest, AResortPutsHigherScoresFirstAndKeepsTiedRowsInTheirOrder)
{
    Start();
    Nemora::UIScoresPanel& board = Board(Screen());
    // Most worms tied, every other one a little ahead, set just before the resort due at 1 s.
    TickSeconds(0.75f);
    int n = 0;
    for (const auto& ref : State().AllControllers)
        if (Nemora::PawnController* c = ref.Get())
            c->CummulativeWormScore = 5000 + (n++ % 2 == 0 ? 0 : 700);
    std::vector<int> before;
    for (const auto& row : board.AllPlayers)
        before.push_back(row->ID);
    TickSeconds(0.5f);

    // What a resort must give for the scores it showed: descending, ties in the previous order.
    std::vector<std::pair<int, int>> expected; // score, id
    for (int id : before)
        for (const auto& row : board.AllPlayers)
            if (row->ID == id)
                expected.emplace_back(row->Score, id);
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    ASSERT_EQ(expected.size(), board.AllPlayers.size());
    int ties = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(board.AllPlayers[i]->ID, expected[i].second) << "row " << i;
        if (i > 0 && expected[i].first == expected[i - 1].first)
            ++ties;
    }
    EXPECT_GT(ties, 0) << "the case needs tied rows";
}
