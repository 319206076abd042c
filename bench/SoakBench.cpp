// The authored match played for an hour of simulated time, headless, as the runner plays it (the
// autopilot declines the revive offer and plays again from the results, so the arena reloads
// again and again): the process's peak memory and the live objects after 600 s and after 3,600 s.
// Memory that grows with time shows as the two peaks drifting apart ("growth_pct" must stay
// under 5); a leak of objects shows in the object counts. Its own program, so no other
// benchmark's peak comes before it.
#include <benchmark/benchmark.h>

#include "bench/BenchArena.h"
#include "engine/Core/World.h"

namespace
{
constexpr float Dt = 1.0f / 60.0f;

void BM_SoakStandardMatchOneHour(benchmark::State& state)
{
    constexpr int FirstMark = 600 * 60;
    constexpr int SecondMark = 3600 * 60;
    double peak600 = 0.0, peak3600 = 0.0, rss600 = 0.0, rss3600 = 0.0;
    double objects600 = 0.0, objects3600 = 0.0;
    for (auto _ : state)
    {
        auto world = NemoraBench::StartMatch(1, nullptr);
        if (!world)
        {
            state.SkipWithError("the arena did not load");
            return;
        }
        for (int i = 0; i < FirstMark; ++i)
            world->Tick(Dt);
        peak600 = NemoraBench::PeakResidentMB();
        rss600 = NemoraBench::ResidentMB();
        objects600 = static_cast<double>(world->ObjectCount());
        for (int i = FirstMark; i < SecondMark; ++i)
            world->Tick(Dt);
        peak3600 = NemoraBench::PeakResidentMB();
        rss3600 = NemoraBench::ResidentMB();
        objects3600 = static_cast<double>(world->ObjectCount());
    }
    state.counters["peak_600s_MB"] = peak600;
    state.counters["peak_3600s_MB"] = peak3600;
    state.counters["growth_pct"] = peak600 > 0.0 ? 100.0 * (peak3600 - peak600) / peak600 : 0.0;
    state.counters["rss_600s_MB"] = rss600;
    state.counters["rss_3600s_MB"] = rss3600;
    state.counters["objects_600s"] = objects600;
    state.counters["objects_3600s"] = objects3600;
}
BENCHMARK(BM_SoakStandardMatchOneHour)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
