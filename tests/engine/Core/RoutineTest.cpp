/*
 * Exercises coroutines hosted by a component: how far they run at once, which frame resumes each
 * kind of wait, and what ends them early. The routines of Host leave traces in its journal or in a
 * counter owned by the test. StartCoroutine runs the body up to its first wait, and the frames run
 * by Tick carry it on from there. Frames last 1/64 s, so a wait in seconds turns into a frame
 * number that can be checked exactly.
 */
#include <gtest/gtest.h>

#include "engine/Assets/Assets.h"
#include "tests/engine/EngineTestUtil.h"

using namespace Engine;

namespace
{
class Host : public Component
{
public:
    std::vector<std::string> j;
    Coroutine Waits(float s)
    {
        j.push_back("begin");
        co_await WaitForSeconds(s);
        j.push_back("after:" + std::to_string(Time::FrameCount()));
    }
    Coroutine Frames()
    {
        j.push_back("f0:" + std::to_string(Time::FrameCount()));
        co_await WaitForNextFrame{};
        j.push_back("f1:" + std::to_string(Time::FrameCount()));
        co_await WaitForEndOfFrame{};
        j.push_back("eof:" + std::to_string(Time::FrameCount()));
    }
    Coroutine Until(bool* flag)
    {
        // Captures the pointer, so each poll reads the current value. The flag must live as long
        // as the routine waits on it.
        co_await WaitUntil([flag] { return *flag; });
        j.push_back("until");
    }
    Async<int> Child()
    {
        co_await WaitForNextFrame{};
        co_return 42;
    }
    Coroutine Parent()
    {
        const int v = co_await Child();
        j.push_back("child:" + std::to_string(v));
    }
    Coroutine Forever(int* ticks)
    {
        while (true)
        {
            // Counts before waiting, so starting the routine already gives 1 and n frames give n +
            // 1.
            ++*ticks;
            co_await WaitForNextFrame{};
        }
    }
    Coroutine DeactivatesItself()
    {
        j.push_back("a");
        gameObject().SetActive(false);
        j.push_back("b"); // runs on to the next wait
        co_await WaitForNextFrame{};
        j.push_back("never");
    }
    Coroutine Realtime(float s)
    {
        co_await WaitForSecondsRealtime(s);
        j.push_back("real");
    }
    Coroutine Throws()
    {
        // Waits first, so that the exception arises while a frame runs and not inside
        // StartCoroutine.
        co_await WaitForNextFrame{};
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public EngineTest::WorldTest
{
protected:
    Host* host = nullptr;
    void SetUp() override { host = world->CreateGameObject("host")->AddComponent<Host>(); }
};
} // namespace

TEST_F(RoutineTest, RunsSynchronouslyToTheFirstWait)
{
    RoutineHandle h = host->StartCoroutine(host->Waits(1.0f));
    EXPECT_EQ(host->j, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(h.IsRunning());
}

TEST_F(RoutineTest, SecondsWaitsAreFrameQuantised)
{
    // Cases: (wait, expected frame of resumption) with dt = 1/64.
    struct Case
    {
        float wait;
        int frame;
    };
    // The wait ends in the first frame whose time reaches it: 0.51 s is 32.64 frames, so it
    // resumes in frame 33. A wait of 0 still gives up the current step and resumes in frame 1.
    for (Case c : {Case{0.5f, 32}, Case{0.51f, 33}, Case{0.0f, 1}, Case{1.0f / 64.0f, 1}})
    {
        // The old world is destroyed before the next is built, so the two do not overlap. The
        // frame count starts afresh, and host has to be created again because the old one went
        // with its world.
        world = nullptr;
        world = std::make_unique<World>();
        host = world->CreateGameObject("host")->AddComponent<Host>();
        host->StartCoroutine(host->Waits(c.wait));
        Tick(40);
        // Stops the test here if the routine did not finish, since the next line reads the second
        // entry.
        ASSERT_EQ(host->j.size(), 2u) << c.wait;
        EXPECT_EQ(host->j[1], "after:" + std::to_string(c.frame)) << c.wait;
    }
}

TEST_F(RoutineTest, NextFrameAndEndOfFrame)
{
    host->StartCoroutine(host->Frames());
    Tick(2);
    // The end-of-frame wait begins during frame 1 and ends in that same frame, so "f1" and "eof"
    // carry the same number.
    EXPECT_EQ(host->j, (std::vector<std::string>{"f0:0", "f1:1", "eof:1"}));
}

TEST_F(RoutineTest, WaitUntilPollsEachFrame)
{
    bool flag = false;
    host->StartCoroutine(host->Until(&flag));
    Tick(3);
    EXPECT_TRUE(host->j.empty());
    flag = true;
    Tick();
    EXPECT_EQ(host->j, (std::vector<std::string>{"until"}));
}

TEST_F(RoutineTest, ChildRoutineReturnsItsValue)
{
    host->StartCoroutine(host->Parent());
    Tick();
    // The child's one-frame wait is the whole delay: the parent receives 42 and goes on within the
    // same frame.
    EXPECT_EQ(host->j, (std::vector<std::string>{"child:42"}));
}

TEST_F(RoutineTest, StopByHandleAndStopAll)
{
    int a = 0, b = 0;
    RoutineHandle ha = host->StartCoroutine(host->Forever(&a));
    host->StartCoroutine(host->Forever(&b));
    Tick(2);
    ha.Stop();
    EXPECT_FALSE(ha.IsRunning());
    Tick(2);
    // One count at the start and two frames give 3, where a stays after its Stop; b goes on to 1 +
    // 4 = 5.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    host->StopAllCoroutines();
    Tick(2);
    EXPECT_EQ(b, 5);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndReactivationDoesNotResumeThem)
{
    int n = 0;
    RoutineHandle h = host->StartCoroutine(host->Forever(&n));
    Tick();
    host->gameObject().SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    host->gameObject().SetActive(true);
    Tick(3);
    // One count from the start and one from the first frame. Three active frames add nothing,
    // because the routine was ended and not paused.
    EXPECT_EQ(n, 2);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsObjectRunsToItsNextWaitThenEnds)
{
    RoutineHandle h = host->StartCoroutine(host->DeactivatesItself());
    EXPECT_EQ(host->j, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(h.IsRunning());
    host->gameObject().SetActive(true);
    Tick(3);
    EXPECT_EQ(host->j.size(), 2u);
}

TEST_F(RoutineTest, DestructionStopsRoutines)
{
    int n = 0;
    RoutineHandle h = host->StartCoroutine(host->Forever(&n));
    world->Destroy(&host->gameObject());
    Tick(3);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(n, 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused)
{
    host->gameObject().SetActive(false);
    int n = 0;
    RoutineHandle h = host->StartCoroutine(host->Forever(&n));
    EXPECT_FALSE(h.IsRunning());
    // Refused before the body runs at all: otherwise the part ahead of the first wait would have
    // made this 1.
    EXPECT_EQ(n, 0);
    EXPECT_EQ(log.ErrorCount(), 1u);
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale)
{
    // Scaled time stands still, so the scaled wait stays at "begin". The real-time wait of 0.25 s
    // needs 16 of the 20 frames.
    world->GetTime().timeScale = 0.0f;
    host->StartCoroutine(host->Waits(0.25f));
    host->StartCoroutine(host->Realtime(0.25f));
    Tick(20);
    EXPECT_EQ(host->j, (std::vector<std::string>{"begin", "real"}));
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsTheRoutine)
{
    RoutineHandle h = host->StartCoroutine(host->Throws());
    Tick(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.Contains("Exception in a routine: boom"));
}

TEST_F(RoutineTest, AsyncLoadResolvesOnALaterFrame)
{
    world->GetService<Engine::Assets>().RegisterValue<int>("Assets/Test/Number", std::make_shared<int>(5));
    class Loader : public Component
    {
    public:
        int got = 0;
        std::uint64_t frame = 0;
        Coroutine Run()
        {
            auto v = co_await GetWorld().GetService<Engine::Assets>().LoadAsync<int>("Assets/Test/Number");
            // A failed load would give -1, which differs from the 0 of a load that has not come
            // back yet.
            got = v ? *v : -1;
            frame = Time::FrameCount();
        }
    };
    auto* l = world->CreateGameObject("l")->AddComponent<Loader>();
    l->StartCoroutine(l->Run());
    // Although the value is already registered, awaiting it gives up control, so the result is not
    // there when StartCoroutine returns.
    EXPECT_EQ(l->got, 0);
    Tick();
    EXPECT_EQ(l->got, 5);
    EXPECT_EQ(l->frame, 1u);
}
