// The catch: a pickup touched by a catcher is caught once, flies to it in 0.2 s and goes back to its
// pool; the worm scores food it eats.
#include <gtest/gtest.h>

#include "engine/Core/Log.h"
#include "engine/Tween/Tweens.h"
#include "game/Playground/PawnController.h"
#include "tests/game/Playground/Pickups/PickupFixture.h"

namespace NemoraTest
{
namespace
{

using PickupItemTest = PickupTest;

bool InPool(const Corvant::TheObjectPool& pool, const Nemora::PickupItem& item)
{
    const Corvant::TheObjectPool::GOPool* p = pool.FindPool("Pickup_Food");
    for (const Engine::Ref<Corvant::PoolObject>& o : p->AvailableObjects)
        if (o.Get() == item.GetComponent<Corvant::PoolObject>())
            return true;
    return false;
}

TEST_F(PickupItemTest, ShowScalesPunchesAndMakesCatchable)
{
    Nemora::PickupFood* food = Food({20.0f, 20.0f});
    ASSERT_NE(food, nullptr);
    EXPECT_FALSE(food->bPickudUp());
    EXPECT_TRUE(food->Collider()->Enabled());
    EXPECT_EQ(food->transform().LocalScale(), Engine::Vector3(2.0f));
    EXPECT_TRUE(Engine::Tweens::IsTweening(food->transform()));
    Tick(40); // the punch is over after 0.5 s and ends at the shown scale
    EXPECT_FALSE(Engine::Tweens::IsTweening(food->transform()));
    EXPECT_NEAR(food->transform().LocalScale().x, 2.0f, 1e-4f);
}

TEST_F(PickupItemTest, CaughtPickupFliesToCatcherInPointTwoSecondsThenReturnsToPool)
{
    int catches = 0;
    Nemora::PickupCatcher* catcher = Catcher({30.0f, 30.0f}, &catches);
    Nemora::PickupFood* food = Food({30.5f, 30.0f});
    int disabled = 0;
    food->EventOnDisable.Add([&disabled](Nemora::PickupItem*) { ++disabled; });
    Tick(); // the trigger pass finds the contact
    EXPECT_EQ(catches, 1);
    EXPECT_TRUE(food->bPickudUp());
    EXPECT_FALSE(food->Collider()->Enabled());

    Tick(10); // about 0.17 s in: still flying, closer to the catcher
    EXPECT_TRUE(food->gameObject().ActiveInHierarchy());
    EXPECT_LT(food->transform().Position().x, 30.5f);
    EXPECT_EQ(disabled, 0);

    Tick(3); // past 0.2 s
    EXPECT_FALSE(food->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(InPool(*pool, *food));
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(food->transform().LocalScale(), Engine::Vector3(0.0f));
    EXPECT_NEAR(glm::distance(food->transform().Position(), catcher->transform().Position()), 0.0f, 1e-4f);
    EXPECT_EQ(catches, 1);
}

TEST_F(PickupItemTest, SecondCatcherInTheSameStepIsIgnored)
{
    int catches = 0;
    Catcher({40.0f, 40.0f}, &catches);
    Catcher({40.5f, 40.0f}, &catches);
    Nemora::PickupCatcher* late = Catcher({45.0f, 45.0f}, &catches);
    Nemora::PickupFood* food = Food({40.25f, 40.0f});
    Tick();
    EXPECT_EQ(catches, 1);
    // A contact reported after the catch (as a pass may still deliver) neither counts nor
    // redirects the flight.
    food->OnTriggerEnter2D(*late->MyCollider.Get());
    EXPECT_EQ(catches, 1);
    Tick(20);
    EXPECT_EQ(catches, 1);
    EXPECT_FALSE(food->gameObject().ActiveInHierarchy());
    EXPECT_LT(food->transform().Position().x, 41.0f);
}

TEST_F(PickupItemTest, ShownAgainAfterItsFlightItCanBeCaughtAgain)
{
    Begin(); // food re-shown by a started pickup must lie inside the spawner's circle
    int catches = 0;
    Catcher({0.0f, 4.0f}, &catches);
    Nemora::PickupFood* food = Food({0.0f, 4.0f});
    Tick(20);
    ASSERT_FALSE(food->gameObject().ActiveInHierarchy());
    // The limited pool hands the same object out again (first in, first out over its queue).
    Nemora::PickupFood* again = nullptr;
    for (int i = 0; i < foodPoolSize && again != food; ++i)
        again = Food({0.0f, 4.0f});
    ASSERT_EQ(again, food);
    EXPECT_FALSE(food->bPickudUp());
    Tick();
    EXPECT_GE(catches, 2);
}

TEST_F(PickupItemTest, ContactWithoutCatcherDoesNothing)
{
    Begin();
    Nemora::PickupFood* food = Food({0.0f, 4.0f}); // inside the spawner's circle
    Tick(3);
    EXPECT_TRUE(spawner->SpawnCircle->IsTouching(*food->Collider()));
    EXPECT_FALSE(food->bPickudUp());
    EXPECT_TRUE(food->gameObject().ActiveInHierarchy());
}

TEST_F(PickupItemTest, PickupWithoutColliderLogsAndIsNotBroken)
{
    Engine::GameObject* go = world->CreateGameObject("BareFood");
    auto* food = go->AddComponent<Nemora::PickupFood>();
    EXPECT_TRUE(log.Contains("Unable to find collider! Fix it please!"));
    food->Show(); // no collider to switch on; still shown
    EXPECT_EQ(go->transform().LocalScale(), Engine::Vector3(2.0f));
    EXPECT_FALSE(food->bPickudUp());
}

// The food template's authored worth.
TEST_F(PickupItemTest, PlayerWormEatsFoodAndScoresTwenty)
{
    auto* controller = MakeController();
    Nemora::Pawn* worm = Worm(*controller, 0, Engine::Vector3(-40.0f, -40.0f, 0.0f));
    const Engine::Vector2 at = worm->TRANS()->Position2D();
    Food(at);
    Tick();
    EXPECT_EQ(worm->Score(), 20);
}

} // namespace
} // namespace NemoraTest
