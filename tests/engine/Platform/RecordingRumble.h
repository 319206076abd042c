#pragma once
// A rumble device for tests: it takes every pulse and keeps it, as a connected controller would
// play it.
#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/Platform/IRumbleDevice.h"

namespace EngineTest
{

class RecordingRumble : public Engine::IRumbleDevice
{
  public:
    std::vector<std::tuple<std::uint16_t, std::uint16_t, std::uint32_t>> Pulses;

    bool Rumble(std::uint16_t lowFrequency, std::uint16_t highFrequency, std::uint32_t milliseconds) override
    {
        Pulses.emplace_back(lowFrequency, highFrequency, milliseconds);
        return true;
    }
};

} // namespace EngineTest
