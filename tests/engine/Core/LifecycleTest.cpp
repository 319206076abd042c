/*
 * Pins down when callbacks reach a component, from waking to destruction, and the order of the
 * steps inside one frame. Components write tagged entries such as "R.Awake" to the fixture's
 * journal j or count their calls; a test changes the world, runs frames with Tick and compares the
 * result. Recorder journals its updates just where logUpdates is set, but counts them in either
 * case. Ref handles are tested here too, because whether they resolve depends on the same
 * destruction rules and on which world is current.
 */
#include <gtest/gtest.h>

#include "engine/Core/Prefab.h"
#include "engine/Input/Input.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Layers.h"
#include "engine/Physics/Physics2D.h"
#include "engine/Tween/Tweens.h"
#include "tests/engine/EngineTestUtil.h"

using namespace Engine;
using EngineTest::Recorder;

namespace
{
class LifecycleTest : public EngineTest::WorldTest
{
protected:
    std::vector<std::string> j;
};

// A component that looks for its sibling in Awake: inside a build every component already exists.
class NeedsSibling : public Component
{
public:
    void Awake() override { foundInAwake = GetComponent<Recorder>() != nullptr; }
    bool foundInAwake = false;
};
} // namespace

TEST_F(LifecycleTest, AwakeAndOnEnableRunInsideAddComponentStartWaitsForTheNextFrame)
{
    GameObject* go = world->CreateGameObject("a");
    auto* r = go->AddComponent<Recorder>(&j);
    r->logUpdates = true;
    EXPECT_EQ(j, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    // Start is held back until this frame, where it still comes before the component's first
    // Update.
    Tick();
    EXPECT_EQ(j, (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.Start", "R.Update", "R.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivationAndStartsTheFrameAfter)
{
    GameObject* go = world->CreateGameObject("a");
    go->SetActive(false);
    // Added while the object is inactive, the component exists but is not woken, so two frames
    // leave the journal empty.
    auto* r = go->AddComponent<Recorder>(&j);
    Tick(2);
    EXPECT_TRUE(j.empty());
    EXPECT_EQ(r->updates, 0);
    // Awake and OnEnable run inside this call; Start and the first Update wait for the next Tick.
    go->SetActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    EXPECT_EQ(r->updates, 0);
    Tick();
    EXPECT_EQ(j.back(), "R.Start");
    EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, DeactivationPropagatesToChildrenAndStartRunsOnce)
{
    GameObject* parent = world->CreateGameObject("p");
    GameObject* child = world->CreateGameObject("c", &parent->transform());
    auto* r = child->AddComponent<Recorder>(&j, "C");
    Tick();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own flag is untouched. Being active in the hierarchy also depends on the parent,
    // so the two answers differ here.
    EXPECT_TRUE(child->ActiveSelf());
    Tick();
    // Taken after the inactive frame, so the later comparison shows one update for one active
    // frame and no catching up.
    const int updatesWhileInactive = r->updates;
    parent->SetActive(true);
    Tick();
    EXPECT_EQ(r->updates, updatesWhileInactive + 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "C.Start"), 1);
    // Reactivation brings a second OnEnable, but neither a second Awake nor a second Start.
    EXPECT_EQ(j, (std::vector<std::string>{"C.Awake", "C.OnEnable", "C.Start", "C.OnDisable", "C.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoStartUntilEnabled)
{
    GameObject* go = world->CreateGameObject("a");
    auto* r = go->AddComponent<Recorder>(&j);
    // Disabled before any frame has run, so Start is still pending. It is kept rather than
    // dropped, and runs in the first frame after SetEnabled(true).
    r->SetEnabled(false);
    Tick(2);
    EXPECT_EQ(j, (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.OnDisable"}));
    r->SetEnabled(true);
    Tick();
    EXPECT_EQ(j.back(), "R.Start");
    EXPECT_EQ(r->updates, 1);
}

TEST_F(LifecycleTest, ComponentsOfAPrefabWakeAfterAllExist)
{
    Prefab p{"Assets/Test/Thing.prefab", "Thing", [this](GameObject& root) {
                 // Added before the Recorder on purpose: if AddComponent woke it here, the lookup
                 // would find nothing. The flag can be true just because waking waits until the
                 // builder has returned.
                 root.AddComponent<NeedsSibling>();
                 root.AddComponent<Recorder>(&j);
             }};
    GameObject* go = world->Instantiate(p);
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->GetComponent<NeedsSibling>()->foundInAwake);
    EXPECT_EQ(j, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredButReadsAsDestroyedAtOnce)
{
    GameObject* go = world->CreateGameObject("a");
    auto* r = go->AddComponent<Recorder>(&j);
    Ref<Recorder> ref(r);
    Ref<GameObject> goRef(go);
    Tick();

    // Destroys its target from inside Update, in the middle of a frame, and notes what the target
    // says about itself right afterwards.
    class Killer : public Component
    {
    public:
        GameObject* target = nullptr;
        bool sawDestroyed = false;
        void Update() override
        {
            if (target)
            {
                // The object is marked at once but stays in memory while the frame goes on, which
                // is what lets the next line read it through the raw pointer.
                Engine::Destroy(target);
                sawDestroyed = target->IsDestroyed();
                // Cleared so that the request is made once and the pointer is not used after the
                // object has gone.
                target = nullptr;
            }
        }
    };
    auto* k = world->CreateGameObject("k")->AddComponent<Killer>();
    Tick(); // Killer starts
    k->target = go;
    Tick();
    EXPECT_TRUE(k->sawDestroyed);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(j.back(), "R.OnDestroy");
    EXPECT_EQ(j[j.size() - 2], "R.OnDisable");
    // The argument true includes inactive objects, so a null answer means the component is gone
    // and not merely hidden.
    EXPECT_EQ(world->FindObjectOfType<Recorder>(true), nullptr);
}

TEST_F(LifecycleTest, DestroyedBeforeStartNeverStartsOrUpdates)
{
    GameObject* go = world->CreateGameObject("a");
    auto* r = go->AddComponent<Recorder>(&j);
    // Requested before the first frame, so the pending Start is dropped. OnDisable and OnDestroy
    // still run, because the component had been woken and enabled.
    world->Destroy(go);
    EXPECT_TRUE(go->IsDestroyed());
    (void)r;
    Tick(2);
    EXPECT_EQ(j, (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.OnDisable", "R.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyImmediateRunsOnDestroyNowAndDestroysChildren)
{
    GameObject* parent = world->CreateGameObject("p");
    GameObject* child = world->CreateGameObject("c", &parent->transform());
    child->AddComponent<Recorder>(&j, "C");
    Ref<GameObject> childRef(child);
    // Does not wait for the end of a frame: the child's OnDestroy is in the journal and the object
    // count is 0 when the call returns.
    world->DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(j.back(), "C.OnDestroy");
    EXPECT_EQ(world->ObjectCount(), 0u);
    Tick();
}

TEST_F(LifecycleTest, RefDoesNotResolveToAReusedSlot)
{
    GameObject* a = world->CreateGameObject("a");
    Ref<GameObject> ra(a);
    world->DestroyImmediate(a);
    Tick();
    // Should b take the place that a gave up, a handle comparing just the position would now find
    // b. The old handle must stay dead while a new one to b resolves.
    GameObject* b = world->CreateGameObject("b");
    EXPECT_FALSE(ra);
    EXPECT_TRUE(Ref<GameObject>(b));
}

// Handles are checked against the current world's table: another world's objects never resolve,
// and once a world is gone nothing of it does (its table is not read after it is freed).
TEST_F(LifecycleTest, RefsResolveOnlyWhileTheirWorldIsCurrentAndAlive)
{
    GameObject* a = world->CreateGameObject("a");
    const Ref<GameObject> ra(a);
    Ref<GameObject> rb;
    {
        WorldOptions o;
        o.clock = std::make_unique<ManualClock>();
        // Creating this world makes it the current one, so ra stops resolving although its object
        // still exists in the fixture's world.
        auto other = std::make_unique<World>(std::move(o));
        EXPECT_FALSE(ra);
        // Enough objects that the other world's table grows while it is current.
        for (int i = 0; i < 2000; ++i)
            other->CreateGameObject("filler");
        GameObject* b = other->CreateGameObject("b");
        rb = Ref<GameObject>(b);
        EXPECT_TRUE(rb);
        other->Destroy(b);
        EXPECT_FALSE(rb); // destruction requested: dead at once
        // Points rb at a living object again, so that the check after the block tests the end of
        // the world and not the earlier Destroy.
        rb = Ref<GameObject>(other->CreateGameObject("c"));
        EXPECT_TRUE(rb);
    }
    EXPECT_FALSE(rb);
    Tick();
    // The object of ra was alive throughout; its handle resolves again now that its own world is
    // current.
    EXPECT_TRUE(ra);
    EXPECT_FALSE(rb);
}

TEST_F(LifecycleTest, DelayedDestroyTakesEffectAfterItsTime)
{
    GameObject* go = world->CreateGameObject("a");
    Ref<GameObject> r(go);
    world->Destroy(go, 0.5f);
    Tick(31); // 31/64 s < 0.5
    EXPECT_TRUE(r);
    // The 32nd frame reaches exactly 32/64 = 0.5 s, and reaching the time is enough.
    Tick(1);
    EXPECT_FALSE(r);
}

TEST_F(LifecycleTest, UpdateOrderIsCreationOrder)
{
    for (const char* n : {"x", "y", "z"})
        world->CreateGameObject(n)->AddComponent<Recorder>(&j, n)->logUpdates = true;
    Tick();
    // Drops the entries for waking, starting and the first frame, leaving one plain frame to
    // compare.
    j.clear();
    Tick();
    // The Update pass goes through x, y and z before the first LateUpdate, so a LateUpdate can
    // count on the others having updated in that frame.
    EXPECT_EQ(j, (std::vector<std::string>{"x.Update", "y.Update", "z.Update", "x.LateUpdate", "y.LateUpdate",
                                           "z.LateUpdate"}));
}

TEST_F(LifecycleTest, PauseAndResumeReachEveryAwokenComponent)
{
    world->CreateGameObject("a")->AddComponent<Recorder>(&j);
    GameObject* off = world->CreateGameObject("b");
    // Deactivated before its component is added, so "B" is not woken and must hear nothing of the
    // pause.
    off->SetActive(false);
    off->AddComponent<Recorder>(&j, "B");
    j.clear();
    world->GetService<Engine::InputState>().Pause();
    Tick();
    world->GetService<Engine::InputState>().Resume();
    Tick();
    // Counted after both frames, so the check holds whether the callback comes with the call or in
    // the frame that follows.
    EXPECT_EQ(std::count(j.begin(), j.end(), "R.Pause"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "R.Resume"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "B.Pause"), 0);
}

TEST_F(LifecycleTest, LookupsFindInactiveObjectsWhenAsked)
{
    GameObject* root = world->CreateGameObject("root");
    GameObject* child = world->CreateGameObject("child", &root->transform());
    child->AddComponent<Recorder>(&j);
    child->SetActive(false);
    child->SetTag("Food");
    // Without the argument the search skips inactive objects; passing true includes them.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(world->FindObjectsOfType<Recorder>(false).size(), 0u);
    EXPECT_EQ(world->FindObjectsOfType<Recorder>(true).size(), 1u);
    // The search by tag passes over inactive objects too, so the child is found once it is active
    // again.
    EXPECT_EQ(world->FindWithTag("Food"), nullptr);
    child->SetActive(true);
    EXPECT_EQ(world->FindWithTag("Food"), child);
    EXPECT_EQ(root->transform().Find("child"), &child->transform());
    // The search upwards begins at the object itself, not at its parent.
    EXPECT_EQ(child->GetComponentInParent<Recorder>(), child->GetComponent<Recorder>());
}

TEST_F(LifecycleTest, InvalidFrameTimeIsLoggedAndTreatedAsZero)
{
    for (float bad : {-1.0f, std::nanf(""), std::numeric_limits<float>::infinity()})
    {
        // Cleared for each value, so that the count of 1 below belongs to this value alone.
        log.Clear();
        const double before = world->GetTime().time;
        world->Tick(bad);
        // Compared exactly, since nothing at all may be added. A single NaN added to the clock
        // would turn each later time into NaN as well.
        EXPECT_EQ(world->GetTime().time, before);
        EXPECT_EQ(log.ErrorCount(), 1u);
    }
}

namespace
{
// Notes every step of the frame it takes part in, with its tag.
class FrameSteps : public Component
{
public:
    FrameSteps(std::vector<std::string>* journal, std::string tag) : j_(journal), tag_(std::move(tag))
    {
        RegisterInvoke("Named", [this] { Note("Invoke"); });
    }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnTriggerEnter2D(Collider2D&) override { Note("Trigger"); }
    Coroutine NextFrame()
    {
        // Waits before noting, so the entry falls into the routine step of the next frame and not
        // into the StartCoroutine call.
        co_await WaitForNextFrame{};
        Note("Routine");
    }
    Coroutine EndOfFrame()
    {
        co_await WaitForEndOfFrame{};
        Note("EndOfFrame");
    }
    // Joins tag and step, for example "A" and "Update" to "A.Update", so entries of two components
    // can be told apart.
    void Note(const std::string& what) { j_->push_back(tag_ + "." + what); }

private:
    std::vector<std::string>* j_;
    std::string tag_;
};
} // namespace

// One frame, step by step: the trigger pass, the pending Start of a component added since the
// last frame, Update, routines that are due, LateUpdate, tweens and named calls, and the end of
// the frame with its deferred destruction.
TEST_F(LifecycleTest, OneFrameRunsItsStepsInTheDocumentedOrder)
{
    const int head = Layers::NameToLayer("WormHead");
    const int body = Layers::NameToLayer("WormBody");
    // Set explicitly, so the trigger does not depend on how this pair of layers is configured by
    // default.
    world->GetService<Engine::Physics2D>().SetLayerCollision(head, body, true);
    GameObject* a = world->CreateGameObject("a");
    a->SetLayer(head);
    auto* steps = a->AddComponent<FrameSteps>(&j, "A");
    a->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    GameObject* b = world->CreateGameObject("b");
    b->SetLayer(body);
    // Two circles of radius 0.5 overlap when their centres are less than 1 apart. At a distance of
    // 3 the first frame has no contact.
    b->transform().SetPosition(Vector3(3.0f, 0.0f, 0.0f));
    b->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    GameObject* doomed = world->CreateGameObject("doomed");
    doomed->AddComponent<Recorder>(&j, "Doomed");
    // Gets the Start of A and Doomed out of the way, so the journal of the next frame holds just
    // the Start of "Late".
    Tick();
    j.clear();

    // Now 0.5 apart, so the circles overlap and the trigger pass of the next frame reports the
    // contact. Just one entry results, because b carries no FrameSteps.
    b->transform().SetPosition(Vector3(0.5f, 0.0f, 0.0f));
    world->CreateGameObject("late")->AddComponent<FrameSteps>(&j, "Late");
    // The requests are made in a different order from the one expected: the end-of-frame routine
    // before the next-frame one, the named call before the tween. The journal therefore shows the
    // order of the steps, not that of the requests.
    steps->StartCoroutine(steps->EndOfFrame());
    steps->StartCoroutine(steps->NextFrame());
    steps->Invoke("Named", 0.0f);
    Tweens::DelayedCall(0.0f, [this] { j.push_back("Tween"); });
    // Requested before the frame begins, yet its callbacks come last, after the end-of-frame
    // routine.
    world->Destroy(doomed);
    Tick();
    EXPECT_EQ(j, (std::vector<std::string>{"A.Trigger", "Late.Start", "A.Update", "Late.Update", "A.Routine",
                                           "A.LateUpdate", "Late.LateUpdate", "Tween", "A.Invoke",
                                           "A.EndOfFrame", "Doomed.OnDisable", "Doomed.OnDestroy"}));
}

namespace
{
class Counts : public Component
{
public:
    void Update() override { ++updates; }
    int updates = 0;
};
// Updates through its base's override.
class CountsToo : public Counts
{
};
// Has a Start but neither update method. It would miss its Start if starting were tied to the
// update passes.
class Quiet : public Component
{
public:
    void Start() override { started = true; }
    bool started = false;
};
class LateOnly : public Component
{
public:
    void LateUpdate() override { ++lates; }
    int lates = 0;
};
} // namespace

// Each frame moment skips classes without that work, yet one that inherits its Update is updated,
// a late-only one is late-updated, and every component still gets its Start.
TEST_F(LifecycleTest, InheritedUpdatesRunAndQuietComponentsStillStart)
{
    // Asked by type, without an instance. CountsToo declares no Update of its own, so the answer
    // has to take the base class into account.
    EXPECT_TRUE(MayRunUpdate<CountsToo>());
    EXPECT_FALSE(MayRunLateUpdate<CountsToo>());
    EXPECT_FALSE(MayRunUpdate<Quiet>());
    EXPECT_FALSE(MayRunLateUpdate<Quiet>());
    EXPECT_FALSE(MayRunUpdate<LateOnly>());
    EXPECT_TRUE(MayRunLateUpdate<LateOnly>());
    GameObject* go = world->CreateGameObject("a");
    auto* quiet = go->AddComponent<Quiet>();
    auto* inherited = go->AddComponent<CountsToo>();
    auto* late = go->AddComponent<LateOnly>();
    Tick(3);
    EXPECT_TRUE(quiet->started);
    EXPECT_EQ(inherited->updates, 3);
    EXPECT_EQ(late->lates, 3);
    // An inherited Update obeys activation like any other: the count stays at 3 over the next
    // frame.
    go->SetActive(false);
    Tick();
    EXPECT_EQ(inherited->updates, 3);
}
