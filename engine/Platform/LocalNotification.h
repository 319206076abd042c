#pragma once
// One notification of the phone's local-notification package: what it shows, when it fires (local
// wall time, as the device's clock reads it) and how it looks. A plain record.
#include <chrono>
#include <optional>
#include <string>

#include "engine/Core/Clock.h"
#include "engine/Render/Color.h"

namespace Engine
{

struct LocalNotification
{
    std::string Title;
    std::string Text;
    std::string SmallIcon;
    std::string LargeIcon;
    std::string Group;
    Clock::TimePoint FireTime{}; // local time
    std::optional<Color> Tint;
    int Number = -1; // the badge number; -1 for none
    std::optional<std::chrono::seconds> RepeatInterval;
};

} // namespace Engine
