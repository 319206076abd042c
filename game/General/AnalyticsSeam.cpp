/*
 * Appends custom events, in call order, to a list held by a service of the world; bSendToAll has
 * no effect.
 */
#include "game/General/AnalyticsSeam.h"

#include "engine/Core/World.h"

namespace Nemora
{

AnalyticsSeam& AnalyticsSeam::Of(Engine::World& World) { return World.GetService<AnalyticsSeam>(); }

// Requires a current world, as the pointer is dereferenced directly.
AnalyticsSeam& AnalyticsSeam::Current() { return Of(*Engine::World::Current()); }

void AnalyticsSeam::CustomEvent(const std::string& Name, const std::map<std::string, int>& Parameters,
                                bool /*bSendToAll*/)
{
    Events.push_back(FEvent{Name, Parameters});
}

} // namespace Nemora
