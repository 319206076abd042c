#pragma once
// The SDL_mixer back end: opens the audio device once (16-bit, stereo requested; the device's
// actual rate and channel count are honoured), plays each voice on a mixer channel (channel 0 is
// reserved for the music loop), sets channel volumes from the voice gains and converts clips to
// the device format once (pitch by resampling). The mixer cannot change a playing channel's pitch:
// that applies from the voice's next start; turning loop on restarts the channel looping, turning
// it off lets the pass finish (the engine clock ends the voice then and the channel is halted). When all
// channels are busy the channel count grows up to MaxChannels, then the newest one-shot is dropped. One SDL
// back end at a time per process.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Audio/AudioBackend.h"

struct Mix_Chunk;

namespace Engine
{

struct SdlAudioSettings
{
    int frequency = 48000;
    int chunkSize = 1024;
    int channels = 32; // mixer channels, the music channel included
};

class SdlAudioBackend final : public AudioBackend
{
  public:
    using Settings = SdlAudioSettings;
    static constexpr int MaxChannels = 128;

    explicit SdlAudioBackend(Settings settings = {});
    ~SdlAudioBackend() override;

    static AudioBackendFactory Factory(Settings settings = {});

    std::string_view Name() const override { return "sdl_mixer"; }
    bool Open() override;
    std::string FailureReason() const override { return failure_; }
    void StartVoice(const AudioVoice& voice, double time) override;
    void StopVoice(AudioVoiceId id, double time) override;
    void UpdateVoice(const AudioVoice& voice, double time) override;
    void ReleaseVoice(AudioVoiceId id) override;

  private:
    struct Converted
    {
        std::shared_ptr<const AudioClip> clip; // keeps the key's clip alive
        std::vector<std::int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const AudioVoice& voice);
    int FreeChannel();
    void Forget(AudioVoiceId id);

    Settings settings_;
    bool open_ = false;
    bool subsystemStarted_ = false;
    std::string failure_;
    int deviceFrequency_ = 0;
    int deviceChannels_ = 0;
    int channelCount_ = 0;
    // Keyed by clip identity and pitch in hundredths.
    std::map<std::pair<const AudioClip*, int>, Converted> chunks_;
    std::unordered_map<AudioVoiceId, int> channelOf_;
    struct ChannelState
    {
        AudioVoiceId voice = 0; // 0 = free as far as we know
        bool looping = false;
    };
    std::vector<ChannelState> channels_;
};

} // namespace Engine
