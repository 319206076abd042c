#pragma once
// The mediation service's record of a failed load or display: its code (with the service's name
// for it), message, load-failure information and the waterfall that was tried. A plain record.
#include <string>

#include "engine/Platform/MediationWaterfallInfo.h"

namespace Engine
{

struct MediationErrorInfo
{
    // Codes the service reports and the wrappers test.
    static constexpr int NoFill = 204;
    static constexpr int FullscreenAlreadyShowing = -23;
    static constexpr int ActivitiesDestroyedOnPause = -5602;
    static constexpr int NetworkError = -1009;
    static constexpr int DisplayFailed = -4205;

    int Code = 0;
    std::string Message;
    std::string AdLoadFailureInfo;
    MediationWaterfallInfo WaterfallInfo;

    // The service's name for a code ("NO_FILL", ...); "UNSPECIFIED" for a code it does not name.
    static const char* CodeName(int Code);
};

} // namespace Engine
