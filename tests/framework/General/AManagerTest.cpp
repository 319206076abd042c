/*
 * Exercises the life of a self-registering manager: one instance per class, reached through a
 * static accessor that creates it on demand. The tests place managers in a world by hand or let
 * the accessor make them, then destroy them, switch scenes or replace the world, and check what
 * the static slot reports. Init runs before registration in the ordinary case, and a second
 * instance is turned away with a logged error. Results from inside Init go through a journal at
 * namespace scope, reset before each test. Deferred destruction needs a tick before it takes
 * effect.
 */
#include <gtest/gtest.h>

#include "engine/Core/World.h"
#include "framework/General/AManager.h"
#include "tests/engine/EngineTestUtil.h"

namespace
{

struct Journal
{
    int inits = 0;
    // Starts as true so that finding false later proves that Init ran and saw an empty slot.
    bool existDuringInit = true;
    int initCompleteRaised = 0;
};
Journal journal;

class PlainManager : public Corvant::AManager<PlainManager>
{
  public:
    int value = 0;
    bool Initialized() const { return bInitialized; }

  protected:
    void Init() override
    {
        ++journal.inits;
        journal.existDuringInit = Exist();
    }
};

// Differs from PlainManager in surviving scene switches. It has no Init of its own here, so it
// never adds to the journal's count.
class KeptManager : public Corvant::AManager<KeptManager>
{
  public:
    int value = 0;

  protected:
    bool DontDOnLoad() const override { return true; }
};

// Replaces the base's creation callback with its own set-up.
class OwnAwakeManager : public Corvant::AManager<OwnAwakeManager>
{
  public:
    bool ownSetUp = false;
    void Awake() override { ownSetUp = true; }
};

class AManagerTest : public EngineTest::WorldTest
{
  protected:
    void SetUp() override { journal = Journal{}; }

    // Places a manager as scene content would, without the accessor, so registration has to come
    // from the component's own creation callback.
    PlainManager* AddPlainManager(const std::string& name)
    {
        return world->CreateGameObject(name)->AddComponent<PlainManager>();
    }
};

} // namespace

namespace Outer::Inner
{
class NestedManager : public Corvant::AManager<NestedManager>
{
};
} // namespace Outer::Inner

TEST_F(AManagerTest, AccessorCreatesAnEmptyManagerNamedAfterTheClassWhoseInitRanBeforeRegistration)
{
    EXPECT_FALSE(PlainManager::Exist());
    PlainManager* m = PlainManager::I();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject().Name(), "PlainManager");
    EXPECT_TRUE(PlainManager::Exist());
    EXPECT_EQ(journal.inits, 1);
    EXPECT_FALSE(journal.existDuringInit); // registration comes after Init
    EXPECT_TRUE(m->Initialized());
    EXPECT_EQ(PlainManager::I(), m); // no second manager
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(AManagerTest, ShortNameDropsNamespaces)
{
    EXPECT_EQ(Outer::Inner::NestedManager::I()->gameObject().Name(), "NestedManager");
    EXPECT_EQ(Corvant::ManagerShortName(typeid(Outer::Inner::NestedManager)), "NestedManager");
}

TEST_F(AManagerTest, SecondManagerDestroysItsObjectAndTheFirstStaysRegistered)
{
    PlainManager* first = AddPlainManager("First");
    first->value = 42;
    PlainManager* second = AddPlainManager("Second");
    // Watches the object through a Ref, since a raw pointer could not be tested once the object
    // has been destroyed.
    Engine::Ref<Engine::GameObject> secondObject(&second->gameObject());

    EXPECT_EQ(journal.inits, 1); // the newcomer's Init never runs
    ASSERT_EQ(log.Count("Two singletons at a time!"), 1u);
    // The error's context is the object of the manager already registered, not the newcomer's.
    for (const auto& line : log.Lines())
        if (line.text == "Two singletons at a time!")
        {
            EXPECT_EQ(line.level, Engine::LogLevel::Error);
            EXPECT_EQ(line.context, "First");
        }

    Tick(); // the duplicate's destruction takes effect (its OnDestroy runs)
    EXPECT_FALSE(secondObject);
    ASSERT_TRUE(PlainManager::Exist());
    EXPECT_EQ(PlainManager::I(), first);
    EXPECT_EQ(PlainManager::I()->value, 42);
}

TEST_F(AManagerTest, DestroyedSceneObjectCountsAsNoneAtOnce)
{
    PlainManager* m = AddPlainManager("Pool");
    // No tick follows: the slot must stop counting the manager as soon as its destruction is
    // requested, not when the object finally goes.
    Engine::Destroy(&m->gameObject());
    EXPECT_FALSE(PlainManager::Exist());
}

TEST_F(AManagerTest, DeferredDestroyThenAccessorMakesANewManagerThatThePendingOneNeverUnregisters)
{
    PlainManager* old = AddPlainManager("Old");
    // With false the object lives on until the next tick. The old and the new manager therefore
    // overlap, and the old one's late OnDestroy must not clear a slot that now belongs to the new
    // one.
    PlainManager::Destroy(false);
    EXPECT_FALSE(PlainManager::Exist()); // also while the destruction is pending
    PlainManager* fresh = PlainManager::I();
    ASSERT_NE(fresh, old);
    EXPECT_EQ(journal.inits, 2);

    Tick(); // the old manager's OnDestroy runs now
    ASSERT_TRUE(PlainManager::Exist());
    EXPECT_EQ(PlainManager::I(), fresh);
}

TEST_F(AManagerTest, ImmediateDestroyClearsTheSlotAndTheObject)
{
    PlainManager* m = AddPlainManager("Now");
    Engine::Ref<Engine::GameObject> go(&m->gameObject());
    // With true the object is gone when the call returns, so the Ref is empty without a tick.
    PlainManager::Destroy(true);
    EXPECT_FALSE(go);
    EXPECT_FALSE(PlainManager::Exist());
    PlainManager::Destroy(true); // nothing registered: only the slot is cleared
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(AManagerTest, PerSceneManagerIsGoneAfterASwitchAndAKeptOneRejectsTheReloadedCopy)
{
    // The scene builder runs again on every load, so loading the scene twice creates both managers
    // twice.
    world->GetScenes().Register("Level",
                                [](Engine::World& w)
                                {
                                    w.CreateGameObject("SceneManagerObject")->AddComponent<PlainManager>();
                                    w.CreateGameObject("KeptObject")->AddComponent<KeptManager>();
                                });
    ASSERT_TRUE(world->LoadSceneNow("Level"));
    ASSERT_TRUE(PlainManager::Exist());
    KeptManager* kept = KeptManager::I();
    kept->value = 7;
    EXPECT_TRUE(kept->gameObject().IsKeptAcrossScenes());

    world->GetScenes().Load("Level");
    Tick(); // the switch runs at the end of this frame
    // The reloaded scene brought a new per-scene manager and a copy of the kept one.
    ASSERT_TRUE(PlainManager::Exist());
    // One Init per load for PlainManager: the first went with its scene, so the second met an
    // empty slot. The single error comes from the reloaded KeptManager, whose predecessor was
    // still registered.
    EXPECT_EQ(journal.inits, 2);
    EXPECT_EQ(log.Count("Two singletons at a time!"), 1u);
    Tick(); // the copy's deferred destruction
    ASSERT_TRUE(KeptManager::Exist());
    EXPECT_EQ(KeptManager::I(), kept);
    EXPECT_EQ(KeptManager::I()->value, 7);
    // Counts the components themselves, which shows that the rejected copy was destroyed and not
    // merely left unregistered.
    EXPECT_EQ(world->FindObjectsOfType<KeptManager>().size(), 1u);

    world->GetScenes().Register("Empty", [](Engine::World&) {});
    world->GetScenes().Load("Empty");
    Tick();
    EXPECT_FALSE(PlainManager::Exist());
    EXPECT_TRUE(KeptManager::Exist());
}

TEST_F(AManagerTest, OwnCreationCallbackReplacesTheBaseRegistration)
{
    // This Awake never calls the base version, so the placed component stays unknown to the slot
    // and the accessor goes on to create another object.
    OwnAwakeManager* placed = world->CreateGameObject("Placed")->AddComponent<OwnAwakeManager>();
    EXPECT_TRUE(placed->ownSetUp);
    EXPECT_FALSE(OwnAwakeManager::Exist());
    OwnAwakeManager* made = OwnAwakeManager::I(); // Create registers it
    EXPECT_NE(made, placed);
    EXPECT_TRUE(OwnAwakeManager::Exist());
    EXPECT_EQ(OwnAwakeManager::I(), made);
}

TEST_F(AManagerTest, InitCompleteIsRaisedAfterEachInitialisation)
{
    Engine::HandlerToken token = PlainManager::AddInitComplete([] { ++journal.initCompleteRaised; });
    PlainManager::I();
    EXPECT_EQ(journal.initCompleteRaised, 1);
    // The second accessor call initialises a fresh manager, so a count that stays at 1 shows that
    // the token detached the handler.
    PlainManager::RemoveInitComplete(token);
    PlainManager::Destroy(true);
    PlainManager::I();
    EXPECT_EQ(journal.initCompleteRaised, 1);
}

TEST_F(AManagerTest, ManagerMadeInsideATemplateBuildInitialisesWhenItWakes)
{
    // Between BeginBuild and EndBuild new components do not wake. The accessor still registers its
    // manager at once, so here Exist is true before Init has run, the reverse of the ordinary
    // order.
    world->BeginBuild();
    PlainManager* m = PlainManager::I();
    EXPECT_TRUE(PlainManager::Exist());
    EXPECT_EQ(journal.inits, 0);
    world->EndBuild();
    EXPECT_EQ(journal.inits, 1);
    EXPECT_EQ(PlainManager::I(), m);
}

TEST_F(AManagerTest, ManagerOfAnEarlierWorldCountsAsNone)
{
    PlainManager::I();
    // Resetting first ends the old world before the new one is constructed; a plain assignment
    // would build the new one while the old was still alive.
    world.reset();
    world = std::make_unique<Engine::World>();
    EXPECT_FALSE(PlainManager::Exist());
}
