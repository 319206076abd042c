#pragma once
// Shared pieces of the audio tests: a world fixture whose audio system records into the null
// back end, and clips of exact lengths.

#include <memory>
#include <string>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/NullAudioBackend.h"
#include "tests/engine/EngineTestUtil.h"

namespace EngineTest
{

// A mono clip of `frames` samples at 32 kHz, so lengths in 1/64 s steps are exact in frames.
inline std::shared_ptr<Engine::AudioClip> TestClip(const std::string& name, float seconds)
{
    const auto frames = static_cast<std::size_t>(seconds * 32000.0f);
    return Engine::AudioClip::FromFloat(name, 32000, 1, std::vector<float>(frames, 0.25f));
}

class AudioWorldTest : public WorldTest
{
  protected:
    Engine::AudioSystem& Audio() { return world->GetService<Engine::AudioSystem>(); }
    Engine::NullAudioBackend& Recorded() { return *Audio().Recorder(); }
    Engine::AudioSource* MakeSource(const std::string& name = "Speaker")
    {
        return world->CreateGameObject(name)->AddComponent<Engine::AudioSource>();
    }
};

} // namespace EngineTest
