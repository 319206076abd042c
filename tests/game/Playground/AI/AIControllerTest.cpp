/*
 * Steps controllers in frames of 1/64 s and checks when they decide, spend boosts, steer and start
 * again. A decision writes a target point to the blackboard and switches the state; the move-to
 * state turns that point into a direction, which the controller passes to the worm's movement.
 * Within a frame the controller steps before the decision routine, so a new decision steers from
 * the next frame on. Both the decisions and the boost countdown wait while the controller is
 * inactive, and EndPlay() and Revive() stop and restart the routine.
 */
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/Core/Random.h"
#include "game/Playground/Pawn/PawnHead.h"
#include "tests/game/Playground/AI/AIFixture.h"

using namespace Nemora;

namespace
{

// The boosts list gathers what the controller under test has spent; tests clear it between phases.
class AIControllerTest : public NemoraTest::AITest
{
  protected:
    // Counts the boosts the controller spends.
    void CountBoosts(AIController& AI)
    {
        AI.EventOnUseBoost.Add([this](AIController*, std::string Boost)
                               { boosts.push_back(std::move(Boost)); });
    }
    // Frames (counted from 1) on which the decision's target point changed, over Frames frames.
    std::vector<int> DecisionFrames(AIController& AI, int Frames)
    {
        // A decision is noticed by its effect, a changed target point, so this suits a wandering
        // worm, which draws a new point each time. Frames are counted from this call, not from the
        // controller's start.
        std::vector<int> at;
        Engine::Vector3 last = AI.BB->TargetPos;
        for (int i = 1; i <= Frames; ++i)
        {
            Tick();
            if (AI.BB->TargetPos != last)
                at.push_back(i);
            last = AI.BB->TargetPos;
        }
        return at;
    }
    std::vector<std::string> boosts;
};

// Without a match the worm only wanders, so each decision draws a new point.
TEST_F(AIControllerTest, DecisionsComeOneFrameAfterTheStartThenEveryThreeQuartersOfASecondWhileActive)
{
    AIController* ai = MakeAI();
    ai->bActive = true;
    // 193 frames: the first decision at frame 1, then four waits of 48.
    const std::vector<int> at = DecisionFrames(*ai, 48 * 4 + 1);
    EXPECT_EQ(at, (std::vector<int>{1, 49, 97, 145, 193})); // frames of 1/64 s: 0.75 s is 48
    EXPECT_EQ(ai->EState, AIBehaviourTree::EAIState::MOVE_TO);

    ai->ToggleMove(false);
    // 200 frames are more than four full waits, so a timer that ignored the pause would show up.
    EXPECT_TRUE(DecisionFrames(*ai, 200).empty());
    ai->ToggleMove(true);
    const std::vector<int> resumed = DecisionFrames(*ai, 100);
    ASSERT_EQ(resumed.size(), 2u);
    // The first decision after the pause comes within one wait, its exact frame left open; from
    // there the spacing is 48 again.
    EXPECT_LE(resumed[0], 48);
    EXPECT_EQ(resumed[1] - resumed[0], 48);
}

TEST_F(AIControllerTest, BeforeTheFirstDecisionTheWormKeepsItsHeadingAndTheFirstBoostIsSpentAtOnce)
{
    AIController* ai = MakeAI();
    ai->AvailableBoostsToUse = {"SpeedUp"};
    // Equal ends make the random delay exactly two seconds.
    ai->UseBoostsDelayRange = Engine::Vector2(2.0f, 2.0f);
    CountBoosts(*ai);
    Move2D& move = *ai->MyPawn->Move;
    // Starts with a non-zero direction, so the zero seen after the tick must have been written by
    // the controller.
    move.CurrentDirection = Engine::Vector2(0.0f, 1.0f);
    ai->bActive = true;
    Tick(); // the controller steps before the decision routine resumes
    EXPECT_EQ(move.CurrentDirection, Engine::Vector2(0.0f)) << "no direction: the worm keeps its heading";
    EXPECT_EQ(boosts, (std::vector<std::string>{"SpeedUp"}));
    EXPECT_EQ(Running(*ai->MyPawn, "SpeedUp").size(), 1u);
    EXPECT_NE(ai->CurrentState, nullptr) << "the first decision came in the same frame";
}

TEST_F(AIControllerTest, TheBoostCountdownRunsOnlyWhileActiveAndNeverDrawsADelayBelowTheMinimum)
{
    AIController* ai = MakeAI();
    ai->AvailableBoostsToUse = {"SpeedUp", "Invulnerability"};
    ai->UseBoostsDelayRange = Engine::Vector2(2.0f, 2.0f);
    CountBoosts(*ai);
    ai->bActive = true;
    // The first boost at frame 1 and 128 frames of countdown make 129; the next boost falls on the
    // frame after.
    Tick(129); // the first at frame 1, then 2 s of countdown
    EXPECT_EQ(boosts.size(), 1u);
    Tick();
    EXPECT_EQ(boosts.size(), 2u);

    ai->ToggleMove(false);
    // One second on hold. Had it counted, the next boost would have come about halfway through the
    // 128 frames that follow.
    Tick(64);
    ai->ToggleMove(true);
    Tick(128);
    EXPECT_EQ(boosts.size(), 2u) << "the held second did not count";
    Tick();
    EXPECT_EQ(boosts.size(), 3u);

    // An authored range of zero would spend a boost every frame; the minimum spaces them out.
    ai->UseBoostsDelayRange = Engine::Vector2(0.0f, 0.0f);
    // Drops the two-second delay still running, so the next tick spends a boost and draws its new
    // delay from the zero range.
    ai->LastUseBoostDelay = -1.0f;
    boosts.clear();
    // With M frames in the minimum delay, boosts fall on frames 1, M + 2 and 2M + 3. Stopping at
    // 2M + 2 leaves exactly two.
    const int frames = static_cast<int>(AIController::MinUseBoostDelay * 64.0f) * 2 + 2;
    Tick(frames);
    EXPECT_EQ(boosts.size(), 2u);

    // An empty identifier is no boost.
    ai->AvailableBoostsToUse = {""};
    boosts.clear();
    Tick(frames);
    EXPECT_TRUE(boosts.empty());
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(AIControllerTest, TheMoveToStateSteersTowardsItsPointUntilWithinReachOfIt)
{
    AIController* ai = HeldAI(Engine::Vector3(10.0f, 0.0f, 0.0f));
    // Turns on the controller alone. The worm's movement stays off from HeldAI(), so the head
    // remains at x = 10 for the distances below.
    ai->bActive = true;
    // Index 1 must be the move-to state for this cast to hold; the loop confirms it by comparing
    // CurrentState after the switch.
    auto& moveTo = static_cast<AIStateMoveTo&>(*ai->AIStates[1]);

    // A target at the exact origin on first use: nothing to go to, so arrived.
    BB(*ai).TargetPos = Engine::Vector3(0.0f);
    ai->SwitchState(AIBehaviourTree::EAIState::MOVE_TO);
    moveTo.Tick(Dt);
    EXPECT_TRUE(moveTo.bDone);

    struct Case
    {
        Engine::Vector3 target;
        Engine::Vector3 kept; // the point steered to
        bool arrived;
    };
    const Engine::Vector3 far(10.0f, 4.0f, 0.0f);
    // The order matters: the second row has the origin as its target and must reuse the point left
    // by the first. The last two bracket the reach: 0.45 units from the head is still on the way,
    // 0.44 has arrived.
    const Case cases[] = {{far, far, false},
                          {Engine::Vector3(0.0f), far, false}, // the origin keeps the last point
                          {Engine::Vector3(10.45f, 0.0f, 0.0f), Engine::Vector3(10.45f, 0.0f, 0.0f), false},
                          {Engine::Vector3(10.44f, 0.0f, 0.0f), Engine::Vector3(10.44f, 0.0f, 0.0f), true}};
    for (const Case& c : cases)
    {
        BB(*ai).TargetPos = c.target;
        // Switching again, even to the same state, is what makes it take the new target from the
        // blackboard.
        ai->SwitchState(AIBehaviourTree::EAIState::MOVE_TO);
        EXPECT_EQ(ai->CurrentState, &moveTo);
        moveTo.Tick(Dt);
        EXPECT_EQ(moveTo.CurrentMoveTo, c.kept);
        EXPECT_EQ(moveTo.bDone, c.arrived);
        const Engine::Vector3 to = glm::normalize(c.kept - Head(*ai));
        EXPECT_NEAR(ai->CurrentMoveDir.x, to.x, 1e-5f);
        EXPECT_NEAR(ai->CurrentMoveDir.y, to.y, 1e-5f);
    }
    // Arrived: the worm is given no direction and goes straight on.
    ai->MyPawn->Move->CurrentDirection = Engine::Vector2(1.0f, 0.0f);
    Tick();
    EXPECT_EQ(ai->MyPawn->Move->CurrentDirection, Engine::Vector2(0.0f));
}

TEST_F(AIControllerTest, NineRevivalsInTenTakeANewLookAndStartTheScoreAgainTheTenthKeepsBoth)
{
    struct Case
    {
        int draw;
        bool newIdentity;
    };
    // The two draws on either side of the limit: below 90 the worm takes a new identity, from 90
    // on it keeps the old one.
    const Case cases[] = {{89, true}, {90, false}};
    std::vector<AIController*> ais;
    for (int i = 0; i < 2; ++i)
        ais.push_back(MakeAI(Engine::Vector3(20.0f * float(i), 0.0f, 0.0f), i + 1));
    Playground* game = Match({ais[0], ais[1]});
    // With a single cached skin, the look of a new identity is certain.
    game->CachedSkins = {Skin("Cached")};
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(cases[i].draw);
        AIController* ai = ais[static_cast<std::size_t>(i)];
        Pawn& worm = *ai->MyPawn;
        worm.SetSkin(Skin("Old"), "1", "1", "1");
        worm.UpdateScore(300);
        ASSERT_EQ(ai->CummulativeWormScore, 300);

        ai->EndPlay(120); // the score the match gives it back
        const Engine::Vector3 before = ai->BB->TargetPos;
        // Scripted before Revive(), which makes the draw.
        Engine::Random::Source().ScriptInts({cases[i].draw});
        ai->Revive(Engine::Vector3(30.0f, 40.0f * float(i), 0.0f));
        EXPECT_TRUE(worm.bAlive);
        // A kept identity adds the returned score to the old, 300 + 120 = 420. A new one drops the
        // 300 first and starts from 120.
        EXPECT_EQ(ai->CummulativeWormScore, cases[i].newIdentity ? 120 : 420);
        EXPECT_EQ(worm.CurrentSkin->UID, cases[i].newIdentity ? "Cached" : "Old");
        EXPECT_EQ(ai->Perception->MyWorm.Get(), &worm);
        EXPECT_TRUE(ai->IsDeciding());
        // The first decision after the revival comes one frame later.
        EXPECT_EQ(ai->BB->TargetPos, before);
        Tick();
        EXPECT_NE(ai->BB->TargetPos, before);
    }
}

TEST_F(AIControllerTest, EndPlayStopsDecidingAndAMissingWormEndsTheRoutine)
{
    AIController* ai = MakeAI();
    ai->bActive = true;
    Tick(2);
    ASSERT_TRUE(ai->IsDeciding());
    ai->EndPlay(0);
    EXPECT_FALSE(ai->IsDeciding());
    ai->Revive(Engine::Vector3(0.0f));
    ASSERT_TRUE(ai->IsDeciding());
    Engine::Destroy(&ai->MyPawn->gameObject());
    // Longer than one 48-frame wait, so the routine comes due at least once, finds no worm and
    // ends.
    Tick(60);
    EXPECT_FALSE(ai->IsDeciding());
    ASSERT_NE(ai->CurrentState, nullptr);
    // The state object outlives the worm, and marking it done leaves the controller with nothing
    // to steer.
    EXPECT_TRUE(ai->CurrentState->bDone) << "no worm to steer";
}

} // namespace
