#pragma once
// The advertisement keywords' device tier: "upper" for a device that is not a handheld; a handheld
// is "upper" only with system memory of at least 5001 MB, graphics memory of at least 2001 MB, at
// least 8 processors and a screen at least 1080 wide and 1920 high as reported in its current
// orientation; "lower" otherwise.
#include <string>

#include "engine/Platform/Application.h"

namespace Engine
{

class DeviceFactsTier
{
public:
    static std::string Of(const DeviceFacts& Facts);
};

} // namespace Engine
