/*
 * Checks how a controller keeps its running score, steers its worm and finds the start length. The
 * score depends on the controller being subscribed to its worm's score event, which Revive adds
 * and EndPlay takes away, so the order and number of those calls decide how often a change is
 * counted.
 */
#include <gtest/gtest.h>

#include "tests/game/Playground/PawnFixture.h"

using namespace Nemora;
using Engine::Vector3;

namespace
{

// Gives the test the score handler, to subscribe it to a worm the controller does not possess.
class OpenController : public PawnController
{
public:
    using PawnController::MyWorm_EventOnScoreChange;
};

class PawnControllerTest : public NemoraTest::PawnTest
{
};

TEST_F(PawnControllerTest, TheCumulativeScoreFollowsOwnChangesAcrossDeathsAndIgnoresOtherWorms)
{
    Arena(0);
    auto* mine = MakeController<OpenController>("Mine");
    auto* other = MakeController("Other");
    Pawn* p = Worm(*mine, 1);
    Pawn* q = Worm(*other, 2, Vector3(30.0f, 0.0f, 0.0f));
    // A member named through a using-declaration still has the base class's pointer type, so the
    // object is cast to PawnController to match it.
    q->EventOnScoreChange.Add(static_cast<PawnController*>(mine), &OpenController::MyWorm_EventOnScoreChange);

    p->UpdateScore(20);
    q->UpdateScore(7);
    EXPECT_EQ(mine->CummulativeWormScore, 20) << "a foreign worm's change counts nothing";
    EXPECT_EQ(other->CummulativeWormScore, 7);

    mine->EndPlay(mine->CummulativeWormScore);
    mine->Revive(Vector3(0.0f));
    mine->Revive(Vector3(0.0f)); // refused by the worm, but the controller subscribes again
    // Two subscriptions count the 5 twice: 20 + 5 + 5 = 30.
    p->UpdateScore(5);
    EXPECT_EQ(mine->CummulativeWormScore, 30) << "twice subscribed after a double revival";

    // Ends twice to clear both subscriptions before the single revival; one left over would make
    // the 3 below count as 6.
    mine->EndPlay(0);
    mine->EndPlay(0);
    mine->Revive(Vector3(0.0f));
    const int before = mine->CummulativeWormScore;
    p->UpdateScore(3);
    EXPECT_EQ(mine->CummulativeWormScore, before + 3) << "EndPlay then Revive leaves one subscription";
    // A loss larger than the total stops at zero.
    p->UpdateScore(-1000);
    EXPECT_EQ(mine->CummulativeWormScore, 0);
}

TEST_F(PawnControllerTest, AnActiveControllerSteersAndAHeldOneKeepsTheLastDirection)
{
    Arena(0);
    auto* ctrl = MakeController();
    Pawn* p = Worm(*ctrl);
    p->Move->CurrentDirection = Engine::Vector2(1.0f, 0.0f);
    Tick();
    EXPECT_EQ(p->Move->CurrentDirection, Engine::Vector2(1.0f, 0.0f)) << "not active yet";
    ctrl->bActive = true;
    Tick();
    EXPECT_EQ(p->Move->CurrentDirection, Engine::Vector2(0.0f)) << "the base direction is zero";
    ctrl->ToggleMove(false);
    EXPECT_FALSE(ctrl->bActive);
    EXPECT_FALSE(p->Move->Enabled());
    const Vector3 held = p->POS();
    Tick(8);
    EXPECT_EQ(p->POS(), held) << "held still";
    // The direction is still zero here, yet the worm moves again: a zero direction does not stop
    // the crawl, only the disabled Move does.
    ctrl->ToggleMove(true);
    Tick();
    EXPECT_NE(p->POS(), held);
}

TEST_F(PawnControllerTest, StartLengthIsTheArenaLengthOrOneWithoutConfiguration)
{
    auto* bare = MakeController("Bare");
    EXPECT_EQ(bare->GetInitialSize(), 1);
    Arena(10);
    // The same controller now answers 10, so the length is looked up on the call and not fixed
    // when the controller is created.
    EXPECT_EQ(bare->GetInitialSize(), 10);
}

} // namespace
