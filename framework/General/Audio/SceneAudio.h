#pragma once
// A scene's sounds: its clips (named "S_" + identifier [+ "_" + variant]) and its music. At start it
// hands itself to the running Audio, which rebuilds its sound table from the clip names and starts
// (bSetBGMusicAtStart) or stops the music.

#include <memory>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Core/Component.h"

namespace Corvant
{

class SceneAudio : public Engine::Component
{
  public:
    std::vector<std::shared_ptr<const Engine::AudioClip>> AllClips;
    std::shared_ptr<const Engine::AudioClip> BGMusic; // may be none
    bool bSetBGMusicAtStart = true;

    void Start() override;
};

} // namespace Corvant
