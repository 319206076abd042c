/*
 * Replaces the arena's configuration with the authored one reshaped for load: worm count, arena
 * side and starting length. UseStressArena registers a loader that patches the JSON before parsing
 * it, and the match scene calls it just before running the ordinary arena builder.
 */
#include "showcase/StressArena.h"

#include <memory>

#include "engine/Assets/Assets.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "game/Configs/ConfigAssets.h"
#include "game/Configs/PlaygroundConfigSO.h"
#include "game/Configs/WormPointsSO.h"
#include "game/Playground/Playground.h"

namespace Showcase
{

namespace
{
// Smallest score whose length curve gives at least the wanted number of segments (a worm's body
// is the curve's length plus its first segment).
int ScoreForSegments(const Nemora::WormPointsSO& curves, int segments)
{
    // Binary search that relies on GetLength never falling as the score grows. If length 9 is
    // first reached at score 300, asking for 10 segments returns 300, since 9 + 1 >= 10. When even
    // MaxScore is too short, MaxScore is returned.
    int lo = 0;
    int hi = Nemora::PlaygroundConfigSO::MaxScore;
    while (lo < hi)
    {
        const int mid = lo + (hi - lo) / 2;
        if (curves.GetLength(mid) + 1 >= segments)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}
} // namespace

void UseStressArena(Engine::World& World, const StressShape& Shape)
{
    Engine::Assets& assets = World.GetService<Engine::Assets>();
    // The loader holds assets by reference, so that service must outlive the registration, while
    // Shape is copied.
    assets.Register<Nemora::PlaygroundConfigSO>(
        Nemora::ConfigAssets::PlaygroundConfigAddress,
        [&assets, Shape]() -> std::shared_ptr<Nemora::PlaygroundConfigSO> {
            auto json = assets.LoadJsonFile(Nemora::ConfigAssets::PlaygroundConfigFile);
            if (!json)
                return nullptr;
            // Parsed once unpatched, because the score search needs the authored length curves.
            const auto authored = Nemora::PlaygroundConfigSO::FromJson(*json, "stress");
            if (!authored)
                return nullptr;
            (*json)["WormCount"] = Shape.worms;
            if (Shape.arenaSide > 0.0f)
                (*json)["ArenaSize"] = {Shape.arenaSide, Shape.arenaSide};
            if (Shape.segments > 0)
            {
                // Both ranges start at the found score and span one point, so new and respawned
                // worms get nearly the same length.
                const int score = ScoreForSegments(*authored->WormPointsConfig, Shape.segments);
                (*json)["InitialRoomScoreRange"] = {score, score + 1};
                (*json)["NewAIRespawnScoreRange"] = {score, score + 1};
            }
            return Nemora::PlaygroundConfigSO::FromJson(*json, "stress");
        });
}

void RegisterStressMatchScene(Engine::World& World)
{
    Engine::SceneManager::Builder arena = World.GetScenes().BuilderOf(Nemora::Playground::SceneName);
    if (!arena)
    {
        Engine::Log::Error("StressMatch needs the arena scene registered first");
        return;
    }
    World.GetScenes().Register(StressMatchSceneName, [arena](Engine::World& w) {
        StressShape shape;
        // Zero fails the arenaSide > 0 test in the loader, so the authored arena size stays.
        shape.arenaSide = 0.0f;
        // Has to come before arena(w), so that the stress configuration is registered by the time
        // the arena is built.
        UseStressArena(w, shape);
        arena(w);
    });
}

} // namespace Showcase
