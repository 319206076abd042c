/*
 * Grades a device by its facts; a non-handheld returns first, so its graphics memory of 0 never
 * counts against it.
 */
#include "engine/Platform/DeviceFactsTier.h"

namespace Engine
{

std::string DeviceFactsTier::Of(const DeviceFacts& Facts)
{
    if (!Facts.handheld)
        return "upper";
    const bool bUpper = Facts.memoryMegabytes >= 5001 && Facts.graphicsMemoryMegabytes >= 2001 && Facts.cores >= 8 &&
                        Facts.screenHeight >= 1920 && Facts.screenWidth >= 1080;
    return bUpper ? "upper" : "lower";
}

} // namespace Engine
