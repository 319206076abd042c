#pragma once
// The silent back end: plays nothing and records every start, stop and change of a voice (clip
// name, volumes, loop, one-shot, music, engine time) so tests can read what was played. It is the
// default of every AudioSystem and the fallback when no device opens, where a game may run for
// hours: the record keeps the newest KeptRecords events at least (and at most twice as many),
// dropping older ones. For tests of the silent start path it can be told to fail its Open().

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Audio/AudioBackend.h"

namespace Engine
{

struct AudioRecord
{
    enum class Kind
    {
        Play,
        Stop,
        Change
    };
    Kind kind = Kind::Play;
    AudioVoiceId voice = 0;
    std::string clip;
    float volume = 1.0f;
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
    bool music = false;
    double time = 0.0;
};

class NullAudioBackend final : public AudioBackend
{
  public:
    explicit NullAudioBackend(bool openSucceeds = true) : openSucceeds_(openSucceeds) {}

    std::string_view Name() const override { return "null"; }
    bool Open() override { return openSucceeds_; }
    std::string FailureReason() const override;
    void StartVoice(const AudioVoice& voice, double time) override;
    void StopVoice(AudioVoiceId id, double time) override;
    void UpdateVoice(const AudioVoice& voice, double time) override;
    void ReleaseVoice(AudioVoiceId id) override { started_.erase(id); }

    static constexpr std::size_t KeptRecords = 4096;

    const std::vector<AudioRecord>& Records() const { return records_; }
    std::vector<AudioRecord> Plays() const;                 // the Play records, in order
    std::size_t PlayCount(std::string_view clipName) const; // Play records of that clip
    void Clear() { records_.clear(); }

  private:
    static AudioRecord Describe(AudioRecord::Kind kind, const AudioVoice& voice, double time);
    void Record(AudioRecord record);

    bool openSucceeds_;
    std::vector<AudioRecord> records_;
    std::unordered_map<AudioVoiceId, AudioVoice> started_; // to name the clip of a stop
};

} // namespace Engine
