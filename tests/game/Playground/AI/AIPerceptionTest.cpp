/*
 * Checks what a worm can see: objects entering its circle are added to a list for their layer,
 * objects leaving are removed, and the nearest in a list is looked up on request. Most cases feed
 * the lists by hand, which makes the order of arrival exact. The last one lets real physics do it,
 * with a worm, a rival and a pickup.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/Physics/Layers.h"
#include "game/Configs/PlaygroundConfigSO.h"
#include "game/Playground/Pawn/PawnBody.h"
#include "game/Playground/Pawn/PawnHead.h"
#include "tests/game/Playground/AI/AIFixture.h"

using namespace Nemora;

namespace
{

// The hand-fed cases use a controller from the template that was given no worm, so their distances
// are measured from the origin.
class AIPerceptionTest : public NemoraTest::AITest
{
  protected:
    // A bare object on a layer at Pos (no collider: the lists are fed by hand).
    Engine::GameObject* On(const char* Layer, Engine::Vector3 Pos = Engine::Vector3(0.0f))
    {
        Engine::GameObject* go = world->CreateGameObject(Layer);
        go->SetLayer(Engine::Layers::NameToLayer(Layer));
        go->transform().SetPosition(Pos);
        return go;
    }
    AIPerception& Eyes() { return *Perception; }
    std::size_t Tracked(int Layer)
    {
        // Looked up with find() because operator[] would create the layer's list, and one case
        // checks that none appears.
        auto it = Eyes().ObjectsInSight.find(Layer);
        return it == Eyes().ObjectsInSight.end() ? 0 : it->second.size();
    }
    void SetUp() override
    {
        // The base set-up must come first: it builds the arena and the collision layers for the
        // template's controller.
        AITest::SetUp();
        Perception = world->Instantiate(AITemplates::AIControllerTemplate())
                         ->GetComponent<AIController>()
                         ->Perception.Get();
    }
    AIPerception* Perception = nullptr;
};

TEST_F(AIPerceptionTest, ALayersListStopsAtTheCapAndAnObjectTurnedAwayStaysUnseenUntilItEntersAgain)
{
    const int pickups = Eyes().PickupLayerIndex;
    std::vector<Engine::GameObject*> items;
    // Eleven pickups at x = 1 to 11, one more than the cap of ten.
    for (int i = 0; i < 11; ++i)
        items.push_back(On("Pickups", Engine::Vector3(float(i + 1), 0.0f, 0.0f)));
    for (Engine::GameObject* go : items)
        Eyes().AddItemInSight(go);
    EXPECT_EQ(Tracked(pickups), 10u);

    // The eleventh is nearest of all, yet unseen, also after a tracked one leaves.
    items[10]->transform().SetPosition(Engine::Vector3(0.5f, 0.0f, 0.0f));
    // This frees a place, but the one turned away is not remembered: the nearest is the pickup at
    // x = 2, not the one at 0.5, until that one is added again.
    Eyes().RemoveItemInSight(items[0]);
    EXPECT_EQ(Tracked(pickups), 9u);
    EXPECT_EQ(Eyes().GetNearestPickup(), items[1]);
    Eyes().RemoveItemInSight(items[10]); // not tracked: nothing happens
    EXPECT_EQ(Tracked(pickups), 9u);
    Eyes().AddItemInSight(items[10]);
    EXPECT_EQ(Eyes().GetNearestPickup(), items[10]);
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(AIPerceptionTest, WithoutACapOnlyTheFirstObjectOfALayerIsTaken)
{
    // A layer's first object starts its list whatever the cap says, so zero still lets one in. The
    // second is turned away although it is nearer, at 1 unit against 5.
    Eyes().PerceptionObjectsCap = 0;
    Engine::GameObject* first = On("WormBody", Engine::Vector3(5.0f, 0.0f, 0.0f));
    Eyes().AddItemInSight(first);
    Eyes().AddItemInSight(On("WormBody", Engine::Vector3(1.0f, 0.0f, 0.0f)));
    EXPECT_EQ(Tracked(Eyes().WormBodyLayer), 1u);
    EXPECT_EQ(Eyes().GetNearestBody(), first);
}

TEST_F(AIPerceptionTest, TheNearestIsStrictlyNearerSoTheEarlierArrivalWinsATieAndFarAwayIsNothing)
{
    Engine::GameObject* east = On("Pickups", Engine::Vector3(3.0f, 0.0f, 0.0f));
    Engine::GameObject* west = On("Pickups", Engine::Vector3(-3.0f, 0.0f, 0.0f));
    // Added in the opposite order to their creation, so the winner of the tie shows that arrival
    // counts.
    Eyes().AddItemInSight(west);
    Eyes().AddItemInSight(east);
    EXPECT_EQ(Eyes().GetNearestPickup(), west);

    // A squared distance of 1e8 or more is never the nearest.
    Engine::GameObject* border = On("Borders", Engine::Vector3(10000.0f, 0.0f, 0.0f));
    Eyes().AddItemInSight(border);
    EXPECT_EQ(Eyes().GetNearestBorder(), nullptr);
    // Moved without being added again, so the distance is worked out at each request and not
    // stored on arrival.
    border->transform().SetPosition(Engine::Vector3(9999.0f, 0.0f, 0.0f));
    EXPECT_EQ(Eyes().GetNearestBorder(), border);
    EXPECT_EQ(Eyes().GetNearestWorm(), nullptr); // a layer never seen
}

TEST_F(AIPerceptionTest, AnExitOnALayerNeverSeenIsLoggedAndChangesNothing)
{
    Eyes().AddItemInSight(On("Pickups"));
    Eyes().RemoveItemInSight(On("Borders"));
    EXPECT_TRUE(log.ContainsSubstring("Something went wrong here! Object in sight! "));
    EXPECT_EQ(log.ErrorCount(), 1u);
    EXPECT_EQ(Tracked(Eyes().PickupLayerIndex), 1u);
    // The failed lookup must not leave an empty list behind for the layer.
    EXPECT_EQ(Eyes().ObjectsInSight.count(Eyes().BorderLayer), 0u);
}

TEST_F(AIPerceptionTest, TheCircleFollowsItsHeadAndSeesOtherWormsButNeverItsOwn)
{
    // Set before the worm is made, because its number of segments comes from this length.
    Configs::I()->PlayConfig->InitialWormLength = 20; // worms with segments
    AIController* ai = HeldAI(Engine::Vector3(40.0f, 0.0f, 0.0f));
    AIPerception& eyes = *ai->Perception;
    // Without segments of its own, the worm would pass the check that it never sees its own body
    // for no reason.
    ASSERT_GT(ai->MyPawn->Body.size(), 1u);
    Tick(3);
    EXPECT_EQ(eyes.transform().Position(), Head(*ai));
    EXPECT_EQ(eyes.GetNearestBody(), nullptr);
    EXPECT_EQ(eyes.GetNearestWorm(), nullptr);

    auto* other = MakeController("Other");
    Pawn* rival = Worm(*other, 2, Engine::Vector3(40.0f, 6.0f, 0.0f));
    other->ToggleMove(false);
    Engine::GameObject* pickup = Block("Pickups", Engine::Vector3(38.0f, 2.0f, 0.0f));
    Tick(2);
    // A worm is seen by its head, so the result is the head's object and not the pawn's root.
    EXPECT_EQ(eyes.GetNearestWorm(), &rival->Head->gameObject());
    Engine::GameObject* body = eyes.GetNearestBody();
    ASSERT_NE(body, nullptr);
    // Which segment is nearest is left open; it only has to belong to the rival.
    EXPECT_TRUE(std::any_of(rival->Body.begin(), rival->Body.end(),
                            [body](const Engine::Ref<PawnBody>& b) { return &b->gameObject() == body; }));
    EXPECT_EQ(eyes.GetNearestPickup(), pickup);

    // A pickup leaving the circle is dropped.
    pickup->transform().SetPosition(Engine::Vector3(-80.0f, 0.0f, 0.0f));
    Tick(2);
    EXPECT_EQ(eyes.GetNearestPickup(), nullptr);
    EXPECT_EQ(log.ErrorCount(), 0u);
}

} // namespace
