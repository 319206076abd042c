// Tween kernels: 5,000 concurrent move tweens advanced once per frame, against a baseline that
// writes the same eased positions to the same transforms by hand (the floor any tween system pays
// for the writes), plus a churn case that kills and restarts 500 of them every frame. Each reports
// the heap allocations per frame in the steady state (a counting global operator new in this
// binary; the "allocs/frame" counter, which must be 0).

#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include "Core/World.h"
#include "Tween/Ease.h"
#include "Tween/TweenManager.h"
#include "Tween/Tweens.h"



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
    TweenManager& tweens = world.GetTweens();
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
    TweenManager& tweens = world.GetTweens();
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
} // namespace

BENCHMARK_MAIN();
