/*
 * Plays one main clip and overlapping one-shots by asking the world's AudioSystem for voices and
 * keeping their ids. main_ holds the main voice, and oneShots_ pairs each id with its volume scale
 * so later changes can be recomputed. Setters store the new value first, then push it to the
 * voices. Ids may outlive their sound, so whether something still plays is the system's answer,
 * not theirs.
 */
#include "engine/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"

namespace Engine
{

AudioSystem& AudioSource::System() const
{
    return GetWorld().GetService<AudioSystem>();
}

bool AudioSource::CanPlay(const char* what) const
{
    if (!IsDestroyed() && IsActiveAndEnabled())
        return true;
    Log::Warning(fmt::format("[Audio] {} on a disabled or inactive audio source plays nothing", what),
                 Name());
    return false;
}

void AudioSource::ForgetFinished()
{
    if (oneShots_.empty())
        return;
    AudioSystem& sys = System();
    // Finished one-shots are dropped only when this runs, from the volume and pitch setters and
    // PlayOneShot, so the list may hold ended voices in between.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !sys.IsPlaying(s.id); });
}

void AudioSource::SetVolume(float volume)
{
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (main_)
        System().SetVolume(main_, EffectiveVolume(1.0f));
    ForgetFinished();
    // Each one-shot keeps its own scale: volume 0.5 with scale 0.6 gives 0.3, or 0 while muted.
    for (const OneShot& s : oneShots_)
        System().SetVolume(s.id, EffectiveVolume(s.scale));
}

void AudioSource::SetMute(bool mute)
{
    mute_ = mute;
    // Setting the unchanged volume again pushes the new mute state to every voice; volume_
    // survives for unmuting.
    SetVolume(volume_);
}

void AudioSource::SetPitch(float pitch)
{
    pitch_ = std::isfinite(pitch) ? std::clamp(pitch, AudioSystem::MinPitch, AudioSystem::MaxPitch) : 1.0f;
    if (main_)
        System().SetPitch(main_, pitch_);
    ForgetFinished();
    for (const OneShot& s : oneShots_)
        System().SetPitch(s.id, pitch_);
}

void AudioSource::SetLoop(bool loop)
{
    loop_ = loop;
    if (main_)
        System().SetLoop(main_, loop);
}

void AudioSource::Play()
{
    if (!CanPlay("Play"))
        return;
    if (!clip_)
    {
        Log::Warning("[Audio] Play on an audio source without a clip", Name());
        return;
    }
    AudioSystem& sys = System();
    // The old voice must stop before main_ is overwritten, or its id would be lost and Stop could
    // no longer reach it.
    if (main_)
        sys.Stop(main_);
    AudioPlayRequest r;
    r.clip = clip_;
    r.volume = EffectiveVolume(1.0f);
    r.pitch = pitch_;
    r.loop = loop_;
    main_ = sys.Play(r);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale)
{
    if (!CanPlay("PlayOneShot"))
        return;
    if (!clip)
    {
        Log::Warning("[Audio] PlayOneShot without a clip", Name());
        return;
    }
    ForgetFinished();
    // Negative and non-finite scales become 0, but values above 1 stay: scale 2 at volume 0.4
    // requests 0.8.
    const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    AudioPlayRequest r;
    r.clip = std::move(clip);
    r.volume = EffectiveVolume(scale);
    r.pitch = pitch_;
    r.oneShot = true;
    // An id of 0 means no voice, so there is nothing to track.
    if (AudioVoiceId id = System().Play(r))
        oneShots_.push_back({id, scale});
}

void AudioSource::Stop()
{
    // An idle source returns before looking up the system, so a repeated Stop, as from OnDisable
    // and then OnDestroy, does nothing.
    if (!main_ && oneShots_.empty())
        return;
    AudioSystem& sys = System();
    if (main_)
        sys.Stop(main_);
    main_ = 0;
    for (const OneShot& s : oneShots_)
        sys.Stop(s.id);
    oneShots_.clear();
}

bool AudioSource::IsPlaying() const
{
    if (!main_ && oneShots_.empty())
        return false;
    const AudioSystem& sys = System();
    // main_ keeps its id after the clip ends by itself, so a nonzero value does not prove that it
    // is playing.
    if (sys.IsPlaying(main_))
        return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return sys.IsPlaying(s.id); });
}

float AudioSource::Time() const
{
    return main_ ? static_cast<float>(System().PlaybackPosition(main_)) : 0.0f;
}

void AudioSource::OnEnable()
{
    if (playOnAwake_ && clip_)
        Play();
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::OnDestroy()
{
    Stop();
}

} // namespace Engine
