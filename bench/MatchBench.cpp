// Whole arena matches, headless, as the runner builds them (the game's content, the autopilot
// steering the player's worm through the joystick, computer worms, pickups and effects):
// - the authored standard match: 60 s of play, its speed as a multiple of real time, and its heap
//   allocations in the steady state per frame and per worm segment per frame;
// - a stress match of 100 worms (a copy of the authored arena configuration with 100 worms on a
//   larger arena, every worm starting and coming back at the score that gives it the named
//   length) at three lengths, so the cost per segment can be compared in one run: the median and
//   the longest frame, the segments alive, and the process's peak resident memory.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "bench/BenchArena.h"
#include "engine/Assets/Assets.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Platform/Paths.h"
#include "game/Configs/ConfigAssets.h"
#include "game/Configs/PlaygroundConfigSO.h"
#include "game/Configs/WormPointsSO.h"
#include "game/GameContent.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/PawnController.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundScene.h"
#include "game/Playground/PlaygroundState.h"

using NemoraBench::LiveSegments;
using NemoraBench::PeakResidentMB;
using NemoraBench::StartMatch;
using NemoraBench::StressShape;

namespace
{
using Clock = std::chrono::steady_clock;
constexpr float Dt = 1.0f / 60.0f;

// 60 s of the authored match per iteration. The first 10 s (set-up, the first spawns, the pools
// filling) are played before the counts start.
void BM_StandardMatch60s(benchmark::State& state)
{
    constexpr int WarmFrames = 600;
    constexpr int Frames = 3600;
    double seconds = 0.0;
    std::uint64_t steadyAllocs = 0;
    std::int64_t steadySegmentFrames = 0;
    std::int64_t steadyFrames = 0;
    std::uint64_t seed = 1;
    for (auto _ : state)
    {
        auto world = StartMatch(seed++, nullptr);
        if (!world)
        {
            state.SkipWithError("the arena did not load");
            return;
        }
        const auto start = Clock::now();
        for (int i = 0; i < WarmFrames; ++i)
            world->Tick(Dt);
        const std::uint64_t before = NemoraBench::AllocationCount();
        for (int i = WarmFrames; i < Frames; ++i)
        {
            world->Tick(Dt);
            steadySegmentFrames += LiveSegments();
        }
        steadyAllocs += NemoraBench::AllocationCount() - before;
        steadyFrames += Frames - WarmFrames;
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        seconds += elapsed;
        state.SetIterationTime(elapsed);
    }
    const double played = 60.0 * static_cast<double>(state.iterations());
    state.counters["x_realtime"] = played / seconds;
    state.counters["allocs/frame"] = double(steadyAllocs) / double(std::max<std::int64_t>(steadyFrames, 1));
    state.counters["allocs/seg/frame"] =
        double(steadyAllocs) / double(std::max<std::int64_t>(steadySegmentFrames, 1));
    state.counters["segments"] = double(steadySegmentFrames) / double(std::max<std::int64_t>(steadyFrames, 1));
}
BENCHMARK(BM_StandardMatch60s)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One stress match per iteration: 2 s to settle, then 10 s of frames timed one by one.
void BM_StressMatch100Worms(benchmark::State& state)
{
    constexpr int WarmFrames = 120;
    constexpr int Frames = 600;
    StressShape shape;
    shape.segments = static_cast<int>(state.range(0));
    std::vector<double> frameMs;
    std::int64_t segmentFrames = 0;
    for (auto _ : state)
    {
        auto world = StartMatch(7, &shape);
        if (!world)
        {
            state.SkipWithError("the stress arena did not load");
            return;
        }
        for (int i = 0; i < WarmFrames; ++i)
            world->Tick(Dt);
        double total = 0.0;
        for (int i = 0; i < Frames; ++i)
        {
            const auto t0 = Clock::now();
            world->Tick(Dt);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            frameMs.push_back(ms);
            total += ms;
            segmentFrames += LiveSegments();
        }
        state.SetIterationTime(total / 1000.0);
    }
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const double segments = double(segmentFrames) / double(frameMs.size());
    state.counters["median_ms"] = median;
    state.counters["max_ms"] = sorted.back();
    state.counters["segments"] = segments;
    state.counters["ns/seg"] = segments > 0.0 ? median * 1e6 / segments : 0.0;
    state.counters["peak_rss_MB"] = PeakResidentMB();
}
BENCHMARK(BM_StressMatch100Worms)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
