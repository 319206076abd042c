#pragma once
// The waterfall an advertisement-mediation service went through for one load: its name, its test
// name and how long the load took. A plain record.
#include <cstdint>
#include <string>

namespace Engine
{

struct MediationWaterfallInfo
{
    std::string Name;
    std::string TestName;
    std::int64_t LatencyMillis = 0;
};

} // namespace Engine
