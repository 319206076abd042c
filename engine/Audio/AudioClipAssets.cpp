/*
 * Registers ready-made clips as AudioClip values in the asset registry and looks up optional ones
 * quietly by testing Exists before Load.
 */
#include "engine/Audio/AudioClipAssets.h"

namespace Engine
{

void AudioClipAssets::Register(Assets& assets, std::shared_ptr<AudioClip> clip)
{
    if (!clip)
    {
        Log::Error("[Audio] Cannot register a null clip");
        return;
    }
    // The name is copied first because argument order is unspecified: clip could be moved from
    // before clip->Name() ran in the same call.
    const std::string address = clip->Name();
    Register(assets, address, std::move(clip));
}

void AudioClipAssets::Register(Assets& assets, const std::string& address, std::shared_ptr<AudioClip> clip)
{
    if (!clip)
    {
        Log::Error(fmt::format("[Audio] Cannot register a null clip at '{}'", address));
        return;
    }
    assets.RegisterValue<AudioClip>(address, std::move(clip));
}

std::shared_ptr<AudioClip> AudioClipAssets::TryLoad(Assets& assets, const std::string& address)
{
    if (!assets.Exists(address))
        return nullptr;
    return assets.Load<AudioClip>(address);
}

} // namespace Engine
