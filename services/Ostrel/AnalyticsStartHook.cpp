/*
 * Fetches the hook as a service of the given world.
 */
#include "services/Ostrel/AnalyticsStartHook.h"

#include "engine/Core/World.h"

namespace Ostrel
{

AnalyticsStartHook& AnalyticsStartHook::Of(Engine::World& World) { return World.GetService<AnalyticsStartHook>(); }

} // namespace Ostrel
