#pragma once
// The world's audio service (World::GetService<AudioSystem>()): every playing voice, the music
// loop, the master volume and mute, and the back end that makes them heard.
//
// Contract:
// - Voices run on the engine's UNSCALED clock (World time, unscaled seconds): a clip of length L
//   played at pitch p plays while now < start + L / p, whatever the time scale, so a paused or
//   slowed game does not cut or stretch its sounds. Looping voices play until stopped. The answer
//   is the same with every back end, so game logic that asks IsPlaying is deterministic.
// - The default back end is the silent NullAudioBackend (tests and headless runs). OpenBackend()
//   replaces it; when the new back end cannot open its device the system logs one line, "No audio
//   device: the game runs without sound", and keeps a silent null back end: the game goes on.
// - One music loop at a time, on its own channel; PlayMusic replaces the previous one.
// - Volumes are clamped to [0, 1]; a pitch to [MinPitch, MaxPitch]; a missing clip is logged and
//   plays nothing (voice id 0).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio/AudioBackend.h"

namespace Engine
{

class NullAudioBackend;

struct AudioPlayRequest
{
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool oneShot = false;
};

class AudioSystem
{
  public:
    static constexpr float MinPitch = 0.1f;
    static constexpr float MaxPitch = 4.0f;

    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Makes a back end with the factory and opens it. Voices playing on the old back end are
    // stopped. False (one log line, silent null back end kept) when it made none or it could not
    // open its device.
    bool OpenBackend(const AudioBackendFactory& factory);
    AudioBackend& Backend() { return *backend_; }
    // The active back end when it is the null one (always in tests), else nullptr.
    NullAudioBackend* Recorder();
    // True once a requested device failed to open (the game runs silent).
    bool IsSilent() const { return silent_; }

    // The clock voices run on; default: the current world's unscaled time.
    void SetTimeSource(std::function<double()> now) { now_ = std::move(now); }
    double Now() const;

    // Voices.
    AudioVoiceId Play(const AudioPlayRequest& request);
    void Stop(AudioVoiceId id);
    bool IsPlaying(AudioVoiceId id) const;
    // Seconds into the clip (wrapped for loops); 0 for a voice that is not playing.
    double PlaybackPosition(AudioVoiceId id) const;
    void SetVolume(AudioVoiceId id, float volume);
    void SetPitch(AudioVoiceId id, float pitch);
    // Turning loop off lets the voice end at the end of its current pass.
    void SetLoop(AudioVoiceId id, bool loop);
    std::size_t PlayingCount() const;
    void StopAll();

    // The music loop.
    void PlayMusic(std::shared_ptr<const AudioClip> clip, float volume = 1.0f);
    void StopMusic();
    bool IsMusicPlaying() const;
    void SetMusicVolume(float volume);
    const std::shared_ptr<const AudioClip>& MusicClip() const { return musicClip_; }

    // Applies to every voice, music included.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_; }
    void SetMuted(bool muted);
    bool Muted() const { return muted_; }

  private:
    struct Voice
    {
        AudioVoice desc;
        double anchorTime = 0.0;     // engine time of the last start or change of speed
        double anchorPosition = 0.0; // seconds into the clip at anchorTime
    };
    AudioVoiceId Start(const AudioPlayRequest& request, bool music);
    Voice* Find(AudioVoiceId id);
    const Voice* Find(AudioVoiceId id) const;
    bool Alive(const Voice& v, double now) const;
    double PositionOf(const Voice& v, double now) const;
    // Re-anchors a voice at now, so a change of pitch or loop applies from now on.
    void Reanchor(Voice& v, double now);
    float GainFor(float volume) const;
    void RefreshGains();
    // Releases voices that ended by themselves.
    void Collect();

    std::unique_ptr<AudioBackend> backend_;
    std::function<double()> now_;
    std::vector<Voice> voices_;
    AudioVoiceId nextId_ = 1;
    AudioVoiceId musicVoice_ = 0;
    std::shared_ptr<const AudioClip> musicClip_;
    float masterVolume_ = 1.0f;
    bool muted_ = false;
    bool silent_ = false;
};

} // namespace Engine
