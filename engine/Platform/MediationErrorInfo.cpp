/*
 * Turns an error code into a fixed name for messages; the result is a string literal, so the
 * caller must not free it.
 */
#include "engine/Platform/MediationErrorInfo.h"

namespace Engine
{

const char* MediationErrorInfo::CodeName(int Code)
{
    switch (Code)
    {
    case NoFill: return "NO_FILL";
    case FullscreenAlreadyShowing: return "FULLSCREEN_AD_ALREADY_SHOWING";
    case ActivitiesDestroyedOnPause: return "ACTIVITIES_DESTROYED_ON_PAUSE";
    case NetworkError: return "NETWORK_ERROR";
    case DisplayFailed: return "AD_DISPLAY_FAILED";
    default: return "UNSPECIFIED";
    }
}

} // namespace Engine
