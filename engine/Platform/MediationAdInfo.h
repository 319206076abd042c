#pragma once
// The mediation service's record of one loaded or shown advertisement: its unit, the network that
// filled it, the revenue it paid (dollars) and the waterfall that found it. A plain record.
#include <string>

#include "engine/Platform/MediationWaterfallInfo.h"

namespace Engine
{

struct MediationAdInfo
{
    std::string AdUnitIdentifier;
    std::string AdFormat; // "BANNER", "INTER" or "REWARDED"
    std::string NetworkName;
    double Revenue = 0.0;
    MediationWaterfallInfo WaterfallInfo;
};

} // namespace Engine
