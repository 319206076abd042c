// The match on screen: the arena scene "Playground" (its worms, food, boosts, effect visuals, the
// screen's joystick) drawn by the SDL back end with the software renderer into a 1280 x 720
// surface, as the screenshots and the window draw it. One iteration is one whole frame: the
// world's tick (the match itself) plus gathering, sorting and drawing the list. The standard match
// plays with the shipped configuration; the stress match with a copy of it patched to 100 worms.
// Each reports frames per second ("fps"); the empty-frame benchmark is the baseline of the run:
// the same surface and renderer with nothing in the world. All three are named BM_Render..., so
// `bench/run --benchmark_filter=Render` runs them alone.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Assets/Assets.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Paths.h"
#include "engine/Render/DrawItem.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Sdl/SdlRenderBackend.h"
#include "game/Configs/ConfigAssets.h"
#include "game/Configs/PlaygroundConfigSO.h"
#include "game/GameContent.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundScene.h"
#include "showcase/StressArena.h"
#include "game/Playground/PlaygroundState.h"

using namespace Engine;

namespace
{
constexpr int Width = 1280;
constexpr int Height = 720;
constexpr float Step = 1.0f / 60.0f;

class Match
{
  public:
    // WormCount 0: the shipped configuration. bEmpty: no scene at all (the baseline).
    explicit Match(int WormCount, bool bEmpty = false)
    {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGB888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        WorldOptions o;
        o.clock = std::make_unique<ManualClock>();
        o.seed = 7;
        world_ = std::make_unique<World>(std::move(o));
        world_->GetService<Engine::InputState>().SetScreenSize(Vector2(Width, Height));
        auto backend = std::make_unique<SdlRenderBackend>(renderer_);
        backend_ = backend.get();
        world_->GetService<RenderSystem>().SetBackend(std::move(backend));
        world_->GetService<RenderSystem>().SetDrawing(true);
        if (bEmpty)
            return;
        world_->GetService<Engine::Assets>().SetRoot(Paths::AssetRoot());
        Nemora::GameContentOptions content;
        content.generateSamples = false; // sound plays no part in a frame's cost
        Nemora::RegisterGameContent(*world_, content);
        if (WormCount > 0)
        {
            Showcase::StressShape shape;
            shape.worms = WormCount;
            shape.arenaSide = 0.0f;
            Showcase::UseStressArena(*world_, shape);
        }
        Nemora::RegisterGameScenes(*world_, Nemora::GameSceneOptions{});
        world_->LoadSceneNow(Nemora::Playground::SceneName);
        // Past the set-up (a big match takes a while to make its worms) and the first rasterising
        // of labels and pictures: the steady match.
        auto running = []
        {
            const Nemora::Playground* game = Nemora::Playground::I();
            return game != nullptr && game->NState && game->NState->bRunning;
        };
        for (int i = 0; i < 3600 && !running(); ++i)
            Frame();
        for (int i = 0; i < 120; ++i)
            Frame();
        const Nemora::Playground* game = Nemora::Playground::I();
        worms_ = game != nullptr && game->NState ? game->NState->AllControllers.size() : 0;
    }
    ~Match()
    {
        world_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    void Frame()
    {
        world_->Tick(Step);
        SDL_RenderFlush(renderer_);
    }
    // The worms of the match once it runs.
    std::size_t Worms() const { return worms_; }
    SdlRenderBackend& Backend() { return *backend_; }

  private:
    SdlRenderBackend* backend_ = nullptr;
    std::size_t worms_ = 0;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<World> world_;
};

// Also charges the drawing time to the kinds of item (sprites, shapes, text, meshes) and reports
// the share of the frame each took, and how many items and triangles a frame draws.
void Run(benchmark::State& state, Match& match)
{
    match.Backend().SetProfiling(true);
    std::array<double, 8> kinds{};
    double total = 0.0;
    for (auto _ : state)
    {
        const std::uint64_t t0 = SDL_GetPerformanceCounter();
        match.Frame();
        total += static_cast<double>(SDL_GetPerformanceCounter() - t0) /
                 static_cast<double>(SDL_GetPerformanceFrequency());
        const SdlDrawStats& st = match.Backend().Stats();
        for (std::size_t k = 0; k < kinds.size(); ++k)
            kinds[k] += st.seconds[k];
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["worms"] = static_cast<double>(match.Worms());
    const SdlDrawStats& st = match.Backend().Stats();
    std::uint64_t items = 0;
    for (std::uint64_t n : st.items)
        items += n;
    state.counters["items"] = static_cast<double>(items);
    state.counters["triangles"] = static_cast<double>(st.triangles);
    if (total <= 0.0)
        return;
    auto share = [&](std::initializer_list<DrawKind> of)
    {
        double s = 0.0;
        for (DrawKind k : of)
            s += kinds[static_cast<std::size_t>(k)];
        return 100.0 * s / total;
    };
    state.counters["sprites_pct"] = share({DrawKind::Sprite});
    state.counters["shapes_pct"] =
        share({DrawKind::Circle, DrawKind::Ring, DrawKind::RoundedRect, DrawKind::Line});
    state.counters["text_pct"] = share({DrawKind::Text});
    state.counters["mesh_pct"] = share({DrawKind::Mesh, DrawKind::Geometry});
}

void BM_RenderEmptyFrame(benchmark::State& state)
{
    Match match(0, true);
    Run(state, match);
}
void BM_RenderStandardMatchFrame(benchmark::State& state)
{
    Match match(0);
    Run(state, match);
}
void BM_RenderStressMatchFrame100Worms(benchmark::State& state)
{
    Match match(100);
    Run(state, match);
}
} // namespace

BENCHMARK(BM_RenderEmptyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderStandardMatchFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_RenderStressMatchFrame100Worms)->Unit(benchmark::kMillisecond)->MinTime(3.0);

BENCHMARK_MAIN();
