#include "bench/BenchArena.h"

#include <fstream>
#include <string>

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

namespace NemoraBench
{

// Smallest score whose length curve gives at least the wanted number of segments (a worm's body
// is the curve's length plus its first segment).
namespace
{
int ScoreForSegments(const Nemora::WormPointsSO& curves, int segments)
{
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

std::unique_ptr<Engine::World> StartMatch(std::uint64_t seed, const StressShape* stress)
{
    Engine::Log::SetConsoleEnabled(false);
    Engine::WorldOptions o;
    o.seed = seed;
    o.clock = std::make_unique<Engine::ManualClock>();
    auto world = std::make_unique<Engine::World>(std::move(o));
    Engine::Assets& assets = world->GetService<Engine::Assets>();
    assets.SetRoot(Engine::Paths::AssetRoot());
    Nemora::RegisterGameContent(*world, Nemora::GameContentOptions{false, false});
    if (stress != nullptr)
    {
        // The authored record, changed as a designer would for the stress run, read by the
        // game's own loader (which checks every value).
        const StressShape shape = *stress;
        assets.Register<Nemora::PlaygroundConfigSO>(
            Nemora::ConfigAssets::PlaygroundConfigAddress,
            [&assets, shape]() -> std::shared_ptr<Nemora::PlaygroundConfigSO> {
                auto json = assets.LoadJsonFile(Nemora::ConfigAssets::PlaygroundConfigFile);
                if (!json)
                    return nullptr;
                const auto authored = Nemora::PlaygroundConfigSO::FromJson(*json, "stress");
                if (!authored)
                    return nullptr;
                const int score = ScoreForSegments(*authored->WormPointsConfig, shape.segments);
                (*json)["WormCount"] = shape.worms;
                (*json)["ArenaSize"] = {shape.arenaSide, shape.arenaSide};
                (*json)["InitialRoomScoreRange"] = {score, score + 1};
                (*json)["NewAIRespawnScoreRange"] = {score, score + 1};
                return Nemora::PlaygroundConfigSO::FromJson(*json, "stress");
            });
    }
    Nemora::RegisterGameScenes(*world, Nemora::GameSceneOptions{true, true, false});
    if (!world->LoadSceneNow(Nemora::Playground::SceneName))
        return nullptr;
    return world;
}

std::int64_t LiveSegments()
{
    if (!Nemora::Playground::Exist() || !Nemora::Playground::I()->NState)
        return 0;
    std::int64_t n = 0;
    for (const Engine::Ref<Nemora::PawnController>& ref : Nemora::Playground::I()->NState->AllControllers)
        if (const Nemora::PawnController* c = ref.Get())
            if (const Nemora::Pawn* p = c->MyPawn.Get(); p != nullptr && p->bAlive)
                n += static_cast<std::int64_t>(p->Body.size());
    return n;
}

namespace
{
double StatusMB(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key)
    {
        if (key == field)
        {
            double kb = 0.0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(4096, '\n');
    }
    return 0.0;
}
} // namespace

double PeakResidentMB() { return StatusMB("VmHWM:"); }
double ResidentMB() { return StatusMB("VmRSS:"); }

} // namespace NemoraBench
