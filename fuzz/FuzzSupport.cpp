/*
 * Gives the fuzz targets one process-wide world, a check that ends the process, and a hook
 * libFuzzer calls before any input.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/Core/Clock.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"

namespace Fuzz
{

void Require(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "fuzz target: property violated: %s\n", what);
    std::abort();
}

Engine::World& RunWorld()
{
    // The initialiser runs only on the first call, so whatever one input leaves in the world meets
    // the next.
    static std::unique_ptr<Engine::World> world = []
    {
        Engine::WorldOptions o;
        o.clock = std::make_unique<Engine::ManualClock>();
        return std::make_unique<Engine::World>(std::move(o));
    }();
    return *world;
}

} // namespace Fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Engine::Log::SetConsoleEnabled(false);
    return 0;
}
