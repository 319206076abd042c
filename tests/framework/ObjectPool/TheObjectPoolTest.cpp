/*
 * Exercises an object pool in a test world, from building and handing out to returning, lifetimes,
 * on-screen effects and failure logs. A test places a manager with its pool entries in the scene,
 * requests objects by tag through static calls, and returns them through the PoolObject marker
 * they carry. The marker's PoolTag and PoolID name the pool and slot of an object, and its
 * ActivationTime decides which one REUSE takes back. Some tests spoil these public fields to
 * provoke a refusal. Timing tests count Tick steps of 1/64 second.
 */
#include <gtest/gtest.h>

#include "engine/Assets/Assets.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Material.h"
#include "framework/ObjectPool/PoolExtensionMethods.h"
#include "framework/ObjectPool/PoolObject.h"
#include "framework/ObjectPool/TheObjectPool.h"
#include "framework/Utils/ExtensionMethods.h"
#include "tests/engine/EngineTestUtil.h"

using Corvant::PoolExtensionMethods;
using Corvant::PoolObject;
using Corvant::TheObjectPool;
using Policy = Corvant::TheObjectPool::Pool::ResizePolicy;
using Engine::Vector3;

namespace
{
// Counted outside the component, so that a wake-up is noticed even on an object the test has no
// pointer to. The value would carry over between tests, which is why SetUp resets it.
int wakes = 0;

// A pooled component that counts what the pool tells it.
class Listener : public Engine::Component, public TheObjectPool::IPoolObject
{
  public:
    void Awake() override { ++wakes; }
    void PoolBeginPlay() override { ++begins; }
    void PoolEndPlay() override { ++ends; }
    int begins = 0;
    int ends = 0;
};

// The builder function runs later, when the pool makes its objects, so the lifetime is captured by
// value. The default of -1 means that the object does not return by itself.
Engine::Prefab PooledPrefab(const std::string& name, float lifetime = -1.0f)
{
    return Engine::Prefab{"Assets/Test/" + name + ".prefab", name,
                          [lifetime](Engine::GameObject& g)
                          {
                              g.AddComponent<PoolObject>()->SetLifetime(lifetime);
                              g.AddComponent<Listener>();
                          }};
}

Engine::Prefab UnpooledPrefab(const std::string& name)
{
    return Engine::Prefab{"Assets/Test/" + name + ".prefab", name,
                          [](Engine::GameObject& g) { g.AddComponent<Listener>(); }};
}

class TheObjectPoolTest : public EngineTest::WorldTest
{
  protected:
    void SetUp() override
    {
        wakes = 0;
        // The manager logs a line when it finds no main camera, which would upset tests that
        // expect an empty log, and PlayVFX needs the camera to judge what is on screen. It stands
        // 10 units back from the plane z = 0 where the effects are placed.
        Engine::GameObject* cam = world->CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));
        cam->AddComponent<Engine::Camera>();
    }

    // A pool manager placed in the scene with its designer-set entries.
    TheObjectPool* MakeManager(std::vector<TheObjectPool::Pool> pools)
    {
        // The entries are assigned between BeginBuild and EndBuild so that they are in place when
        // the manager starts up and builds its pools. Entries set after EndBuild would come too
        // late for that first build.
        world->BeginBuild();
        TheObjectPool* m = world->CreateGameObject("ScenePool")->AddComponent<TheObjectPool>();
        m->Pools = std::move(pools);
        world->EndBuild();
        return m;
    }
    TheObjectPool* MakeFoodPool(int size, Policy policy, float lifetime = -1.0f)
    {
        return MakeManager(
            {TheObjectPool::Pool{"Pickup_Food", {PooledPrefab("Food", lifetime)}, size, policy}});
    }
    static PoolObject* Marker(Engine::GameObject* go)
    {
        return go ? go->GetComponent<PoolObject>() : nullptr;
    }
    // The value -100 stands for no object. It differs from the slot numbers and from the -1 used
    // as a bad identifier, so a failed hand-out cannot pass for a real slot in a comparison.
    static int Slot(Engine::GameObject* go) { return go ? Marker(go)->PoolID : -100; }
};
} // namespace

TEST_F(TheObjectPoolTest, BuildsInactiveObjectsUnderAContainerNamedAfterTheTag)
{
    TheObjectPool* m = MakeFoodPool(3, Policy::LIMIT);
    ASSERT_TRUE(TheObjectPool::Has("Pickup_Food"));
    EXPECT_FALSE(TheObjectPool::Has(""));
    const TheObjectPool::GOPool* pool = m->FindPool("Pickup_Food");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Count(), 3);
    // ObjectsInUse has one place per object from the start, before anything is handed out. Its
    // size is therefore the capacity of the pool, not the number of objects currently in use.
    EXPECT_EQ(pool->ObjectsInUse.size(), 3u);
    Engine::GameObject* container = pool->PoolTransformn.Get();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->Name(), "Pickup_Food");
    EXPECT_EQ(container->transform().Parent(), &m->transform());
    for (int i = 0; i < 3; ++i)
    {
        Engine::GameObject& o = container->transform().GetChild(static_cast<std::size_t>(i))->gameObject();
        EXPECT_EQ(o.Name(), "Food");
        EXPECT_FALSE(o.ActiveSelf());
        EXPECT_EQ(Marker(&o)->PoolID, i);
        EXPECT_EQ(Marker(&o)->PoolTag, "Pickup_Food");
    }
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(TheObjectPoolTest, LimitHandsOutSlotsInOrderAndNothingWhenEmpty)
{
    MakeFoodPool(3, Policy::LIMIT);
    Engine::GameObject* a = TheObjectPool::Get("Pickup_Food", false);
    Engine::GameObject* b = TheObjectPool::Get("Pickup_Food", false);
    Engine::GameObject* c = TheObjectPool::Get("Pickup_Food", false);
    EXPECT_EQ(std::vector<int>({Slot(a), Slot(b), Slot(c)}), std::vector<int>({0, 1, 2}));
    EXPECT_TRUE(a->ActiveSelf());
    // With all three objects out, LIMIT answers with null. This is a normal outcome and not an
    // error, as the empty error count at the end confirms.
    EXPECT_EQ(TheObjectPool::Get("Pickup_Food", false), nullptr);
    EXPECT_EQ(a->GetComponent<Listener>()->begins, 1);

    TheObjectPool::PutBack(Marker(b));
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(b->GetComponent<Listener>()->ends, 1);
    // Only b has come back, so it is the sole object available and must be the one handed out,
    // still in slot 1.
    EXPECT_EQ(TheObjectPool::Get("Pickup_Food", false), b);
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(TheObjectPoolTest, ReuseTakesBackTheMostRecentlyHandedOut)
{
    MakeFoodPool(3, Policy::REUSE);
    Engine::GameObject* first = TheObjectPool::Get("Pickup_Food", false);
    // The ticks between requests give the three objects different activation times. Without them
    // the times would tie, and REUSE would choose by slot number, as the next test shows.
    Tick();
    Engine::GameObject* second = TheObjectPool::Get("Pickup_Food", false);
    Tick();
    Engine::GameObject* third = TheObjectPool::Get("Pickup_Food", false);
    const float thirdTime = Marker(third)->ActivationTime;
    Tick();
    Engine::GameObject* again = TheObjectPool::Get("Pickup_Food", false);
    EXPECT_EQ(again, third);
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_GT(Marker(again)->ActivationTime, thirdTime); // deactivated and activated again
    // Taking the object back counts as a full return followed by a new start: PoolEndPlay runs
    // once and PoolBeginPlay a second time, so a component can reset its state in between.
    EXPECT_EQ(again->GetComponent<Listener>()->ends, 1);
    EXPECT_EQ(again->GetComponent<Listener>()->begins, 2);
    EXPECT_TRUE(first->ActiveSelf() && second->ActiveSelf());
}

TEST_F(TheObjectPoolTest, ReuseOnEqualTimesTakesTheLowestSlot)
{
    MakeFoodPool(2, Policy::REUSE);
    Engine::GameObject* a = TheObjectPool::Get("Pickup_Food", false);
    TheObjectPool::Get("Pickup_Food", false);
    EXPECT_EQ(TheObjectPool::Get("Pickup_Food", false), a);
}

// The object to take back names its slot by its public PoolID: an identifier outside the slot table
// is refused and logged as a return would be, and the object stays in use.
TEST_F(TheObjectPoolTest, ReuseChecksTheIdentifierOfTheObjectItTakesBack)
{
    MakeFoodPool(3, Policy::REUSE);
    for (int i = 0; i < 3; ++i)
    {
        TheObjectPool::Get("Pickup_Food", false);
        Tick();
    }
    // The three requests filled slots 0 to 2 with a tick after each, so slot 2 holds the latest
    // activation, and that is the object REUSE will pick.
    Engine::GameObject* latest = &TheObjectPool::I()->FindPool("Pickup_Food")->ObjectsInUse[2]->gameObject();
    PoolObject* marker = Marker(latest);
    // 3 is the first number past a table of three slots, 99 is far beyond it and -1 lies below it.
    // Each refusal leaves the object active and its end-of-play count at 0, so the same object can
    // be tried again in the next pass.
    for (const int bad : {3, 99, -1})
    {
        SCOPED_TRACE(bad);
        marker->PoolID = bad;
        EXPECT_EQ(TheObjectPool::Get("Pickup_Food", false), nullptr);
        EXPECT_TRUE(log.Contains(
            "[ERROR] ObjectsInUse Capacity is nit proper! PoolID: " + std::to_string(bad) + " Capacity: 3"));
        EXPECT_TRUE(latest->ActiveSelf()) << "still in use";
        EXPECT_EQ(latest->GetComponent<Listener>()->ends, 0);
    }
    marker->PoolID = 2;
    EXPECT_EQ(TheObjectPool::Get("Pickup_Food", false), latest) << "with its own identifier it is reused";
}

TEST_F(TheObjectPoolTest, ReuseWithNothingInUseIsLogged)
{
    // An entry of size 0 still registers its tag, so the request gets as far as looking for an
    // object to take back. None is in use, and the message shows -1 in place of a slot.
    MakeFoodPool(0, Policy::REUSE);
    EXPECT_EQ(TheObjectPool::Get("Pickup_Food", false), nullptr);
    EXPECT_TRUE(log.Contains("[ERROR] RemoveObjectFromUse:( Pickup_Food -1"));
}

TEST_F(TheObjectPoolTest, GrowMakesOneMoreObjectAndOneMoreSlot)
{
    TheObjectPool* m = MakeFoodPool(3, Policy::GROW);
    for (int i = 0; i < 3; ++i)
        TheObjectPool::Get("Pickup_Food", false);
    Engine::GameObject* grown = TheObjectPool::Get("Pickup_Food", false);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(Slot(grown), 3);
    EXPECT_EQ(m->FindPool("Pickup_Food")->ObjectsInUse.size(), 4u);
    EXPECT_EQ(m->FindPool("Pickup_Food")->Count(), 4);
    // The grown object belongs to the pool for good. Once returned it is the only one available,
    // so the next request receives it in slot 3 and the pool does not grow to five.
    TheObjectPool::PutBack(Marker(grown));
    EXPECT_EQ(TheObjectPool::Get("Pickup_Food", false), grown);
}

TEST_F(TheObjectPoolTest, ReturningTwiceDoesNothingTheSecondTime)
{
    MakeFoodPool(2, Policy::LIMIT);
    Engine::GameObject* a = TheObjectPool::Get("Pickup_Food", false);
    TheObjectPool::PutBack(Marker(a));
    TheObjectPool::PutBack(Marker(a));
    EXPECT_EQ(a->GetComponent<Listener>()->ends, 1);
    EXPECT_TRUE(log.Lines().empty());
    // Queued once only: two hand-outs give two different objects, the third none.
    Engine::GameObject* x = TheObjectPool::Get("Pickup_Food", false);
    Engine::GameObject* y = TheObjectPool::Get("Pickup_Food", false);
    EXPECT_NE(x, y);
    EXPECT_EQ(TheObjectPool::Get("Pickup_Food", false), nullptr);
}

TEST_F(TheObjectPoolTest, HandOutPlacesTheObjectOnlyWhenAsked)
{
    MakeFoodPool(2, Policy::LIMIT);
    const Engine::Quaternion turn = Engine::Math::EulerZ(90.0f);
    Engine::GameObject* placed = TheObjectPool::Get("Pickup_Food", Vector3(3.0f, 4.0f, 0.0f), turn, true);
    EXPECT_NEAR(placed->transform().Position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(placed->transform().Position().y, 4.0f, 1e-5f);
    // The position is passed but the last argument declines it, so the object stays at x = 0
    // instead of moving to 9.
    Engine::GameObject* unplaced = TheObjectPool::Get("Pickup_Food", Vector3(9.0f), turn, false);
    EXPECT_NEAR(unplaced->transform().Position().x, 0.0f, 1e-5f);
}

TEST_F(TheObjectPoolTest, ReturnedObjectGoesBackUnderItsContainerKeepingItsLocalPlacement)
{
    TheObjectPool* m = MakeFoodPool(1, Policy::LIMIT);
    // The offset of 100 separates the two ways of changing parent. Under Elsewhere the object has
    // local x = 1 and world x = 1. Keeping the local value on return gives world x = 100 + 1 =
    // 101; keeping the world value would have given local x = -99.
    m->transform().SetPosition(Vector3(100.0f, 0.0f, 0.0f));
    Engine::GameObject* o =
        TheObjectPool::Get("Pickup_Food", Vector3(5.0f, 0.0f, 0.0f), Engine::Math::Identity(), true);
    Engine::GameObject* elsewhere = world->CreateGameObject("Elsewhere");
    o->transform().SetParent(&elsewhere->transform(), true);
    o->transform().SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
    TheObjectPool::PutBack(Marker(o));
    EXPECT_EQ(o->transform().Parent(), &m->FindPool("Pickup_Food")->PoolTransformn->transform());
    EXPECT_NEAR(o->transform().LocalPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(o->transform().Position().x, 101.0f, 1e-5f);
}

TEST_F(TheObjectPoolTest, LifetimeReturnsTheObjectAfterScaledSeconds)
{
    MakeFoodPool(1, Policy::LIMIT, 2.0f);
    Engine::GameObject* o = TheObjectPool::Get("Pickup_Food", false);
    // One tick is 1/64 s, so 127 ticks make 1.984 s, just short of the lifetime of 2 s. The 500
    // ticks at scale 0 add nothing, and the single tick after them completes 128 / 64 = 2 s.
    Tick(127); // 1.984 s
    EXPECT_TRUE(o->ActiveSelf());
    Engine::Time::SetTimeScale(0.0f);
    Tick(500); // paused scaled time pauses the lifetime
    EXPECT_TRUE(o->ActiveSelf());
    Engine::Time::SetTimeScale(1.0f);
    Tick(1); // 2 s of scaled time
    EXPECT_FALSE(o->ActiveSelf());
    // The timer is back at zero after the return. A leftover value would cut the next activation
    // short, which the second run of 127 + 1 ticks would reveal.
    EXPECT_EQ(Marker(o)->Timer(), 0.0f);

    EXPECT_EQ(TheObjectPool::Get("Pickup_Food", false), o); // and again after each activation
    Tick(127);
    EXPECT_TRUE(o->ActiveSelf());
    Tick(1);
    EXPECT_FALSE(o->ActiveSelf());
}

// An object without a lifetime stops being visited each frame; given one before its next
// activation, it counts that lifetime again.
TEST_F(TheObjectPoolTest, ALifetimeGivenBetweenActivationsCountsFromTheNextOne)
{
    MakeFoodPool(1, Policy::LIMIT);
    Engine::GameObject* o = TheObjectPool::Get("Pickup_Food", false);
    Tick(200);
    EXPECT_TRUE(o->ActiveSelf());
    // Returns the object to its pool, which is why the request below can get the same one from a
    // pool of size 1 under LIMIT.
    PoolExtensionMethods::PoolDestroy(o);
    Tick(1);
    Marker(o)->SetLifetime(1.0f);
    EXPECT_EQ(TheObjectPool::Get("Pickup_Food", false), o);
    Tick(63); // 0.984 s
    EXPECT_TRUE(o->ActiveSelf());
    // Two ticks bring the total to 65 / 64 = 1.016 s, just past the lifetime of 1 s.
    Tick(2);
    EXPECT_FALSE(o->ActiveSelf());
}

// The lifetime is checked every frame while the object is active: one given while it is in use
// counts from then on, even after a long time without one.
TEST_F(TheObjectPoolTest, ALifetimeGivenWhileInUseCountsFromThen)
{
    MakeFoodPool(1, Policy::LIMIT);
    Engine::GameObject* o = TheObjectPool::Get("Pickup_Food", false);
    // 200 ticks are 3.125 s, already more than the lifetime given next. If time were counted from
    // the activation, the object would return on the first tick instead of the 64th.
    Tick(200);
    Marker(o)->SetLifetime(1.0f);
    Tick(63); // 0.984 s
    EXPECT_TRUE(o->ActiveSelf());
    Tick(1);
    EXPECT_FALSE(o->ActiveSelf()) << "back in its pool 1 s after the lifetime was given";
}

TEST_F(TheObjectPoolTest, TemplatesAreUsedInTurn)
{
    TheObjectPool* m = MakeManager({TheObjectPool::Pool{
        "Mixed", {PooledPrefab("T0"), PooledPrefab("T1"), PooledPrefab("T2")}, 5, Policy::LIMIT}});
    std::vector<std::string> names;
    Engine::GameObject* container = m->FindPool("Mixed")->PoolTransformn.Get();
    // Object i comes from template i modulo 3, so objects 3 and 4 start again with T0 and T1. The
    // children are read in slot order.
    for (Engine::Transform* t : container->transform().Children())
        names.push_back(t->gameObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"T0", "T1", "T2", "T0", "T1"}));
}

TEST_F(TheObjectPoolTest, TemplateWithoutMarkerBuildsNothingAndWakesNothing)
{
    const std::size_t objectsBefore = world->ObjectCount();
    MakeManager({TheObjectPool::Pool{"Broken", {UnpooledPrefab("Plain")}, 3, Policy::GROW}});
    EXPECT_TRUE(log.Contains("[ERROR] Missing PoolObject component! Broken"));
    EXPECT_FALSE(TheObjectPool::Has("Broken"));
    // The components of the template did not wake even once, so the missing marker is found before
    // an object of that template comes to life in the world.
    EXPECT_EQ(wakes, 0);
    EXPECT_EQ(world->ObjectCount(), objectsBefore + 1); // the manager's own object only
}

TEST_F(TheObjectPoolTest, FirstEntryOfATagWinsAndAnEmptyEntryHandsOutNothing)
{
    TheObjectPool* m = MakeManager({TheObjectPool::Pool{"Dup", {PooledPrefab("One")}, 1, Policy::LIMIT},
                                    TheObjectPool::Pool{"Dup", {PooledPrefab("Two")}, 4, Policy::GROW},
                                    TheObjectPool::Pool{"Empty", {PooledPrefab("E")}, 0, Policy::GROW},
                                    TheObjectPool::Pool{"NoTemplates", {}, 3, Policy::GROW}});
    // The second "Dup" entry is dropped as a whole: its four objects are not added and its GROW
    // policy does not apply, so the pool keeps the single object named One.
    EXPECT_EQ(m->FindPool("Dup")->Count(), 1);
    EXPECT_EQ(TheObjectPool::Get("Dup", false)->Name(), "One");
    EXPECT_TRUE(TheObjectPool::Has("Empty"));
    // GROW would normally make a new object here, but with no template there is nothing to make it
    // from, so the answer is null and no error is logged.
    EXPECT_EQ(TheObjectPool::Get("NoTemplates", false), nullptr);
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(TheObjectPoolTest, RequestsForUnknownOrEmptyTags)
{
    MakeFoodPool(1, Policy::LIMIT);
    EXPECT_EQ(TheObjectPool::Get("", false), nullptr);
    // An empty tag counts as no request and is passed over in silence, whereas a tag that is
    // filled in but unknown is logged with the manager's name in front.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(TheObjectPool::Get("Nope", false), nullptr);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"ScenePool [ERROR] Unable to Find Pool with TAG: Nope"});
}

TEST_F(TheObjectPoolTest, ReturnFailuresAreLogged)
{
    MakeFoodPool(1, Policy::LIMIT);
    Engine::GameObject* o = TheObjectPool::Get("Pickup_Food", false);
    PoolObject* marker = Marker(o);

    // Each step spoils one field and restores it before the next, so that a refusal has a single
    // cause. Slot 7 does not exist in a pool with one place, and no pool has the tag Elsewhere.
    marker->PoolID = 7;
    TheObjectPool::PutBack(marker);
    EXPECT_TRUE(log.Contains("[ERROR] ObjectsInUse Capacity is nit proper! PoolID: 7 Capacity: 1"));
    marker->PoolID = 0;

    marker->PoolTag = "Elsewhere";
    TheObjectPool::PutBack(marker);
    EXPECT_TRUE(log.Contains("ScenePool [ERROR] Unable to Find Pool with TAG: Elsewhere"));
    marker->PoolTag = "Pickup_Food";

    TheObjectPool::PutBack(nullptr);
    EXPECT_TRUE(log.Contains("[ERROR] Trying to return NULL Object to the pool!"));
    EXPECT_TRUE(o->ActiveSelf()); // none of these took it back
}

TEST_F(TheObjectPoolTest, WithoutAPoolManagerNothingIsHandedOut)
{
    EXPECT_EQ(TheObjectPool::Get("Pickup_Food", false), nullptr);
    EXPECT_FALSE(TheObjectPool::Has("Pickup_Food"));
    EXPECT_FALSE(TheObjectPool::Exist()); // the static operations never create one
    // The marker is added by hand, since no pool exists that could have made it. PutBack has to
    // notice the absent manager and log it without creating one.
    PoolObject* loose = world->CreateGameObject("Loose")->AddComponent<PoolObject>();
    TheObjectPool::PutBack(loose);
    EXPECT_TRUE(
        log.Contains("[ERROR] Trying to Put Back object to Pool -> But there is no TheObjectPool exists."));
}

TEST_F(TheObjectPoolTest, MissingMainCameraIsLogged)
{
    // The camera made by SetUp has to go before the manager is built, because the missing camera
    // is logged during that start-up and is expected to be the only line in the log.
    for (Engine::Camera* c : world->FindObjectsOfType<Engine::Camera>())
        world->DestroyImmediate(&c->gameObject());
    MakeFoodPool(1, Policy::LIMIT);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Unable to find main Camera on the scene!");
    EXPECT_EQ(log.Lines()[0].context, "ScenePool");
    // The pool has an unused object, so the null comes from the missing camera and not from an
    // exhausted pool.
    EXPECT_EQ(TheObjectPool::PlayVFX("Pickup_Food", Vector3(0.0f), Engine::Math::Identity()), nullptr);
}

TEST_F(TheObjectPoolTest, EffectsPlayOnlyOnScreen)
{
    MakeFoodPool(2, Policy::LIMIT);
    // At x = 500 the point lies far to the side of a camera that stands at x = 0, only 10 units in
    // front of the plane. The next effect, at (1, 1, 0), is near the middle of the view.
    EXPECT_EQ(TheObjectPool::PlayVFX("Pickup_Food", Vector3(500.0f, 0.0f, 0.0f), Engine::Math::Identity()),
              nullptr);
    Engine::GameObject* shown =
        TheObjectPool::PlayVFX("Pickup_Food", Vector3(1.0f, 1.0f, 0.0f), Engine::Math::Identity());
    ASSERT_NE(shown, nullptr);
    EXPECT_NEAR(shown->transform().Position().x, 1.0f, 1e-5f);
}

TEST_F(TheObjectPoolTest, CustomDestroyReturnsPooledObjectsAndDestroysOthers)
{
    MakeFoodPool(1, Policy::LIMIT);
    Engine::GameObject* pooled = TheObjectPool::Get("Pickup_Food", false);
    // The call decides by the kind of object: one from a pool is switched off and kept for later,
    // while the panel below, which carries no marker, is really destroyed.
    Corvant::ExtensionMethods::CustomDestroy(pooled);
    EXPECT_FALSE(pooled->IsDestroyed());
    EXPECT_FALSE(pooled->ActiveSelf());

    world->GetService<Engine::Assets>().RegisterPrefab("Assets/Test/Panel.prefab", "Panel", [](Engine::GameObject&) {});
    Engine::GameObject* spawned = world->GetService<Engine::Assets>().Instantiate("Assets/Test/Panel.prefab");
    Corvant::ExtensionMethods::CustomDestroy(spawned);
    EXPECT_TRUE(spawned->IsDestroyed());
    Corvant::ExtensionMethods::CustomDestroy(spawned); // already destroyed: nothing
    EXPECT_EQ(log.ErrorCount(), 0u);

    // The two helpers differ on an object that is already destroyed: CustomDestroy passes over it
    // silently, but PoolDestroy logs an error with the object's name.
    PoolExtensionMethods::PoolDestroy(spawned);
    EXPECT_TRUE(log.Contains("[ERROR] Custom Destroy on Destroed Game Object Panel"));
}

TEST_F(TheObjectPoolTest, PoolSetActiveGoesThroughTheSlot)
{
    MakeFoodPool(1, Policy::LIMIT);
    Engine::GameObject* o = TheObjectPool::Get("Pickup_Food", false);
    // Switching off this way is not a return. The object keeps its slot, which is why it can be
    // switched on again; after PutBack the slot is empty and the same call has no effect.
    PoolExtensionMethods::PoolSetActive(o, false);
    EXPECT_FALSE(o->ActiveSelf());
    PoolExtensionMethods::PoolSetActive(o, true);
    EXPECT_TRUE(o->ActiveSelf());
    TheObjectPool::PutBack(Marker(o));
    PoolExtensionMethods::PoolSetActive(o, true); // no longer in its slot: nothing
    EXPECT_FALSE(o->ActiveSelf());

    Engine::GameObject* plain = world->CreateGameObject("Plain");
    PoolExtensionMethods::PoolSetActive(plain, false);
    EXPECT_FALSE(plain->ActiveSelf());
    // The request succeeds because the one object of the pool was returned above. Under LIMIT it
    // would give null if that object were still out.
    EXPECT_NE(
        PoolExtensionMethods::PoolInstantiate(plain, "Pickup_Food", Vector3(0.0f), Engine::Math::Identity()),
        nullptr);
}

TEST_F(TheObjectPoolTest, ObjectsDestroyedBehindThePoolsBackAreSkipped)
{
    MakeFoodPool(2, Policy::LIMIT);
    Engine::GameObject* a = TheObjectPool::Get("Pickup_Food", false);
    TheObjectPool::PutBack(Marker(a));
    Engine::Destroy(a); // queued first, now gone
    Engine::GameObject* b = TheObjectPool::Get("Pickup_Food", false);
    // One live object is left in the pool. Whether the destroyed one comes before or after it in
    // the queue, it has to be skipped: the first request yields the live object and the second
    // yields null.
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    EXPECT_EQ(TheObjectPool::Get("Pickup_Food", false), nullptr);
}

TEST_F(TheObjectPoolTest, RuntimeAddBuildsAtOnceAndAddWaitsForInit)
{
    TheObjectPool* m = MakeManager({});
    // The manager has already started up, so Add merely records an entry in Pools and the tag
    // stays unavailable. The second call finds the tag recorded and changes nothing, which keeps
    // the size at 1.
    m->Add(PooledPrefab("Later"), 2, Policy::LIMIT);
    m->Add(PooledPrefab("Later"), 5, Policy::GROW); // the tag is taken
    EXPECT_EQ(m->Pools.size(), 1u);
    EXPECT_FALSE(TheObjectPool::Has("Later"));
    m->RuntimeAdd(PooledPrefab("Now"), 2, Policy::LIMIT);
    EXPECT_TRUE(TheObjectPool::Has("Now"));
    EXPECT_NE(TheObjectPool::Get("Now", false), nullptr);
}

TEST_F(TheObjectPoolTest, SceneObjectsAndMaterialsAreLookedUp)
{
    world->BeginBuild();
    TheObjectPool* m = world->CreateGameObject("ScenePool")->AddComponent<TheObjectPool>();
    // Two objects share a name to show that the lookup returns the first match in list order.
    // Materials are looked up by index instead, and index 1 is past the end of a list of one,
    // which gives null.
    Engine::GameObject* first = world->CreateGameObject("Spot");
    Engine::GameObject* second = world->CreateGameObject("Spot");
    m->SceneObjects = {Engine::Ref<Engine::GameObject>(first), Engine::Ref<Engine::GameObject>(second)};
    m->Materials = {std::make_shared<Engine::Material>("Glow")};
    world->EndBuild();
    EXPECT_EQ(TheObjectPool::GetSceneObject("Spot"), first);
    EXPECT_EQ(TheObjectPool::GetSceneObject("None"), nullptr);
    ASSERT_NE(TheObjectPool::GetMaterial(0), nullptr);
    EXPECT_EQ(TheObjectPool::GetMaterial(0)->Name(), "Glow");
    EXPECT_EQ(TheObjectPool::GetMaterial(1), nullptr);
    EXPECT_EQ(TheObjectPool::GetTransform(), &m->transform());
}

TEST_F(TheObjectPoolTest, ClearDestroysEveryObjectOfThePool)
{
    TheObjectPool* m = MakeFoodPool(3, Policy::LIMIT);
    Engine::GameObject* used = TheObjectPool::Get("Pickup_Food", false);
    m->FindPool("Pickup_Food")->Clear();
    // Clear also destroys the object that is still handed out, so pointers held by callers refer
    // to destroyed objects afterwards. The pool itself can still be found by its tag, but it has
    // nothing to give.
    EXPECT_TRUE(used->IsDestroyed());
    EXPECT_FALSE(m->FindPool("Pickup_Food")->HasAvailableObjects());
    EXPECT_EQ(TheObjectPool::Get("Pickup_Food", false), nullptr);
}

// Needs no world or fixture: the marker is created on its own and turned into text. The activation
// time is written in short form, 1.5 without trailing zeros.
TEST(PoolObjectTest, TextForm)
{
    PoolObject p;
    p.Init("Pickup_Food", 4);
    p.ActivationTime = 1.5f;
    EXPECT_EQ(p.ToString(), "Pickup_Food 4 Time: 1.5");
}
