/*
 * Puts a worm among chosen objects, asks for one decision at a time and reads the outcome from its
 * blackboard: the target object, the target point and the stop distance. Together the cases show
 * the order of choice: a border, a body, a player more than ten units away, a pickup, and last a
 * random point near the worm's root. Blocks are seen through physics, so a tick must pass between
 * placing or moving one and deciding. Angle draws are scripted where the exact flight point
 * matters.
 */
#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/Core/Random.h"
#include "framework/Utils/ExtensionMethods.h"
#include "game/Playground/AI/AIBehaviourTree.h"
#include "game/Playground/Pawn/PawnHead.h"
#include "tests/game/Playground/AI/AIFixture.h"

using namespace Nemora;
using EAIState = AIBehaviourTree::EAIState;

namespace
{

class AIBehaviourTreeTest : public NemoraTest::AITest
{
  protected:
    // The worm's head at Head, held; what is around it is seen after two physics passes.
    AIController* AIAt(Engine::Vector3 Head)
    {
        AIController* ai = HeldAI(Head);
        Tick(2);
        return ai;
    }
    // One decision, the angle draw scripted.
    void Decide(AIController& AI, int Degrees)
    {
        // Scripts the draw for this decision alone. Clearing it afterwards keeps an unused value
        // from leaking into a later random draw.
        Engine::Random::Source().ScriptInts({Degrees});
        AI.Decide();
        Engine::Random::Source().ClearScript();
    }
    static Engine::Vector3 Flee(Engine::Vector3 Head, Engine::Vector3 From, float Degrees)
    {
        // The flight point lies as far behind the head as the threat is in front, then turns about
        // the head. With the head at x = 50 and a border at 54, away is -4, so zero degrees gives
        // x = 46.
        const Engine::Vector3 away = Head - From;
        const Engine::Vector2 turned =
            Corvant::ExtensionMethods::Rotate(Engine::Vector2(away.x, away.y), Degrees);
        return Engine::Vector3(Head.x + turned.x, Head.y + turned.y, Head.z);
    }
    static void ExpectNear(Engine::Vector3 Got, Engine::Vector3 Want)
    {
        EXPECT_NEAR(Got.x, Want.x, 1e-4f);
        EXPECT_NEAR(Got.y, Want.y, 1e-4f);
        EXPECT_NEAR(Got.z, Want.z, 1e-4f);
    }
};

// Angle draws far outside the bound are clamped into it, which shows each bound: [-45, 45) for a
// border, [-75, 75) for a body.
TEST_F(AIBehaviourTreeTest, ABorderInSightIsFledFirstThenABodyEachWithinItsOwnAngle)
{
    const Engine::Vector3 head(50.0f, 0.0f, 0.0f);
    AIController* ai = AIAt(head);
    RunningMatch(*ai, Engine::Vector3(-80.0f, 0.0f, 0.0f)); // far: would be chased
    // The distances run against the order of choice: the pickup is 2 units away, the body 3 and
    // the border 4. Picking the border therefore proves that the kind of object counts before its
    // distance.
    Engine::GameObject* body = Block("WormBody", Engine::Vector3(50.0f, 3.0f, 0.0f));
    Engine::GameObject* border = Block("Borders", Engine::Vector3(54.0f, 0.0f, 0.0f));
    Block("Pickups", Engine::Vector3(48.0f, 0.0f, 0.0f));
    Tick(1);

    struct Case
    {
        int draw;
        float degrees;
    };
    // A draw of 0 passes unchanged. 1000 becomes 44 and not 45, because the draws are whole
    // numbers and the upper bound is excluded; -1000 becomes -45, which is included.
    for (const Case c : {Case{0, 0.0f}, Case{1000, 44.0f}, Case{-1000, -45.0f}})
    {
        Decide(*ai, c.draw);
        EXPECT_EQ(ai->EState, EAIState::MOVE_TO);
        EXPECT_EQ(BB(*ai).TargetObj.Get(), border);
        EXPECT_EQ(BB(*ai).StopDistance, 0.0f);
        ExpectNear(BB(*ai).TargetPos, Flee(head, border->transform().Position(), c.degrees));
    }

    // With the border gone the body is next, still ahead of both the distant player and the nearer
    // pickup.
    border->transform().SetPosition(Engine::Vector3(150.0f, 0.0f, 0.0f)); // out of sight
    Tick(1);
    for (const Case c : {Case{1000, 74.0f}, Case{-1000, -75.0f}})
    {
        Decide(*ai, c.draw);
        EXPECT_EQ(BB(*ai).TargetObj.Get(), body);
        ExpectNear(BB(*ai).TargetPos, Flee(head, body->transform().Position(), c.degrees));
    }
}

TEST_F(AIBehaviourTreeTest, APlayerFurtherThanTenUnitsIsChasedOverAnyPickupANearerOneIsNot)
{
    const Engine::Vector3 head(50.0f, 0.0f, 0.0f);
    AIController* ai = AIAt(head);
    // Nine units away, inside the ten-unit limit, so the player is passed over for the pickup.
    PlayerController* player = RunningMatch(*ai, head + Engine::Vector3(0.0f, 9.0f, 0.0f));
    Engine::GameObject* pickup = Block("Pickups", head + Engine::Vector3(-3.0f, 0.0f, 0.0f));
    Tick(1);

    ai->Decide();
    EXPECT_EQ(BB(*ai).TargetObj.Get(), pickup);
    EXPECT_EQ(BB(*ai).TargetPos, pickup->transform().Position());
    EXPECT_EQ(BB(*ai).StopDistance, 0.0f);

    // Eleven units away now. No tick is needed before deciding, unlike for blocks, and the pickup
    // still in sight at 3 units loses.
    player->MyPawn->SetPOS(head + Engine::Vector3(0.0f, 11.0f, 0.0f));
    ai->Decide();
    EXPECT_EQ(BB(*ai).PlayerTransform.Get(), &player->MyPawn->Head->gameObject());
    EXPECT_EQ(BB(*ai).TargetObj.Get(), &player->MyPawn->Head->gameObject());
    EXPECT_EQ(BB(*ai).TargetPos, player->MyPawn->POS());
    EXPECT_FLOAT_EQ(BB(*ai).StopDistance, 7.5f);
}

TEST_F(AIBehaviourTreeTest, WithNothingInSightTheWormWandersAroundWhereItsObjectWasPlaced)
{
    AIController* ai = AIAt(Engine::Vector3(0.0f));
    // Four units from the head at x = 20, so too near to chase. Measured from the root it would be
    // 24 units and would be chased, so an empty target also shows that the distance is taken from
    // the head.
    RunningMatch(*ai, Engine::Vector3(60.0f, 60.0f, 0.0f))
        ->MyPawn->SetPOS(Engine::Vector3(24.0f, 0.0f, 0.0f));
    ai->MyPawn->SetPOS(Engine::Vector3(20.0f, 0.0f, 0.0f)); // the head travelled; the root stayed
    Tick(2);
    const Engine::Vector3 root = ai->MyPawn->transform().Position();
    ASSERT_EQ(root, Engine::Vector3(0.0f));
    // The points are random, so twenty draws are checked against the radius.
    for (int i = 0; i < 20; ++i)
    {
        ai->Decide();
        EXPECT_EQ(BB(*ai).TargetObj.Get(), nullptr);
        // Within 15 units of the root. Points drawn around the head at x = 20 could lie up to 35
        // units away.
        EXPECT_LE(glm::length(BB(*ai).TargetPos - root), 15.0f + 1e-4f);
        EXPECT_EQ(BB(*ai).TargetPos.z, root.z);
    }
}

TEST_F(AIBehaviourTreeTest, AMatchThatStoppedRunningDecidesWithTheLastFactsItSaw)
{
    const Engine::Vector3 head(50.0f, 0.0f, 0.0f);
    AIController* ai = AIAt(head);
    RunningMatch(*ai, Engine::Vector3(-80.0f, 0.0f, 0.0f));
    Engine::GameObject* border = Block("Borders", Engine::Vector3(54.0f, 0.0f, 0.0f));
    Tick(1);
    Decide(*ai, 0);
    ASSERT_EQ(BB(*ai).TargetObj.Get(), border);

    border->transform().SetPosition(Engine::Vector3(150.0f, 0.0f, 0.0f));
    // Physics now loses the border, but the worm is held and makes no decision of its own, so the
    // blackboard still remembers it.
    Tick(1);
    Playground::I()->NState->bRunning = false;
    Decide(*ai, 0);
    EXPECT_EQ(BB(*ai).TargetObj.Get(), border);
    // The object is remembered but its position is read afresh: the border is now 100 units ahead
    // of the head, so the flight point moves from x = 46 to x = -50.
    ExpectNear(BB(*ai).TargetPos, Flee(head, border->transform().Position(), 0.0f));

    Playground::I()->NState->bRunning = true;
    ai->Decide();
    // The first decision in a running match refreshes the facts, which clears the remembered
    // border.
    EXPECT_EQ(BB(*ai).NearestBorder.Get(), nullptr);
    EXPECT_NE(BB(*ai).TargetObj.Get(), border);
}

} // namespace
