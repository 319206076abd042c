#pragma once
// Sounds in the asset registry. Clips are registered as Engine::AudioClip values, by default at an
// address equal to the clip's name ("S_CollectSound", "S_Click_1", "Music_Loop"), and loaded with
// Assets::Load<AudioClip>(address) (a missing address logs an error and answers none).

#include <memory>
#include <string>

#include "engine/Assets/Assets.h"
#include "engine/Audio/AudioClip.h"

namespace Engine
{

class AudioClipAssets
{
  public:
    // At the clip's own name; a null clip is logged and not registered.
    static void Register(Assets& assets, std::shared_ptr<AudioClip> clip);
    static void Register(Assets& assets, const std::string& address, std::shared_ptr<AudioClip> clip);
    // Answers none without logging when nothing is there (for optional variants such as "S_Click_3").
    static std::shared_ptr<AudioClip> TryLoad(Assets& assets, const std::string& address);
};

} // namespace Engine
