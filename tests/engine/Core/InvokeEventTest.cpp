/*
 * Checks two ways of calling code back: calls that a component schedules under a registered name,
 * and an event that passes a value to its subscribers. The named-call tests advance a world with
 * Tick and read the frame numbers noted by Caller. The event tests need no world and compare the
 * vector that their listeners write to.
 */
#include <gtest/gtest.h>

#include "engine/Core/Event.h"
#include "tests/engine/EngineTestUtil.h"

using namespace Engine;

namespace
{
class Caller : public Component
{
public:
    Caller()
    {
        // Registered in the constructor, so the name is known before a test can schedule it.
        // Storing the frame number shows both when and how often the call fired.
        RegisterInvoke("Hide", [this] { hides.push_back(Time::FrameCount()); });
    }
    std::vector<std::uint64_t> hides;
};
class InvokeTest : public EngineTest::WorldTest
{
};
} // namespace

TEST_F(InvokeTest, FiresInScaledTimeAndCanBeCancelled)
{
    auto* c = world->CreateGameObject("c")->AddComponent<Caller>();
    c->Invoke("Hide", 0.25f); // 16 frames of 1/64
    EXPECT_TRUE(c->IsInvoking("Hide"));
    Tick(15);
    EXPECT_TRUE(c->hides.empty());
    Tick();
    EXPECT_EQ(c->hides, (std::vector<std::uint64_t>{16}));
    EXPECT_FALSE(c->IsInvoking("Hide"));
    // 0.1 s is 6.4 frames, so this call would fire within 7 frames. Twenty frames later the size
    // is still 1, from the first call.
    c->Invoke("Hide", 0.1f);
    c->CancelInvoke("Hide");
    Tick(20);
    EXPECT_EQ(c->hides.size(), 1u);
}

TEST_F(InvokeTest, KeepsFiringWhileInactiveAndDiesWithTheComponent)
{
    auto* c = world->CreateGameObject("c")->AddComponent<Caller>();
    c->InvokeRepeating("Hide", 0.0f, 0.125f);
    c->gameObject().SetActive(false);
    Tick(16);
    // Due times step from the planned moment, not from the frame that ran the call: a period
    // counted from the first frame would put the third call at 17/64 s, after these 16 frames.
    EXPECT_EQ(c->hides.size(), 3u); // at 0, 1/8 and 1/4 s
    world->Destroy(c);
    Tick(16);
    EXPECT_TRUE(world->FindObjectsOfType<Caller>().empty());
}

TEST_F(InvokeTest, UnknownNameIsLogged)
{
    auto* c = world->CreateGameObject("c")->AddComponent<Caller>();
    c->Invoke("Nope", 0.0f);
    EXPECT_EQ(log.ErrorCount(), 1u);
    EXPECT_FALSE(c->IsInvoking());
}

namespace
{
struct Listener
{
    std::vector<int>* out;
    int id;
    // Packs listener and value into one number: id 2 with value 5 gives 205.
    void On(int v) { out->push_back(id * 100 + v); }
    void Other(int v) { out->push_back(-v); }
};
} // namespace

TEST(EventTest, SnapshotSemanticsAndRemovableIdentity)
{
    Event<int> ev;
    std::vector<int> out;
    Listener a{&out, 1}, b{&out, 2}, c{&out, 3};
    ev.Add(&a, &Listener::On);
    // A handler that removes b and adds c during the raise.
    HandlerToken t = ev.Add([&](int) {
        ev.Remove(&b, &Listener::On);
        ev.Add(&c, &Listener::On);
    });
    ev.Add(&b, &Listener::On);
    ev.Raise(5);
    EXPECT_EQ(out, (std::vector<int>{105, 205})); // b still ran, c did not
    out.clear();
    // With the lambda gone, the next raise shows what its changes left behind: 106 from a and 306
    // from c.
    ev.Remove(t);
    ev.Raise(6);
    EXPECT_EQ(out, (std::vector<int>{106, 306}));
}

TEST(EventTest, DuplicatesAndRemovingAbsentHandlers)
{
    Event<int> ev;
    std::vector<int> out;
    Listener a{&out, 1}, b{&out, 2};
    ev.Add(&a, &Listener::On);
    ev.Add(&a, &Listener::On);
    ev.Remove(&b, &Listener::On); // absent: nothing happens
    ev.Raise(1);
    EXPECT_EQ(out.size(), 2u);
    ev.Remove(&a, &Listener::On); // one at a time
    out.clear();
    ev.Raise(1);
    EXPECT_EQ(out.size(), 1u);
    ev.Remove(&a, &Listener::On);
    EXPECT_TRUE(ev.Empty());
}

TEST(EventTest, ContainsAnswersForOneObjectAndMemberAsLongAsOneSuchHandlerIsSubscribed)
{
    Event<int> ev;
    std::vector<int> out;
    Listener a{&out, 1}, b{&out, 2};
    EXPECT_FALSE(ev.Contains(&a, &Listener::On));
    ev.Add(&a, &Listener::On);
    ev.Add(&a, &Listener::On);
    // A handler without object and member must not count as a match for a.
    ev.Add([](int) {});
    EXPECT_TRUE(ev.Contains(&a, &Listener::On));
    EXPECT_FALSE(ev.Contains(&a, &Listener::Other)) << "another member of the same object";
    EXPECT_FALSE(ev.Contains(&b, &Listener::On)) << "the same member of another object";
    ev.Remove(&a, &Listener::On);
    EXPECT_TRUE(ev.Contains(&a, &Listener::On)) << "its duplicate is still there";
    ev.Remove(&a, &Listener::On);
    EXPECT_FALSE(ev.Contains(&a, &Listener::On));
}
