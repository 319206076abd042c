/*
 * Takes a worm through crawling, deadly contact, death and revival in an arena with straight-line
 * growth curves, so segment counts, scale and speed can be worked out by hand. The arena must be
 * built before a worm is spawned, because it supplies the curves and the segment pool. Deaths
 * arrive through the controller, which relays the pawn's event to a counter; a relayed death does
 * not end the worm, which is what EndPlay does.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/Core/Time.h"
#include "tests/game/Playground/PawnFixture.h"

using namespace Nemora;
using Engine::Vector3;

namespace
{

class PawnLifeTest : public NemoraTest::PawnTest
{
protected:
    // Counts the deaths a controller relays, as the match listens.
    int Relayed(PawnController& c)
    {
        // Adds one more handler per call, so calling it twice for the same controller would count
        // its deaths double.
        c.EventOnWormDead.Add([this](PawnController*) { ++deaths; });
        return 0;
    }
    int deaths = 0;
};

TEST_F(PawnLifeTest, SegmentsKeepTheirSpacingBehindAStraightCrawlingHead)
{
    Arena(2); // three segments
    auto* ctrl = MakeController();
    Pawn* p = Worm(*ctrl);
    ASSERT_EQ(Segments(*p), 3);
    Tick(640); // ten seconds: the follow lag has long settled
    const float v = p->Move->Speed;             // 2.5
    const float o = p->Body[0]->ParentOffset;   // 0.125
    const float k = Dt * p->BodyFollowSpeed;     // 5/64
    // A follower of a point moving v dt per frame settles o + v dt (1 - k) / k behind it when it
    // follows the point's new position; the head may move before or after, so segment 0 lies
    // between that and o + v dt / k.
    const float inPass = o + v * Dt * (1.0f - k) / k;
    // With v 2.5, o 0.125 and Dt 1/64, inPass is 0.125 + 0.0390625 * 11.8 = 0.586 and headFirst is
    // 0.125 + 0.0390625 * 12.8 = 0.625.
    const float headFirst = o + v * Dt / k;
    const float head = p->POS().y;
    const float s0 = p->Body[0]->transform().Position().y;
    const float s1 = p->Body[1]->transform().Position().y;
    const float s2 = p->Body[2]->transform().Position().y;
    EXPECT_NEAR(s0 - s1, inPass, 1e-3f);
    EXPECT_NEAR(s1 - s2, inPass, 1e-3f);
    EXPECT_GE(head - s0, inPass - 1e-3f);
    EXPECT_LE(head - s0, headFirst + 1e-3f);
    EXPECT_NEAR(p->Body[2]->transform().Position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(head, 10.0f * v, 0.1f) << "the head crawled at its speed";
}

TEST_F(PawnLifeTest, TheHeadDiesOnABorderAndOnAnotherWormsBodyButNotOnItsOwn)
{
    Arena(2);
    auto* a = MakeController("A");
    auto* b = MakeController("B");
    Relayed(*a);
    Pawn* pa = Worm(*a, 1, Vector3(0.0f));
    Pawn* pb = Worm(*b, 2, Vector3(20.0f, 0.0f, 0.0f));
    // Holding both worms still keeps the heads where the test puts them and lets the segments
    // gather under their own head, the case the next check needs. Deaths of b are not counted, as
    // only a has the counter attached.
    a->ToggleMove(false);
    b->ToggleMove(false);
    Tick(64);
    EXPECT_EQ(deaths, 0) << "its own segments sit under the head and are ignored";
    EXPECT_TRUE(pa->bAlive);

    pa->SetPOS(pb->Body[0]->transform().Position());
    Tick();
    EXPECT_EQ(deaths, 1) << "another worm's collidable segment kills";

    struct Case
    {
        const char* layer;
        bool invulnerable;
        int deaths;
        int stations;
    };
    // Invulnerability spares the head from another body but not from a border. A station raises
    // its own event instead of a death, and a pickup causes neither.
    const Case cases[] = {{"Borders", false, 1, 0},
                          {"Borders", true, 1, 0},
                          {"WormBody", true, 0, 0},
                          {"Station", false, 0, 1},
                          {"Station", true, 0, 1},
                          {"Pickups", false, 0, 0}};
    int stations = 0;
    pa->EventOnStation.Add([&](Pawn*) { ++stations; });
    float x = -40.0f;
    for (const Case& c : cases)
    {
        // The same worm serves all the cases: nobody calls EndPlay, so it is still alive and its
        // next death is relayed too.
        deaths = 0;
        stations = 0;
        // Earlier blocks stay in the world, so each case moves ten units on, from -50 to -100, to
        // touch its own box alone.
        x -= 10.0f;
        pa->Head->bInvulnerability = c.invulnerable;
        Block(c.layer, Vector3(x, 0.0f, 0.0f));
        pa->SetPOS(Vector3(x, 0.0f, 0.0f));
        Tick();
        EXPECT_EQ(deaths, c.deaths) << c.layer << " invulnerable " << c.invulnerable;
        EXPECT_EQ(stations, c.stations) << c.layer << " invulnerable " << c.invulnerable;
    }
}

TEST_F(PawnLifeTest, DeathHidesTheWormKeepsItsScoreAndResizesItsBodyToTheScoreItLeavesWith)
{
    Arena(3); // InitialSize 3: a fresh worm has 4 segments
    struct Case
    {
        int leave;       // length value = leave / 10
        int kept;        // segments kept while dead
        int afterRevive; // segments after the revival
    };
    // Segments are length + 1. Leaving with 50 gives length 5 and six segments; leaving with 20
    // gives length 2, below the initial 3, so the dead worm keeps none and the revival builds the
    // initial four.
    const Case cases[] = {{50, 6, 6}, {30, 4, 4}, {20, 0, 4}, {100, 11, 11}};
    for (const Case& c : cases)
    {
        auto* ctrl = MakeController();
        Pawn* p = Worm(*ctrl);
        p->UpdateScore(85); // length 8.5 -> 8: nine segments
        ASSERT_EQ(Segments(*p), 9);
        int scoreEvents = 0;
        // Subscribed after the growth to 85, so that change is not counted.
        p->EventOnScoreChange.Add([&](Pawn*, int, int, int) { ++scoreEvents; });

        ctrl->EndPlay(c.leave);
        EXPECT_FALSE(p->bAlive);
        EXPECT_FALSE(ctrl->bActive);
        EXPECT_EQ(p->Score(), c.leave);
        EXPECT_EQ(scoreEvents, 0) << "the leave score is set without an event";
        EXPECT_FALSE(p->gameObject().ActiveSelf());
        EXPECT_FALSE(p->Move->Enabled());
        EXPECT_FALSE(p->Head->MyCollider->Enabled());
        EXPECT_EQ(Segments(*p), c.kept) << c.leave;
        // With no segments left the index is -1.
        EXPECT_EQ(p->LastPartIndex, c.kept - 1);
        for (const auto& seg : p->Body)
            EXPECT_FALSE(seg->gameObject().ActiveSelf());

        const Vector3 where(7.0f, -3.0f, 0.0f);
        ctrl->Revive(where);
        EXPECT_TRUE(p->bAlive);
        EXPECT_TRUE(ctrl->bActive);
        EXPECT_TRUE(p->gameObject().ActiveSelf());
        EXPECT_TRUE(p->Move->Enabled());
        EXPECT_EQ(Segments(*p), c.afterRevive) << c.leave;
        EXPECT_EQ(p->POS(), where);
        for (const auto& seg : p->Body)
        {
            EXPECT_TRUE(seg->gameObject().ActiveSelf());
            EXPECT_EQ(seg->transform().Position(), where) << "segments start under the head";
        }
        EXPECT_NEAR(p->CurrentScale, 0.5f + static_cast<float>(c.leave) / 100.0f, 1e-5f);
        EXPECT_NEAR(p->Move->Speed, p->CurrentScale * p->BaseSpeed, 1e-5f);
    }
}

TEST_F(PawnLifeTest, ARevivalWhoseScaleIsUnchangedKeepsTheSpeedOfThatScale)
{
    Arena(0);
    auto* ctrl = MakeController();
    Pawn* p = Worm(*ctrl);
    p->UpdateScore(50);
    ASSERT_NEAR(p->CurrentScale, 1.0f, 1e-5f);
    // Leaving with its own score of 50 keeps the scale at 0.5 + 50 / 100 = 1.0 through death and
    // revival, so the speed has to be right without any change of scale to trigger it.
    ctrl->EndPlay(p->Score());
    ctrl->Revive(Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_NEAR(p->CurrentScale, 1.0f, 1e-5f);
    EXPECT_NEAR(p->Move->Speed, p->BaseSpeed, 1e-5f);
    EXPECT_EQ(p->POS(), Vector3(1.0f, 2.0f, 0.0f));
}

TEST_F(PawnLifeTest, RevivingALivingWormIsRefused)
{
    Arena(0);
    auto* ctrl = MakeController();
    Pawn* p = Worm(*ctrl);
    p->Revive();
    EXPECT_TRUE(log.ContainsSubstring("Unable to revive! Worm is still alive!"));
    EXPECT_TRUE(p->bAlive);
}

TEST_F(PawnLifeTest, ADeathReportedForADeadWormIsNotRelayed)
{
    Arena(0);
    auto* ctrl = MakeController();
    Relayed(*ctrl);
    Pawn* p = Worm(*ctrl);
    p->bAlive = false; // as if a second contact arrived after the worm had died
    p->EventOnWormDead.Raise(p);
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(log.ContainsSubstring("Worm is already dead"));
    // Raising the same event with the flag back on shows that bAlive stopped the first report, not
    // a lost subscription.
    p->bAlive = true;
    p->EventOnWormDead.Raise(p);
    EXPECT_EQ(deaths, 1);
}

} // namespace
