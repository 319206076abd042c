// The frame loop itself: an empty frame of a world with 5,000 idle components, and a world of
// moving trigger circles, each with a count of heap allocations per frame in the steady state
// (a counting global operator new in this binary; reported as the "allocs/frame" counter, which
// must be 0).


#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Physics/Layers.h"
#include "engine/Physics/Physics2D.h"



namespace
{
using namespace Engine;

class Idle : public Component
{
};

class Drifter : public Component
{
public:
    Vector2 v{0.0f};
    void Update() override
    {
        Vector2 p = transform().Position2D() + v * Time::DeltaTime();
        for (int a = 0; a < 2; ++a)
            if (p[a] < -100.0f || p[a] > 100.0f)
                v[a] = -v[a];
        transform().SetPosition2D(p);
    }
};

class Waiter : public Component
{
public:
    Coroutine Loop()
    {
        while (true)
            co_await WaitForSeconds(0.25f);
    }
    void Start() override { StartCoroutine(Loop()); }
};

void BM_EmptyFrame5000IdleComponents(benchmark::State& state)
{
    Engine::Log::SetConsoleEnabled(false);
    World world;
    for (int i = 0; i < 5000; ++i)
        world.CreateGameObject("idle")->AddComponent<Idle>();
    for (int i = 0; i < 10; ++i)
        world.Tick(1.0f / 60.0f);
    const std::uint64_t before = NemoraBench::AllocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state)
    {
        world.Tick(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs/frame"] = double(NemoraBench::AllocationCount() - before) / double(frames);
}
BENCHMARK(BM_EmptyFrame5000IdleComponents)->Unit(benchmark::kMicrosecond);

// Baseline for the empty frame: the bare cost of calling 5,000 virtual Updates in a loop.
void BM_Baseline5000VirtualUpdates(benchmark::State& state)
{
    Engine::Log::SetConsoleEnabled(false);
    World world;
    std::vector<Component*> list;
    for (int i = 0; i < 5000; ++i)
        list.push_back(world.CreateGameObject("idle")->AddComponent<Idle>());
    for (auto _ : state)
    {
        for (Component* c : list)
            c->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Baseline5000VirtualUpdates)->Unit(benchmark::kMicrosecond);

void BM_FrameWithMovingTriggers(benchmark::State& state)
{
    Engine::Log::SetConsoleEnabled(false);
    World world;
    world.GetService<Engine::Physics2D>().SetLayerCollision(Layers::Default, Layers::Default, true);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
    {
        GameObject* go = world.CreateGameObject("c");
        go->transform().SetPosition2D(world.GetRandom().InsideUnitCircle() * 100.0f);
        go->AddComponent<Drifter>()->v = world.GetRandom().InsideUnitCircle() * 10.0f;
        go->AddComponent<CircleCollider2D>()->SetRadius(world.GetRandom().Range(0.3f, 1.5f));
        if (i % 50 == 0)
            go->AddComponent<Waiter>();
    }
    for (int i = 0; i < 120; ++i)
        world.Tick(1.0f / 60.0f);
    const std::uint64_t before = NemoraBench::AllocationCount();
    std::uint64_t frames = 0;
    for (auto _ : state)
    {
        world.Tick(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs/frame"] = double(NemoraBench::AllocationCount() - before) / double(frames);
}
BENCHMARK(BM_FrameWithMovingTriggers)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Tearing a world down: N objects with a component each under one container (as a pool keeps
// them), each with a child. The cost per object ("ns/object") stays flat as N grows when teardown
// is linear in the objects.
void BM_TeardownWorldOfPooledObjects(benchmark::State& state)
{
    Engine::Log::SetConsoleEnabled(false);
    const int n = static_cast<int>(state.range(0));
    double seconds = 0.0;
    for (auto _ : state)
    {
        auto world = std::make_unique<World>();
        GameObject* container = world->CreateGameObject("Pool");
        for (int i = 0; i < n; ++i)
        {
            GameObject* go = world->CreateGameObject("pooled", &container->transform());
            go->AddComponent<Waiter>();
            world->CreateGameObject("visual", &go->transform());
        }
        world->Tick(1.0f / 60.0f);
        const auto t0 = std::chrono::steady_clock::now();
        world.reset();
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        seconds += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.counters["ns/object"] = seconds * 1e9 / (double(state.iterations()) * 2.0 * n);
}
BENCHMARK(BM_TeardownWorldOfPooledObjects)->Arg(1000)->Arg(10000)->Arg(40000)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
