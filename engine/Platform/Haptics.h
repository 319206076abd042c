#pragma once
// The device's vibration presets. The desktop has no vibration motor of its own: a request plays
// the preset's pulse on the rumble device when one is set (a connected game controller in the
// window) and does nothing else otherwise. Every request is recorded (tests read them). A world
// service (World::GetService<Haptics>).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Platform/IRumbleDevice.h"

namespace Engine
{

class Haptics
{
  public:
    enum class EPreset
    {
        LightImpact,
        MediumImpact,
        HeavyImpact,
        Success,
        Warning,
        Failure
    };

    // One pulse of a rumble device's two motors.
    struct Pulse
    {
        std::uint16_t lowFrequency;
        std::uint16_t highFrequency;
        std::uint32_t milliseconds;
    };

    static Pulse PulseOf(EPreset preset);

    void Play(EPreset preset);
    const std::vector<EPreset>& Played() const { return played_; }
    std::size_t Count(EPreset preset) const;

    // The motor the presets play on; null: none (the default).
    void SetDevice(std::unique_ptr<IRumbleDevice> device) { device_ = std::move(device); }
    IRumbleDevice* Device() const { return device_.get(); }

  private:
    std::vector<EPreset> played_;
    std::unique_ptr<IRumbleDevice> device_;
};

} // namespace Engine
