/*
 * Forwards the component update to the EventSystem of its own world.
 */
#include "UI/EventSystemDriver.h"

#include "Core/World.h"
#include "UI/EventSystem.h"

namespace Engine::UI
{

void EventSystemDriver::Update() { GetWorld().GetService<EventSystem>().Process(GetWorld()); }

} // namespace Engine::UI
