// Tween kernels: 5,000 concurrent move tweens advanced once per frame, against a baseline that
// writes the same eased positions to the same transforms by hand (the floor any tween system pays
// for the writes), plus a churn case that kills and restarts 500 of them every frame. Each reports
// the heap allocations per frame in the steady state (a counting global operator new in this
// binary; the "allocs/frame" counter, which must be 0). Two more cases model a crowd of worms
// punching their segments: 10,000 punches waiting out long delays beside a few running ones, and
// the regrowth pattern that kills a worm's 200 punches and makes new ones every frame.

#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include "engine/Core/Log.h"
#include "engine/Core/Transform.h"
#include "engine/Core/World.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/TweenManager.h"
#include "engine/Tween/Tweens.h"

namespace
{
using namespace Engine;

constexpr int Count = 5000;
constexpr float Dt = 1.0f / 60.0f;

std::vector<Transform*> MakeObjects(World& world)
{
    std::vector<Transform*> out;
    out.reserve(Count);
    for (int i = 0; i < Count; ++i)
    {
        Transform& t = world.CreateGameObject("t")->transform();
        t.SetPosition(Vector3(world.GetRandom().InsideUnitCircle() * 50.0f, 0.0f));
        out.push_back(&t);
    }
    return out;
}

Vector3 EndOf(const Transform& t)
{
    return t.Position() + Vector3(3.0f, -2.0f, 0.0f);
}

void BM_Update5000MoveTweens(benchmark::State& state)
{
    Log::SetConsoleEnabled(false);
    World world;
    for (Transform* t : MakeObjects(world))
        Tweens::Move(*t, EndOf(*t), 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    TweenManager& tweens = world.GetService<Engine::TweenManager>();
    for (int i = 0; i < 10; ++i)
        tweens.Update(Dt, Dt);
    const std::uint64_t before = NemoraBench::AllocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state)
    {
        tweens.Update(Dt, Dt);
        ++frames;
    }
    state.counters["allocs/frame"] = double(NemoraBench::AllocationCount() - before) / double(frames);
    state.counters["tweens"] = double(tweens.ActiveCount());
}
BENCHMARK(BM_Update5000MoveTweens)->Unit(benchmark::kMicrosecond);

// Baseline: the same eased yoyo moves written by hand, no tween system in between; each object
// keeps its own clock, as each tween does.
void BM_Baseline5000HandWrittenMoves(benchmark::State& state)
{
    Log::SetConsoleEnabled(false);
    World world;
    const std::vector<Transform*> transforms = MakeObjects(world);
    std::vector<Vector3> from, to;
    std::vector<double> clock(transforms.size(), 0.0);
    for (Transform* t : transforms)
    {
        from.push_back(t->Position());
        to.push_back(EndOf(*t));
    }
    const std::uint64_t before = NemoraBench::AllocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < transforms.size(); ++i)
        {
            clock[i] += Dt;
            const double cycle = clock[i] / 0.5;
            const long whole = static_cast<long>(cycle);
            float f = static_cast<float>(cycle - static_cast<double>(whole));
            if (whole % 2 == 1)
                f = 1.0f - f;
            transforms[i]->SetPosition(from[i] + (to[i] - from[i]) * Easing::Evaluate(Ease::InOutSine, f));
        }
        ++frames;
    }
    benchmark::DoNotOptimize(transforms.front()->Position());
    state.counters["allocs/frame"] = double(NemoraBench::AllocationCount() - before) / double(frames);
}
BENCHMARK(BM_Baseline5000HandWrittenMoves)->Unit(benchmark::kMicrosecond);

// 5,000 running moves; every frame 500 of them are killed by target and started afresh.
void BM_Churn500Of5000MoveTweensPerFrame(benchmark::State& state)
{
    Log::SetConsoleEnabled(false);
    World world;
    const std::vector<Transform*> transforms = MakeObjects(world);
    for (Transform* t : transforms)
        Tweens::Move(*t, EndOf(*t), 1.0f).SetLoops(-1, LoopType::Yoyo);
    TweenManager& tweens = world.GetService<Engine::TweenManager>();
    std::size_t next = 0;
    auto churn = [&]
    {
        for (int k = 0; k < 500; ++k)
        {
            Transform& t = *transforms[next];
            next = (next + 1) % transforms.size();
            tweens.KillTarget(&t.gameObject());
            tweens.Move(t, EndOf(t), 1.0f).SetLoops(-1, LoopType::Yoyo);
        }
        tweens.Update(Dt, Dt);
    };
    for (int i = 0; i < 20; ++i)
        churn();
    const std::uint64_t before = NemoraBench::AllocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state)
    {
        churn();
        ++frames;
    }
    state.counters["allocs/frame"] = double(NemoraBench::AllocationCount() - before) / double(frames);
    state.counters["tweens"] = double(tweens.ActiveCount());
}
BENCHMARK(BM_Churn500Of5000MoveTweensPerFrame)->Unit(benchmark::kMicrosecond);

constexpr int Waiting = 10000;
constexpr int Running = 100;
constexpr int SegmentsPerWorm = 200;
const Vector3 SegmentPunch(0.3f, 0.3f, 0.0f);

std::vector<Transform*> MakeSegments(World& world, int count)
{
    std::vector<Transform*> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(&world.CreateGameObject("segment")->transform());
    return out;
}

// 10,000 scale punches on distinct targets, each waiting out its delay (an hour plus a tenth of a
// second per place along its worm, so none starts however long the run), beside 100 punches that
// run for ever. "ns/tween" is the update's cost per alive tween per frame.
void BM_Update10000DelayedPunches(benchmark::State& state)
{
    Log::SetConsoleEnabled(false);
    World world;
    const std::vector<Transform*> segments = MakeSegments(world, Waiting + Running);
    TweenManager& tweens = world.GetService<Engine::TweenManager>();
    for (int i = 0; i < Waiting; ++i)
        tweens.PunchScale(*segments[static_cast<std::size_t>(i)], SegmentPunch, 0.25f, 1, 1.0f)
            .SetDelay(3600.0f + static_cast<float>(i % SegmentsPerWorm) * 0.1f)
            .OnComplete([] {});
    for (int i = Waiting; i < Waiting + Running; ++i)
        tweens.PunchScale(*segments[static_cast<std::size_t>(i)], SegmentPunch, 0.25f, 1, 1.0f).SetLoops(-1);
    for (int i = 0; i < 10; ++i)
        tweens.Update(Dt, Dt);
    const std::uint64_t before = NemoraBench::AllocationCount();
    std::uint64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        tweens.Update(Dt, Dt);
        ++frames;
    }
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters["ns/tween"] = ns / (double(frames) * double(tweens.ActiveCount()));
    state.counters["allocs/frame"] = double(NemoraBench::AllocationCount() - before) / double(frames);
    state.counters["tweens"] = double(tweens.ActiveCount());
}
BENCHMARK(BM_Update10000DelayedPunches)->Unit(benchmark::kMicrosecond);

// 50 worms of 200 segments; every frame one worm grows: its segments' punches are killed by target
// and made again, each delayed by a tenth of a second per place, as a growing worm does. About
// 10,000 tweens stay alive, nearly all waiting. "ns/tween" is the frame's cost per alive tween.
void BM_Regrow200Of10000DelayedPunchesPerFrame(benchmark::State& state)
{
    Log::SetConsoleEnabled(false);
    World world;
    const std::vector<Transform*> segments = MakeSegments(world, Waiting);
    TweenManager& tweens = world.GetService<Engine::TweenManager>();
    const std::size_t worms = segments.size() / SegmentsPerWorm;
    std::size_t next = 0;
    double aliveSum = 0.0;
    auto frame = [&]
    {
        for (std::size_t i = 0; i < SegmentsPerWorm; ++i)
        {
            Transform& t = *segments[next * SegmentsPerWorm + i];
            tweens.KillTarget(&t.gameObject());
            tweens.PunchScale(t, SegmentPunch, 0.25f, 1, 1.0f)
                .SetDelay(static_cast<float>(i) * 0.1f)
                .OnComplete([] {});
        }
        next = (next + 1) % worms;
        tweens.Update(Dt, Dt);
        aliveSum += double(tweens.ActiveCount());
    };
    for (std::size_t i = 0; i < 2 * worms; ++i)
        frame();
    aliveSum = 0.0;
    const std::uint64_t before = NemoraBench::AllocationCount();
    std::uint64_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        frame();
        ++frames;
    }
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters["ns/tween"] = ns / aliveSum;
    state.counters["allocs/frame"] = double(NemoraBench::AllocationCount() - before) / double(frames);
    state.counters["tweens"] = aliveSum / double(frames);
}
BENCHMARK(BM_Regrow200Of10000DelayedPunchesPerFrame)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
