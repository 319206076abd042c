#pragma once
// A vibration motor the haptics service can drive: a game controller's rumble on the desktop.
// Rumble asks for one pulse of the two motors (strengths 0 to 65535) for the given time and answers
// whether a device took it; with no device attached it answers false and nothing happens.

#include <cstdint>

namespace Engine
{

class IRumbleDevice
{
  public:
    virtual ~IRumbleDevice() = default;
    virtual bool Rumble(std::uint16_t lowFrequency, std::uint16_t highFrequency,
                        std::uint32_t milliseconds) = 0;
};

} // namespace Engine
