/*
 * Stands in for a sound device by writing each start, stop and change to a list of records.
 * started_ holds the latest state of each voice by id, because StopVoice receives only an id and
 * needs the rest for its record. A release, unlike a stop, drops that state without a record.
 */
#include "engine/Audio/NullAudioBackend.h"

#include <algorithm>

namespace Engine
{

std::string NullAudioBackend::FailureReason() const
{
    return openSucceeds_ ? std::string() : std::string("the null device was told to fail");
}

AudioRecord NullAudioBackend::Describe(AudioRecord::Kind kind, const AudioVoice& voice, double time)
{
    AudioRecord r;
    r.kind = kind;
    r.voice = voice.id;
    r.clip = voice.clip ? voice.clip->Name() : std::string();
    r.volume = voice.volume;
    r.gain = voice.gain;
    r.pitch = voice.pitch;
    r.loop = voice.loop;
    r.oneShot = voice.oneShot;
    r.music = voice.music;
    r.time = time;
    return r;
}

// With KeptRecords at 4096, an event that finds 8192 records drops the oldest 4096 and leaves
// 4097, so an index into the list does not stay valid.
void NullAudioBackend::Record(AudioRecord record)
{
    // The older half goes at once, so keeping the record bounded costs nothing per event.
    if (records_.size() >= 2 * KeptRecords)
        records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(KeptRecords));
    records_.push_back(std::move(record));
}

void NullAudioBackend::StartVoice(const AudioVoice& voice, double time)
{
    started_[voice.id] = voice;
    Record(Describe(AudioRecord::Kind::Play, voice, time));
}

// An id that is not in started_ is still recorded, with a blank voice that carries just the id.
void NullAudioBackend::StopVoice(AudioVoiceId id, double time)
{
    AudioVoice v;
    v.id = id;
    if (auto it = started_.find(id); it != started_.end())
    {
        v = it->second;
        started_.erase(it);
    }
    Record(Describe(AudioRecord::Kind::Stop, v, time));
}

void NullAudioBackend::UpdateVoice(const AudioVoice& voice, double time)
{
    // Keeps the copy current, so a later Stop record shows the last volume and pitch.
    started_[voice.id] = voice;
    Record(Describe(AudioRecord::Kind::Change, voice, time));
}

std::vector<AudioRecord> NullAudioBackend::Plays() const
{
    std::vector<AudioRecord> out;
    std::copy_if(records_.begin(), records_.end(), std::back_inserter(out),
                 [](const AudioRecord& r) { return r.kind == AudioRecord::Kind::Play; });
    return out;
}

std::size_t NullAudioBackend::PlayCount(std::string_view clipName) const
{
    return static_cast<std::size_t>(std::count_if(
        records_.begin(), records_.end(),
        [&](const AudioRecord& r) { return r.kind == AudioRecord::Kind::Play && r.clip == clipName; }));
}

} // namespace Engine
