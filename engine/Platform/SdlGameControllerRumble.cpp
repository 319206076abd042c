/*
 * Sends rumble pulses to one game controller, which it owns and opens lazily. Rumble asks
 * Controller for a usable handle each time, and Controller replaces one whose device is gone.
 */
#include "engine/Platform/SdlGameControllerRumble.h"

#include <SDL.h>

#include "engine/Core/Log.h"

namespace Engine
{

SdlGameControllerRumble::SdlGameControllerRumble()
{
    subsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!subsystem_)
        Log::Warning(fmt::format("[Haptics] No game controllers, so no vibration: {}", SDL_GetError()));
}

SdlGameControllerRumble::~SdlGameControllerRumble()
{
    // The controller is closed before its subsystem is shut down, and the subsystem is released
    // only if the constructor started it.
    Close();
    if (subsystem_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGameControllerRumble::Close()
{
    if (controller_ != nullptr)
        SDL_GameControllerClose(controller_);
    controller_ = nullptr;
}

SDL_GameController* SdlGameControllerRumble::Controller()
{
    if (controller_ != nullptr && SDL_GameControllerGetAttached(controller_) == SDL_TRUE)
        return controller_;
    // Frees a detached controller's handle before looking for another.
    Close();
    // A device that fails to open leaves controller_ null, so the loop tries the next one.
    for (int i = 0; i < SDL_NumJoysticks() && controller_ == nullptr; ++i)
        if (SDL_IsGameController(i) == SDL_TRUE)
            controller_ = SDL_GameControllerOpen(i);
    return controller_;
}

bool SdlGameControllerRumble::Rumble(std::uint16_t lowFrequency, std::uint16_t highFrequency,
                                     std::uint32_t milliseconds)
{
    if (!subsystem_)
        return false;
    SDL_GameController* controller = Controller();
    return controller != nullptr &&
           SDL_GameControllerRumble(controller, lowFrequency, highFrequency, milliseconds) == 0;
}

} // namespace Engine
