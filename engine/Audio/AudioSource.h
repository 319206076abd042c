#pragma once
// A sound emitter on a scene object: one clip played by Play() (restarts it; loops when Loop is
// on), and any number of overlapping one-shots from PlayOneShot. Volume (0-1, clamped), pitch and
// mute apply at once to everything the source is playing, one-shots included. IsPlaying() is true
// while the main clip or any one-shot plays, on the audio system's unscaled clock (see
// AudioSystem). Stop() stops the main clip and the one-shots. Disabling the source, deactivating or
// destroying its object stops it; Play() or PlayOneShot() on a disabled source or an inactive
// object logs a warning and plays nothing. With PlayOnAwake set, the clip starts whenever the
// source becomes enabled on an active object.

#include <memory>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Core/Component.h"

namespace Engine
{

class AudioSource : public Component
{
  public:
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    void SetPitch(float pitch);
    float Pitch() const { return pitch_; }
    void SetLoop(bool loop);
    bool Loop() const { return loop_; }
    void SetMute(bool mute);
    bool Mute() const { return mute_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    bool PlayOnAwake() const { return playOnAwake_; }

    void Play();
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    void Stop();
    bool IsPlaying() const;
    // Seconds into the main clip; 0 when it is not playing.
    float Time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct OneShot
    {
        AudioVoiceId id;
        float scale;
    };
    AudioSystem& System() const;
    bool CanPlay(const char* what) const;
    float EffectiveVolume(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    void ForgetFinished();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;
    AudioVoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
};

} // namespace Engine
