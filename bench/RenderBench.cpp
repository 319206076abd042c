// The renderer under a stress scene: 5,000 sprites, 200 world-space labels and a 2,000-triangle
// mesh, drawn by the SDL back end with the software renderer into a 1280 x 720 surface (the
// renderer the screenshots use; no window, the window surface's pixel format). One iteration is one whole frame: the world's tick,
// gathering and sorting the draw list, drawing it and flushing the renderer. The frame benchmark
// reports frames per second; the profiled one also charges the drawing time to sprites, text and
// meshes (flushing the renderer where the kind of item changes) and the rest of the frame to
// "other" (gathering, sorting, the tick itself). The gallery benchmark draws the Gallery scene
// (every widget kind, text in two languages, the art library, the turning head) the same way.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/Assets/Assets.h"
#include "engine/Core/World.h"
#include "engine/Platform/Paths.h"
#include "engine/Render/Camera.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Sdl/SdlRenderBackend.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextRenderer.h"
#include "engine/Render/TextureStore.h"
#include "showcase/GalleryScene.h"

using namespace Engine;

namespace
{
constexpr int Width = 1280;
constexpr int Height = 720;
constexpr float OrthoSize = 10.0f; // 36 pixels per unit

class Spin : public Component
{
public:
    float speed = 30.0f;
    void Update() override
    {
        transform().SetLocalRotation(transform().LocalRotation() * Math::Euler(0.0f, speed * Time::DeltaTime(), 0.0f));
    }
};

// Wanders a sprite around its home so the list changes every frame.
class Drift : public Component
{
public:
    Vector2 home{0.0f};
    float phase = 0.0f;
    void Update() override
    {
        const float t = Time::ScaledTime() + phase;
        transform().SetPosition2D(home + Vector2(std::cos(t), std::sin(1.3f * t)) * 0.3f);
    }
};

std::shared_ptr<Sprite> MakePellet(World& w, int i)
{
    Image img(32, 32);
    const Color c(0.5f + 0.5f * std::sin(static_cast<float>(i)), 0.5f + 0.5f * std::cos(1.7f * static_cast<float>(i)),
                  0.7f, 1.0f);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const float d = glm::length(Vector2(static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f));
            img.BlendPixel(x, y, Colors::WithAlpha(c, Math::Clamp01(15.5f - d)));
        }
    auto tex = w.GetService<TextureStore>().Register("pellet" + std::to_string(i), std::move(img));
    return Sprite::Create("pellet", tex, 32.0f / (20.0f / 36.0f)); // 20 pixels across on screen
}

struct Stress
{
    bool sprites = true;
    bool labels = true;
    bool mesh = true;
};

class Scene
{
public:
    // The gallery instead of the stress content.
    struct GalleryTag
    {
    };
    explicit Scene(GalleryTag)
    {
        Open();
        world_->GetService<Engine::Assets>().SetRoot(Paths::AssetRoot());
        Showcase::RegisterGalleryScene(*world_);
        world_->LoadSceneNow(Showcase::GallerySceneName);
        Frame();
        Frame();
    }
    explicit Scene(const Stress& s)
    {
        Open();
        BuildStress(s);
        // First frames rasterise labels and upload textures; the benchmark measures the steady state.
        Frame();
        Frame();
    }

private:
    void Open()
    {
        // The pixel format of the offscreen and X11 window surfaces the software renderer draws on.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_RGB888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        WorldOptions o;
        o.clock = std::make_unique<ManualClock>();
        world_ = std::make_unique<World>(std::move(o));
        auto backend = std::make_unique<SdlRenderBackend>(renderer_);
        backend_ = backend.get();
        world_->GetService<RenderSystem>().SetBackend(std::move(backend));
        world_->GetService<RenderSystem>().SetDrawing(true);
    }
    void BuildStress(const Stress& s)
    {
        GameObject* cam = world_->CreateGameObject("Camera");
        cam->transform().SetPosition(Vector3(0.0f, 0.0f, -20.0f));
        cam->AddComponent<Camera>()->SetOrthographicSize(OrthoSize);
        const float halfW = OrthoSize * Width / Height;

        RandomSource rnd(5);
        if (s.sprites)
        {
            std::shared_ptr<Sprite> pellets[8];
            for (int i = 0; i < 8; ++i)
                pellets[i] = MakePellet(*world_, i);
            for (int i = 0; i < 5000; ++i)
            {
                GameObject* go = world_->CreateGameObject("Pellet");
                auto* d = go->AddComponent<Drift>();
                d->home = Vector2(rnd.Range(-halfW, halfW), rnd.Range(-OrthoSize, OrthoSize));
                d->phase = rnd.Range(0.0f, 6.0f);
                auto* r = go->AddComponent<SpriteRenderer>();
                r->SetSprite(pellets[i % 8]);
                r->SetSortingOrder(i % 3);
            }
        }
        if (s.labels)
            for (int i = 0; i < 200; ++i)
            {
                GameObject* go = world_->CreateGameObject("Label");
                go->transform().SetPosition2D(Vector2(rnd.Range(-halfW, halfW), rnd.Range(-OrthoSize, OrthoSize)));
                auto* t = go->AddComponent<TextRenderer>();
                t->SetText("Worm " + std::to_string(i));
                t->Style().size = 0.5f;
                t->Style().outline = 1.5f;
                t->SetSortingLayer(1);
            }
        if (s.mesh)
        {
            GameObject* go = world_->CreateGameObject("Head");
            go->AddComponent<Spin>();
            auto* m = go->AddComponent<MeshRenderer>();
            m->SetMesh(Mesh::UvSphere(6.0f, 25, 40)); // 2,000 triangles
            auto mat = std::make_shared<Material>("Skin");
            mat->SetMainColor(Color(0.4f, 0.8f, 0.5f, 1.0f));
            m->SetSharedMaterial(mat);
            m->SetSortingLayer(2);
        }
    }

public:
    ~Scene()
    {
        world_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    void Frame()
    {
        world_->Tick(1.0f / 60.0f);
        SDL_RenderFlush(renderer_);
    }
    SdlRenderBackend& Backend() { return *backend_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SdlRenderBackend* backend_ = nullptr;
    std::unique_ptr<World> world_;
};

void Run(benchmark::State& state, const Stress& s)
{
    Scene scene(s);
    for (auto _ : state)
        scene.Frame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_StressFrame(benchmark::State& state) { Run(state, Stress{}); }
void BM_GalleryFrame(benchmark::State& state)
{
    Scene scene{Scene::GalleryTag{}};
    for (auto _ : state)
        scene.Frame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
void BM_SpritesOnly(benchmark::State& state) { Run(state, Stress{true, false, false}); }
void BM_LabelsOnly(benchmark::State& state) { Run(state, Stress{false, true, false}); }
void BM_MeshOnly(benchmark::State& state) { Run(state, Stress{false, false, true}); }
void BM_EmptyFrame(benchmark::State& state) { Run(state, Stress{false, false, false}); }

void BM_StressFrameProfiled(benchmark::State& state)
{
    Scene scene(Stress{});
    scene.Backend().SetProfiling(true);
    double sprites = 0, text = 0, mesh = 0, clear = 0, total = 0;
    for (auto _ : state)
    {
        const std::uint64_t t0 = SDL_GetPerformanceCounter();
        scene.Frame();
        total += static_cast<double>(SDL_GetPerformanceCounter() - t0) / static_cast<double>(SDL_GetPerformanceFrequency());
        const SdlDrawStats& st = scene.Backend().Stats();
        sprites += st.seconds[static_cast<std::size_t>(DrawKind::Sprite)];
        text += st.seconds[static_cast<std::size_t>(DrawKind::Text)];
        mesh += st.seconds[static_cast<std::size_t>(DrawKind::Mesh)];
        clear += st.clearSeconds;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (total > 0.0)
    {
        state.counters["sprites_pct"] = 100.0 * sprites / total;
        state.counters["text_pct"] = 100.0 * text / total;
        state.counters["mesh_pct"] = 100.0 * mesh / total;
        state.counters["clear_pct"] = 100.0 * clear / total;
        state.counters["other_pct"] = 100.0 * (total - sprites - text - mesh - clear) / total;
    }
}
} // namespace

BENCHMARK(BM_StressFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StressFrameProfiled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeshOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
