#pragma once
// A loot-box reminder: its identifier, local delivery time, title and body. A plain record.
#include <string>

#include "engine/Core/Clock.h"

namespace Nemora
{

struct ChestNotification
{
    std::string UID;
    Engine::Clock::TimePoint DT{}; // local time
    std::string Title;
    std::string Body;
};

} // namespace Nemora
