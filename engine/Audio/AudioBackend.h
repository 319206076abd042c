#pragma once
// What the audio system drives: a sink for voices (one playing clip each). The system owns the
// truth about what plays and for how long (on the engine clock); a back end only makes it heard
// (SdlAudioBackend) or keeps a journal of it (NullAudioBackend). Open() is called once, before any
// voice; every other call comes from the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Audio/AudioClip.h"

namespace Engine
{

using AudioVoiceId = std::uint64_t; // 0 = none

// One playing clip as the back end sees it.
struct AudioVoice
{
    AudioVoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    float volume =
        1.0f;          // its own volume: source volume times the one-shot scale (0 while the source is muted)
    float gain = 1.0f; // what reaches the output: volume times the master volume, 0 when muted
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    bool music = false; // the one music loop, on its own channel
};

class AudioBackend
{
  public:
    virtual ~AudioBackend() = default;
    virtual std::string_view Name() const = 0;
    // Opens the output device; false when there is none (FailureReason() says why).
    virtual bool Open() = 0;
    virtual std::string FailureReason() const { return {}; }
    // time: the engine clock (unscaled seconds) at the call.
    virtual void StartVoice(const AudioVoice& voice, double time) = 0;
    // An explicit stop (Stop(), a disabled or destroyed source, a replaced music loop).
    virtual void StopVoice(AudioVoiceId id, double time) = 0;
    // Volume, gain, loop or pitch of a playing voice changed.
    virtual void UpdateVoice(const AudioVoice& voice, double time) = 0;
    // The voice reached its end on the engine clock; the back end may forget it (its sound is
    // left to finish by itself).
    virtual void ReleaseVoice(AudioVoiceId /*id*/) {}
};

using AudioBackendFactory = std::function<std::unique_ptr<AudioBackend>()>;

} // namespace Engine
