#pragma once
// The desktop's vibration: the rumble of a connected game controller, through SDL. It starts SDL's
// game-controller subsystem when made (a failure is logged once and every pulse is then refused)
// and, at each pulse, uses the controller it opened while that stays attached, else opens the first
// one connected now (so a controller plugged in later is found). No controller, or one without
// rumble: the pulse is refused and nothing happens. Main thread only.

#include "engine/Platform/IRumbleDevice.h"

struct _SDL_GameController;

namespace Engine
{

class SdlGameControllerRumble : public IRumbleDevice
{
  public:
    SdlGameControllerRumble();
    ~SdlGameControllerRumble() override;
    SdlGameControllerRumble(const SdlGameControllerRumble&) = delete;
    SdlGameControllerRumble& operator=(const SdlGameControllerRumble&) = delete;

    bool Rumble(std::uint16_t lowFrequency, std::uint16_t highFrequency, std::uint32_t milliseconds) override;

  private:
    // The attached controller to pulse, opening one when needed; null when none is connected.
    _SDL_GameController* Controller();
    void Close();

    bool subsystem_ = false;
    _SDL_GameController* controller_ = nullptr;
};

} // namespace Engine
