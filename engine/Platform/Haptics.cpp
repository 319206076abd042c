#include "engine/Platform/Haptics.h"

#include <algorithm>

namespace Engine
{

Haptics::Pulse Haptics::PulseOf(EPreset preset)
{
    // Impacts are short taps growing in strength; the notification presets are longer and lean on
    // the low motor as they get worse.
    switch (preset)
    {
    case EPreset::LightImpact:
        return {0x1800, 0x5000, 40};
    case EPreset::MediumImpact:
        return {0x3800, 0x8000, 60};
    case EPreset::HeavyImpact:
        return {0x7000, 0xB000, 80};
    case EPreset::Success:
        return {0x2000, 0x9000, 120};
    case EPreset::Warning:
        return {0x6000, 0x6000, 150};
    case EPreset::Failure:
        return {0xA000, 0x4000, 200};
    }
    return {0, 0, 0};
}

void Haptics::Play(EPreset preset)
{
    played_.push_back(preset);
    if (device_)
    {
        const Pulse pulse = PulseOf(preset);
        device_->Rumble(pulse.lowFrequency, pulse.highFrequency, pulse.milliseconds);
    }
}

std::size_t Haptics::Count(EPreset preset) const
{
    return static_cast<std::size_t>(std::count(played_.begin(), played_.end(), preset));
}

} // namespace Engine
