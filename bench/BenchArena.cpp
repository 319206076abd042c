/*
 * Builds a world with the arena loaded for benchmarks, and measures it. The caller owns the world
 * and ticks it; the segment count reads the running match through the game's global accessor,
 * while the memory figures come from the Linux process status.
 */
#include "bench/BenchArena.h"

#include <fstream>
#include <string>

#include "engine/Assets/Assets.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Platform/Paths.h"
#include "game/GameContent.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/PawnController.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundScene.h"
#include "game/Playground/PlaygroundState.h"
#include "showcase/StressArena.h"

namespace NemoraBench
{

std::unique_ptr<Engine::World> StartMatch(std::uint64_t seed, const StressShape* stress)
{
    Engine::Log::SetConsoleEnabled(false);
    Engine::WorldOptions o;
    o.seed = seed;
    // Replaces the world's default clock with a manual one.
    o.clock = std::make_unique<Engine::ManualClock>();
    auto world = std::make_unique<Engine::World>(std::move(o));
    Engine::Assets& assets = world->GetService<Engine::Assets>();
    assets.SetRoot(Engine::Paths::AssetRoot());
    Nemora::RegisterGameContent(*world, Nemora::GameContentOptions{false, false});
    // The stress shape goes in before the scene loads.
    if (stress != nullptr)
        Showcase::UseStressArena(*world, *stress);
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
    // Empty references and dead worms add nothing: living worms of 12 and 30 segments beside a
    // dead one of 50 give 42.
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
        // The key is compared with its colon. A line "VmRSS: 2048 kB" yields 2048 / 1024 = 2.0.
        if (key == field)
        {
            double kb = 0.0;
            status >> kb;
            return kb / 1024.0;
        }
        // Drops the rest of the line, so the next word read is a field name again.
        status.ignore(4096, '\n');
    }
    return 0.0;
}
} // namespace

double PeakResidentMB() { return StatusMB("VmHWM:"); }
double ResidentMB() { return StatusMB("VmRSS:"); }

} // namespace NemoraBench
