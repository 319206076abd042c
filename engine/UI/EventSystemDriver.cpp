/*
 * Forwards this component's update to its world's EventSystem, whose Process runs at most once per
 * frame.
 */
#include "engine/UI/EventSystemDriver.h"

#include "engine/Core/World.h"
#include "engine/UI/EventSystem.h"

namespace Engine::UI
{

void EventSystemDriver::Update() { GetWorld().GetService<EventSystem>().Process(GetWorld()); }

} // namespace Engine::UI
