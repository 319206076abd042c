#pragma once
// The device's vibration presets. The desktop has no vibration motor: every request is recorded
// (tests read them) and nothing else happens. A world service (World::GetService<Haptics>).

#include <cstddef>
#include <vector>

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

    void Play(EPreset preset) { played_.push_back(preset); }
    const std::vector<EPreset>& Played() const { return played_; }
    std::size_t Count(EPreset preset) const;

  private:
    std::vector<EPreset> played_;
};

} // namespace Engine
