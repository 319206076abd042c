#include <gtest/gtest.h>

#include <set>

#include "engine/UI/Label.h"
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
