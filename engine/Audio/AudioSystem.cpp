/*
 * Keeps the list of voices and works out from a clock, not from the sound device, how far each one
 * has got. A voice stores an anchor (a time and a clip position), from which PositionOf and Alive
 * derive the rest on demand. The back end is told of starts, changes, stops and releases, but is
 * not asked whether a voice still sounds. A voice that runs out stays in the list until Collect,
 * Stop or StopAll removes it, so the queries and setters test Alive first.
 */
#include "engine/Audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio/NullAudioBackend.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"

namespace Engine
{

// std::clamp would let NaN through, so non-finite input is caught first; infinity gives 0 here,
// not 1.
static float Clamp01(float v)
{
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
// The lower bound is above 0, so a one-pass voice reaches its end as long as the clock runs. NaN
// and infinity give normal speed.
static float ClampPitch(float p)
{
    return std::isfinite(p) ? std::clamp(p, AudioSystem::MinPitch, AudioSystem::MaxPitch) : 1.0f;
}

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>())
{
    backend_->Open();
}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::OpenBackend(const AudioBackendFactory& factory)
{
    // Runs while backend_ is still the one that started these voices, and so also when the new
    // back end then fails.
    StopAll();
    std::unique_ptr<AudioBackend> made = factory ? factory() : nullptr;
    if (made && made->Open())
    {
        backend_ = std::move(made);
        silent_ = false;
        return true;
    }
    const std::string reason = made ? made->FailureReason() : std::string("no back end");
    Log::Warning(reason.empty()
                     ? std::string("[Audio] No audio device: the game runs without sound")
                     : fmt::format("[Audio] No audio device: the game runs without sound ({})", reason));
    made.reset(); // closes whatever the failed back end half-opened before the null one takes over
    backend_ = std::make_unique<NullAudioBackend>();
    backend_->Open();
    silent_ = true;
    return false;
}

NullAudioBackend* AudioSystem::Recorder()
{
    return dynamic_cast<NullAudioBackend*>(backend_.get());
}

// With neither a time source nor a world, time stands at 0 and voices do not advance.
double AudioSystem::Now() const
{
    if (now_)
        return now_();
    World* w = World::Current();
    return w ? w->GetTime().unscaledTime : 0.0;
}

AudioSystem::Voice* AudioSystem::Find(AudioVoiceId id)
{
    for (Voice& v : voices_)
        if (v.desc.id == id)
            return &v;
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(AudioVoiceId id) const
{
    for (const Voice& v : voices_)
        if (v.desc.id == id)
            return &v;
    return nullptr;
}

// A 2 s clip at pitch 2, anchored at position 0 at time 10, is at 1.0 at time 10.5. At 11.25 the
// sum is 2.5: a loop wraps it to 0.5, while a one-pass voice returns it unwrapped, which is how
// Alive sees that it is over. The max holds the position if the clock falls behind the anchor.
double AudioSystem::PositionOf(const Voice& v, double now) const
{
    const double length = v.desc.clip->Length();
    double pos = v.anchorPosition + std::max(0.0, now - v.anchorTime) * v.desc.pitch;
    if (v.desc.loop && length > 0.0)
        pos = std::fmod(pos, length);
    return pos;
}

bool AudioSystem::Alive(const Voice& v, double now) const
{
    if (v.desc.loop)
        return v.desc.clip->Length() > 0.0f;
    return PositionOf(v, now) < v.desc.clip->Length();
}

// PositionOf reads the pitch, the loop flag and the old anchorTime, so this must run before a
// setter changes the voice. A voice 3 s in at pitch 1 would otherwise jump to 6 s when set to
// pitch 2.
void AudioSystem::Reanchor(Voice& v, double now)
{
    v.anchorPosition = PositionOf(v, now);
    v.anchorTime = now;
}

// Volume 0.5 under master 0.5 gives 0.25, and 0 while muted. The voice's own volume is stored
// apart from this product, so unmuting can work the gain out again.
float AudioSystem::GainFor(float volume) const
{
    return muted_ ? 0.0f : volume * masterVolume_;
}

void AudioSystem::Collect()
{
    const double now = Now();
    // A partition, unlike remove_if, leaves the ended voices intact behind the survivors, so their
    // ids can still be read for the release.
    auto ended =
        std::stable_partition(voices_.begin(), voices_.end(), [&](const Voice& v) { return Alive(v, now); });
    for (auto it = ended; it != voices_.end(); ++it)
    {
        if (it->desc.id == musicVoice_)
            musicVoice_ = 0;
        backend_->ReleaseVoice(it->desc.id);
    }
    voices_.erase(ended, voices_.end());
}

AudioVoiceId AudioSystem::Play(const AudioPlayRequest& request)
{
    return Start(request, false);
}

AudioVoiceId AudioSystem::Start(const AudioPlayRequest& request, bool music)
{
    if (!request.clip)
    {
        Log::Warning(music ? "[Audio] PlayMusic without a clip" : "[Audio] Play without a clip");
        return 0;
    }
    // Lets the back end drop ended voices before it has to find room for the new one.
    Collect();
    Voice v;
    v.desc.id = nextId_++;
    v.desc.clip = request.clip;
    v.desc.volume = Clamp01(request.volume);
    v.desc.gain = GainFor(v.desc.volume);
    v.desc.pitch = ClampPitch(request.pitch);
    v.desc.loop = request.loop;
    v.desc.oneShot = request.oneShot;
    v.desc.music = music;
    v.anchorTime = Now();
    voices_.push_back(v);
    backend_->StartVoice(v.desc, v.anchorTime);
    return v.desc.id;
}

void AudioSystem::Stop(AudioVoiceId id)
{
    const double now = Now();
    for (auto it = voices_.begin(); it != voices_.end(); ++it)
    {
        if (it->desc.id != id)
            continue;
        // A voice that already ran out is released, not stopped, so the null back end records no
        // Stop for it.
        if (Alive(*it, now))
            backend_->StopVoice(id, now);
        else
            backend_->ReleaseVoice(id);
        if (id == musicVoice_)
            musicVoice_ = 0;
        voices_.erase(it);
        return;
    }
}

bool AudioSystem::IsPlaying(AudioVoiceId id) const
{
    const Voice* v = id ? Find(id) : nullptr;
    return v && Alive(*v, Now());
}

double AudioSystem::PlaybackPosition(AudioVoiceId id) const
{
    const Voice* v = id ? Find(id) : nullptr;
    const double now = Now();
    return v && Alive(*v, now) ? PositionOf(*v, now) : 0.0;
}

void AudioSystem::SetVolume(AudioVoiceId id, float volume)
{
    Voice* v = Find(id);
    if (!v || !Alive(*v, Now()))
        return;
    const float clamped = Clamp01(volume);
    if (clamped == v->desc.volume)
        return;
    v->desc.volume = clamped;
    v->desc.gain = GainFor(clamped);
    backend_->UpdateVoice(v->desc, Now());
}

void AudioSystem::SetPitch(AudioVoiceId id, float pitch)
{
    Voice* v = Find(id);
    const double now = Now();
    if (!v || !Alive(*v, now))
        return;
    const float clamped = ClampPitch(pitch);
    if (clamped == v->desc.pitch)
        return;
    Reanchor(*v, now);
    v->desc.pitch = clamped;
    backend_->UpdateVoice(v->desc, now);
}

void AudioSystem::SetLoop(AudioVoiceId id, bool loop)
{
    Voice* v = Find(id);
    const double now = Now();
    if (!v || !Alive(*v, now) || v->desc.loop == loop)
        return;
    // While loop is still set the position wraps: 5 s into a looping 2 s clip becomes 1 s, which
    // leaves 1 s to play at pitch 1. With the flag cleared first it would stay 5 s, past the end,
    // and the voice would be over at once.
    Reanchor(*v, now);
    v->desc.loop = loop;
    backend_->UpdateVoice(v->desc, now);
}

std::size_t AudioSystem::PlayingCount() const
{
    const double now = Now();
    return static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return Alive(v, now); }));
}

void AudioSystem::StopAll()
{
    const double now = Now();
    for (const Voice& v : voices_)
    {
        if (Alive(v, now))
            backend_->StopVoice(v.desc.id, now);
        else
            backend_->ReleaseVoice(v.desc.id);
    }
    voices_.clear();
    musicVoice_ = 0;
}

void AudioSystem::PlayMusic(std::shared_ptr<const AudioClip> clip, float volume)
{
    // Comes before the clip is checked, so a null clip also ends the old music.
    StopMusic();
    AudioPlayRequest r;
    r.clip = clip;
    r.volume = volume;
    r.loop = true;
    musicVoice_ = Start(r, true);
    if (musicVoice_)
        musicClip_ = std::move(clip);
}

void AudioSystem::StopMusic()
{
    if (musicVoice_)
        Stop(musicVoice_);
    musicVoice_ = 0;
    musicClip_.reset();
}

bool AudioSystem::IsMusicPlaying() const
{
    return IsPlaying(musicVoice_);
}

void AudioSystem::SetMusicVolume(float volume)
{
    if (musicVoice_)
        SetVolume(musicVoice_, volume);
}

// Each gain is rebuilt from the voice's own volume, so repeated master changes do not add up. A
// voice whose gain stays the same sends no update, as when the master volume moves while muted.
void AudioSystem::RefreshGains()
{
    const double now = Now();
    for (Voice& v : voices_)
    {
        const float gain = GainFor(v.desc.volume);
        if (gain == v.desc.gain || !Alive(v, now))
            continue;
        v.desc.gain = gain;
        backend_->UpdateVoice(v.desc, now);
    }
}

void AudioSystem::SetMasterVolume(float volume)
{
    masterVolume_ = Clamp01(volume);
    RefreshGains();
}

void AudioSystem::SetMuted(bool muted)
{
    muted_ = muted;
    RefreshGains();
}

} // namespace Engine
