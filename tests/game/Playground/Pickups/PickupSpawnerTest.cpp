// The spawner: its circle and bounds, the ring, the batches and boosts ahead, the relocation of a
// pickup that leaves the circle and the food along a dead worm's path.
#include <gtest/gtest.h>

#include "engine/Core/Log.h"
#include "framework/ObjectPool/PoolExtensionMethods.h"
#include "tests/game/Playground/Pickups/PickupFixture.h"

namespace NemoraTest
{
namespace
{

using PickupSpawnerTest = PickupTest;
using V2 = Engine::Vector2;

constexpr float Eps = 1e-4f;

TEST_F(PickupSpawnerTest, BeginPlaySetsCircleBoundsAndPlacesItAtTheHead)
{
    // Aim 20 halves to radius 10, and the head at (10, -6) plus the offset of 4 gives the centre
    // (10, -2). The bound of 47 is half the arena side, 50, less 3.
    Begin({0.0f, 1.0f}, {10.0f, -6.0f});
    EXPECT_FLOAT_EQ(spawner->Radius(), 10.0f);
    EXPECT_EQ(spawner->PlayerHeadOffset, Engine::Vector3(0.0f, 4.0f, 0.0f));
    EXPECT_EQ(spawner->GameAreaBounds, V2(47.0f));
    // Already there before any frame: the first drops land around the player.
    EXPECT_EQ(spawner->Centre(), V2(10.0f, -2.0f));
    auto* follower = spawner->GetComponent<Nemora::Follower>();
    EXPECT_EQ(follower->Target(), &head->transform());
    EXPECT_EQ(follower->FollowOffset, Engine::Vector3(0.0f, 4.0f, 0.0f));
}

TEST_F(PickupSpawnerTest, InsideTestsAreStrict)
{
    Begin();
    struct Case
    {
        V2 p;
        bool inSpawner;
        bool inArena;
    };
    // Centre (0, 4), r 10; arena bounds 47.
    const Case cases[] = {
        {{0.0f, 4.0f}, true, true},    {{9.99f, 4.0f}, true, true},   {{10.0f, 4.0f}, false, true},
        {{0.0f, -6.0f}, false, true},  {{46.99f, 0.0f}, false, true}, {{47.0f, 0.0f}, false, false},
        {{0.0f, -47.0f}, false, false}, {{-47.5f, 3.0f}, false, false},
    };
    // Points exactly on an edge count as outside: (10, 4) and (0, -6) both lie 10 from the centre,
    // and 47 is the arena bound itself.
    for (const Case& c : cases)
    {
        EXPECT_EQ(spawner->InsideSpawner(c.p), c.inSpawner) << c.p.x << "," << c.p.y;
        EXPECT_EQ(spawner->InsideGameArea(c.p), c.inArena) << c.p.x << "," << c.p.y;
    }
}

TEST_F(PickupSpawnerTest, CircleFollowsTheHeadAndKeepsItsWorldRadiusWhateverTheHeadScale)
{
    Begin();
    head->transform().SetPosition(Engine::Vector3(5.0f, 5.0f, 0.0f));
    // If the circle took over this scale its radius would be 30, and the food 12 units away would
    // touch it.
    head->transform().SetLocalScale(Engine::Vector3(3.0f));
    Tick(2);
    EXPECT_EQ(spawner->Centre(), V2(5.0f, 9.0f));
    EXPECT_FLOAT_EQ(spawner->SpawnCircle->WorldShape().radius, spawner->Radius());
    // A food 12 units from the centre (inside a circle scaled by the head, outside the real one)
    // is not in contact.
    Nemora::PickupFood* food = Food({17.0f, 9.0f});
    Tick(2);
    EXPECT_FALSE(spawner->SpawnCircle->IsTouching(*food->Collider()));
    EXPECT_FLOAT_EQ(spawner->SpawnCircle->WorldShape().radius, 10.0f);
}

TEST_F(PickupSpawnerTest, NewRadiusMovesTheCentreAndTheFollowOffset)
{
    Begin();
    // The offset grows with the radius: 4 for a radius of 10 becomes 8 for 20. The offset changes
    // at once, but the centre is checked after a frame, when the follower has moved.
    spawner->SetNewRadius(40.0f);
    EXPECT_FLOAT_EQ(spawner->Radius(), 20.0f);
    EXPECT_EQ(spawner->GetComponent<Nemora::Follower>()->FollowOffset, Engine::Vector3(0.0f, 8.0f, 0.0f));
    Tick();
    EXPECT_EQ(spawner->Centre(), V2(0.0f, 8.0f));
}

TEST_F(PickupSpawnerTest, BatchDropsAheadAtOnceAndEveryHalfSecond)
{
    // Must be set before Begin, which drops the first batch before any frame runs. The upper bound
    // is exclusive, so {3, 4} gives exactly three.
    spawner->SpawnAheadAmount = {3, 4};
    Begin({1.0f, 0.0f});
    // Centre (0, 4) + heading (1, 0) x r 10 x fraction 0.5.
    ASSERT_EQ(ShownFood(), 3);
    for (Nemora::PickupFood* f : Shown<Nemora::PickupFood>())
        EXPECT_NEAR(glm::distance(f->transform().Position2D(), V2(5.0f, 4.0f)), 0.0f, Eps);
    // A frame is 1/64 s, so the half second is reached on frame 32 and not on frame 31.
    Tick(31); // 0.484 s
    EXPECT_EQ(ShownFood(), 3);
    Tick(1); // 0.5 s
    EXPECT_EQ(ShownFood(), 6);
}

TEST_F(PickupSpawnerTest, StandingStillDropsAtTheCentre)
{
    spawner->SpawnAheadAmount = {2, 3};
    spawner->AvailableBoostPickups = {BoostTag};
    // With a zero heading the step ahead has no length, so food and boost both land on the centre
    // (0, 4).
    Begin({0.0f, 0.0f});
    ASSERT_EQ(ShownFood(), 2);
    ASSERT_EQ(ShownBoosts(), 1);
    for (Nemora::PickupItem* p : Shown())
        EXPECT_NEAR(glm::distance(p->transform().Position2D(), V2(0.0f, 4.0f)), 0.0f, Eps);
}

TEST_F(PickupSpawnerTest, DropSpotOnTheArenaBoundIsSkipped)
{
    struct Case
    {
        float headX;
        int expected;
    };
    // Heading +x: the spot is centre + (5, 0) = (headX + 5, 0); the bound is 47.
    for (const Case c : {Case{42.0f, 0}, Case{41.5f, 1}})
    {
        spawner->SpawnAheadAmount = {1, 2};
        spawner->AvailableBoostPickups = {BoostTag};
        Begin({1.0f, 0.0f}, {c.headX, -4.0f});
        EXPECT_EQ(ShownFood(), c.expected) << c.headX;
        EXPECT_EQ(ShownBoosts(), c.expected) << c.headX;
        // Returns the drops to their pools so that the next case counts from zero.
        for (Nemora::PickupItem* p : Shown())
            Corvant::PoolExtensionMethods::PoolDestroy(&p->gameObject());
    }
}

TEST_F(PickupSpawnerTest, BoostEveryFiveSeconds)
{
    spawner->AvailableBoostPickups = {BoostTag};
    Begin({0.0f, 0.0f});
    EXPECT_EQ(ShownBoosts(), 1);
    // 319 frames are 4.98 s, one short of the 320 that make five seconds.
    Tick(319);
    EXPECT_EQ(ShownBoosts(), 1);
    Tick(1); // 5 s
    EXPECT_EQ(ShownBoosts(), 2);
    auto boosts = Shown<Nemora::PickupBoost>();
    EXPECT_EQ(boosts.front()->EffectUID, "SpeedUp");
}

class SmallFoodPoolTest : public PickupTest
{
protected:
    // Set in the constructor because SetUp, which runs after it, already creates the food pool
    // with this size.
    SmallFoodPoolTest() { foodPoolSize = 2; }
};

TEST_F(SmallFoodPoolTest, EmptyPoolSkipsThatPickupAndTheRoutineGoesOn)
{
    // Five are asked for and the pool holds two, so three attempts find it empty. The second
    // batch, after both foods went back, shows that the routine survived this.
    spawner->SpawnAheadAmount = {5, 6};
    Begin({0.0f, 0.0f});
    EXPECT_EQ(ShownFood(), 2);
    for (Nemora::PickupItem* p : Shown())
        Corvant::PoolExtensionMethods::PoolDestroy(&p->gameObject());
    ASSERT_EQ(ShownFood(), 0);
    Tick(32);
    EXPECT_EQ(ShownFood(), 2);
}

TEST_F(PickupSpawnerTest, RingMakesOneAttemptAFrameBetweenFreeZoneAndRadius)
{
    struct Case
    {
        int freeZone;
        float lo, hi; // distance from the head, widened by the scatter of 1
    };
    // The radius is 10, so a free zone of 5 gives 5 to 10, widened to 4 to 11. A free zone of 12
    // exceeds the radius, and the range then runs from 10 to 12, widened to 9 to 13.
    for (const Case c : {Case{5, 4.0f, 11.0f}, Case{12, 9.0f, 13.0f}, Case{0, 0.0f, 11.0f}})
    {
        for (Nemora::PickupItem* p : Shown())
            Corvant::PoolExtensionMethods::PoolDestroy(&p->gameObject());
        spawner->InitialFoodAmountAround = {4, 4 + 1};
        spawner->InitialFoodFreeZoneRadiusAroundThePawn = c.freeZone;
        spawner->InitFollowerComp(&head->transform());
        Begin({0.0f, 1.0f}, {-10.0f, -10.0f});
        // The first attempt happens inside Begin and one more follows on each frame, so two frames
        // give three foods. After five frames there are four and not six, because the ring stops
        // at its amount.
        EXPECT_EQ(ShownFood(), 1) << c.freeZone;
        Tick(2);
        EXPECT_EQ(ShownFood(), 3) << c.freeZone;
        Tick(3);
        EXPECT_EQ(ShownFood(), 4) << c.freeZone;
        for (Nemora::PickupFood* f : Shown<Nemora::PickupFood>())
        {
            const float d = glm::distance(f->transform().Position2D(), V2(-10.0f, -10.0f));
            EXPECT_GE(d, c.lo) << c.freeZone;
            EXPECT_LE(d, c.hi) << c.freeZone;
        }
    }
}

TEST_F(PickupSpawnerTest, EqualRingBoundsGiveExactlyThatManyAttempts)
{
    // An exclusive upper bound would leave this range empty; equal bounds mean the value itself.
    spawner->InitialFoodAmountAround = {3, 3};
    Begin();
    Tick(10);
    EXPECT_EQ(ShownFood(), 3);
}

TEST_F(PickupSpawnerTest, LeavingPickupMovesToTheFrontEdge)
{
    spawner->SpawnAheadScatterAngle = {90, 91}; // heading (0, 1) turned to (-1, 0)
    Begin();
    Nemora::PickupFood* food = Food({0.0f, 4.0f});
    // The food has to be in contact with the circle before the head jumps, since it is the end of
    // that contact that moves it.
    Tick(2);
    ASSERT_TRUE(spawner->SpawnCircle->IsTouching(*food->Collider()));
    head->transform().SetPosition(Engine::Vector3(0.0f, 30.0f, 0.0f)); // centre to (0, 34)
    Tick(2);
    EXPECT_TRUE(food->gameObject().ActiveInHierarchy());
    // The food was left 30 units behind a circle of radius 10. Its new place is the centre (0, 34)
    // plus 10 along the turned heading (-1, 0).
    EXPECT_NEAR(glm::distance(food->transform().Position2D(), V2(-10.0f, 34.0f)), 0.0f, Eps);
    EXPECT_FLOAT_EQ(food->transform().Position().z, 0.0f);
}

TEST_F(PickupSpawnerTest, LeavingPickupWithEdgeOutsideTheArenaGoesBackToItsPool)
{
    Begin({1.0f, 0.0f}, {36.0f, 0.0f}); // centre (36, 4); the edge ahead (46, 4) is inside
    Nemora::PickupFood* food = Food({36.0f, 4.0f});
    Tick(2);
    // The centre jumps to (40, -16), about 20 units from the food, so the contact ends. The new
    // place would have x 50, beyond the bound of 47, so the food goes back instead.
    head->transform().SetPosition(Engine::Vector3(40.0f, -20.0f, 0.0f)); // edge ahead (50, -16)
    Tick(2);
    EXPECT_FALSE(food->gameObject().ActiveInHierarchy());
}

TEST_F(PickupSpawnerTest, CaughtPickupIsNotMoved)
{
    Begin();
    int catches = 0;
    Nemora::PickupCatcher* catcher = Catcher({0.0f, 4.0f}, &catches);
    Nemora::PickupFood* food = Food({0.0f, 4.0f});
    Tick(); // caught; its trigger goes off, which ends its contact with the circle
    ASSERT_EQ(catches, 1);
    Tick(20);
    EXPECT_FALSE(food->gameObject().ActiveInHierarchy());
    // Had the lost contact been treated as leaving the circle, the food would have been moved to
    // the front edge at (0, 14).
    EXPECT_NEAR(glm::distance(food->transform().Position(), catcher->transform().Position()), 0.0f, Eps);
}

TEST_F(PickupSpawnerTest, FoodShownOutsideTheCircleGoesBackUnlessItIsItsFirstShow)
{
    Begin();
    Nemora::PickupFood* food = Food({30.0f, 30.0f});
    EXPECT_TRUE(food->gameObject().ActiveInHierarchy()); // not started: knows no spawner yet
    // The food learns its spawner when it starts, during this frame. From then on Show compares
    // its position with the circle, and (30, 30) is far outside.
    Tick();
    ASSERT_EQ(food->Spawner(), spawner);
    food->Show();
    EXPECT_FALSE(food->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(food->Collider()->Enabled());
}

TEST_F(PickupSpawnerTest, FootprintGivesTwoFoodPerInsidePointEveryFiftyMilliseconds)
{
    Begin();
    // The point (30, 30) is inside the arena but outside the circle, so it is the circle that
    // decides. The other three points give two foods each, six in all.
    const std::vector<V2> footprint = {{0.0f, 0.0f}, {30.0f, 30.0f}, {2.0f, 4.0f}, {-2.0f, 6.0f}};
    spawner->SpawnFoodOnPoints(footprint);
    EXPECT_EQ(ShownFood(), 2);
    // Three frames fall just short of 50 ms, so the second pair appears on the fourth frame and
    // the third pair four frames later.
    Tick(3); // 0.047 s
    EXPECT_EQ(ShownFood(), 2);
    Tick(1); // 0.0625 s: the outside point is skipped without a wait
    EXPECT_EQ(ShownFood(), 4);
    Tick(4);
    EXPECT_EQ(ShownFood(), 6);
    Tick(20);
    EXPECT_EQ(ShownFood(), 6);
    for (Nemora::PickupFood* f : Shown<Nemora::PickupFood>())
        EXPECT_TRUE(spawner->InsideGameArea(f->transform().Position2D()));
    for (Nemora::PickupFood* f : Shown<Nemora::PickupFood>())
        EXPECT_GT(glm::distance(f->transform().Position2D(), V2(30.0f, 30.0f)), 1.0f);
}

TEST_F(PickupSpawnerTest, FootprintOutsideTheCircleOrMissingGivesNothing)
{
    Begin();
    // Both points are within the arena bounds and fail on the circle alone; the null call stands
    // for a worm without a recorded path.
    spawner->SpawnFoodOnPoints({{30.0f, 30.0f}, {-30.0f, 0.0f}});
    spawner->SpawnFoodOnPoints(nullptr);
    Tick(10);
    EXPECT_EQ(ShownFood(), 0);
}

TEST_F(PickupSpawnerTest, TemplatesAndPoolsAreLimitedAndCarryTheirEffects)
{
    auto* scenePool = world->CreateGameObject("PickupPool")->AddComponent<Corvant::TheObjectPool>();
    Nemora::AddPickupPools(*scenePool);
    // One food pool and four boost pools.
    ASSERT_EQ(scenePool->Pools.size(), 5u);
    for (const auto& entry : scenePool->Pools)
    {
        EXPECT_EQ(entry.Resize, Corvant::TheObjectPool::Pool::ResizePolicy::LIMIT) << entry.Tag;
        EXPECT_EQ(entry.Size, entry.Tag == "Pickup_Food" ? Nemora::PickupTemplates::FoodPoolSize
                                                          : Nemora::PickupTemplates::BoostPoolSize);
    }
    const std::pair<const char*, const char*> boosts[] = {{"Pickup_Boost_SpeedUp", "SpeedUp"},
                                                          {"Pickup_Boost_PickupRadius", "PickupRadiusInc"},
                                                          {"Pickup_Boost_CamFOV", "CameraFOVInc"},
                                                          {"Pickup_Boost_Invulnerability", "Invulnerability"}};
    for (const auto& [tag, effect] : boosts)
    {
        const auto& kinds = Nemora::PickupTemplates::BoostKinds();
        auto it = std::find_if(kinds.begin(), kinds.end(),
                               [tag = tag](const auto& k) { return std::string(k.Tag) == tag; });
        // Stops the test before the end iterator could be dereferenced below.
        ASSERT_NE(it, kinds.end()) << tag;
        Engine::GameObject* go = world->Instantiate(Nemora::PickupTemplates::Boost(*it));
        EXPECT_EQ(go->GetComponent<Nemora::PickupBoost>()->EffectUID, effect);
        EXPECT_EQ(go->GetComponent<Corvant::PoolObject>()->Lifetime(), -1.0f);
        EXPECT_EQ(go->Layer(), Engine::Layers::NameToLayer("Pickups"));
    }
    EXPECT_EQ(spawner->AvailableBoostPickups.size(), 0u); // the fixture cleared the authored list
    // A separate spawner that SetUp never touched, so it shows the authored list of four boosts
    // that the fixture empties on its own spawner.
    Nemora::PickupSpawner authored;
    Nemora::PickupTemplates::ApplyAuthoredValues(authored);
    EXPECT_EQ(authored.AvailableBoostPickups.size(), 4u);
}

} // namespace
} // namespace NemoraTest
