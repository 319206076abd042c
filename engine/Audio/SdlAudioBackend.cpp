/*
 * Plays voices through SDL_mixer by giving each one a converted chunk and a mixer channel.
 * channelOf_ maps a voice to its channel and channels_ maps back; a newer voice can take a channel
 * over, so the code checks that both sides agree before it acts on a channel. Open must succeed
 * first: until then StartVoice does nothing and the other voice calls find no channel. Converted
 * chunks stay cached until the destructor.
 */
#include "engine/Audio/SdlAudioBackend.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Core/Log.h"

namespace Engine
{

static constexpr int MusicChannel = 0;

SdlAudioBackend::SdlAudioBackend(Settings settings) : settings_(settings)
{
}

// Channels are halted before the chunks they read are freed, and chunks are freed before the mixer
// closes. Mix_FreeChunk leaves the sample buffers alone, because Mix_QuickLoad_RAW does not take
// them over; chunks_.clear() frees those.
SdlAudioBackend::~SdlAudioBackend()
{
    if (open_)
    {
        Mix_HaltChannel(-1);
        for (auto& [key, c] : chunks_)
            Mix_FreeChunk(c.chunk);
        chunks_.clear();
        Mix_CloseAudio();
    }
    // Tested apart from open_, so a failed Open still has its subsystem start undone. Audio that
    // was already initialised elsewhere is left running.
    if (subsystemStarted_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioBackendFactory SdlAudioBackend::Factory(Settings settings)
{
    return
        [settings]() -> std::unique_ptr<AudioBackend> { return std::make_unique<SdlAudioBackend>(settings); };
}

bool SdlAudioBackend::Open()
{
    if (open_)
        return true;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0)
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        {
            failure_ = SDL_GetError();
            return false;
        }
        subsystemStarted_ = true;
    }
    const int frequency = std::clamp(settings_.frequency, AudioClip::MinFrequency, AudioClip::MaxFrequency);
    const int chunk = std::clamp(settings_.chunkSize, 256, 8192);
    // The device may change the rate and channel count but not the sample format, since chunks are
    // raw 16-bit data that the mixer plays as they are.
    if (Mix_OpenAudioDevice(frequency, AUDIO_S16SYS, 2, chunk, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0)
    {
        failure_ = Mix_GetError();
        return false;
    }
    Uint16 format = 0;
    if (Mix_QuerySpec(&deviceFrequency_, &format, &deviceChannels_) == 0 || format != AUDIO_S16SYS ||
        deviceChannels_ <= 0)
    {
        failure_ = "the device does not take 16-bit samples";
        // open_ is still false here, so the destructor would not close the device.
        Mix_CloseAudio();
        return false;
    }
    open_ = true;
    // The minimum of 2 leaves one channel beside the music channel.
    channelCount_ = Mix_AllocateChannels(std::clamp(settings_.channels, 2, MaxChannels));
    channels_.assign(static_cast<std::size_t>(channelCount_), ChannelState{});
    Mix_ReserveChannels(1); // the music loop's own channel
    Log::Info(fmt::format("[Audio] Sound device open: {} Hz, {} channels, {} mixer channels",
                          deviceFrequency_, deviceChannels_, channelCount_));
    return true;
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioVoice& voice)
{
    // Rounding lets close pitches share a chunk: 1.004 gives 100 and 1.006 gives 101. The
    // conversion uses the rounded value too, so the result does not depend on which pitch asked
    // first.
    const int hundredths = static_cast<int>(std::lround(voice.pitch * 100.0f));
    const auto key = std::make_pair(voice.clip.get(), hundredths);
    auto it = chunks_.find(key);
    if (it != chunks_.end())
        return it->second.chunk;
    Converted c;
    c.clip = voice.clip;
    c.samples = voice.clip->ConvertToInt16(deviceFrequency_, deviceChannels_,
                                           static_cast<float>(hundredths) / 100.0f);
    if (c.samples.empty())
        return nullptr;
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.samples.data()),
                                static_cast<Uint32>(c.samples.size() * sizeof(std::int16_t)));
    if (!c.chunk)
        return nullptr;
    // The map node keeps the sample buffer where the chunk points for as long as the chunk lives.
    return chunks_.emplace(key, std::move(c)).first->second.chunk;
}

// Asks the mixer, not channels_, so a channel that has run out is reused even if its old voice is
// not yet released. With 32 channels and 1 to 31 busy, the count doubles to 64 and channel 32, the
// first new one, is returned. At MaxChannels the answer is -1.
int SdlAudioBackend::FreeChannel()
{
    for (int ch = MusicChannel + 1; ch < channelCount_; ++ch)
        if (!Mix_Playing(ch))
            return ch;
    if (channelCount_ >= MaxChannels)
        return -1;
    const int first = channelCount_;
    channelCount_ = Mix_AllocateChannels(std::min(channelCount_ * 2, MaxChannels));
    channels_.resize(static_cast<std::size_t>(channelCount_));
    return first < channelCount_ ? first : -1;
}

void SdlAudioBackend::Forget(AudioVoiceId id)
{
    auto it = channelOf_.find(id);
    if (it == channelOf_.end())
        return;
    ChannelState& ch = channels_[static_cast<std::size_t>(it->second)];
    if (ch.voice == id)
        ch = ChannelState{};
    channelOf_.erase(it);
}

void SdlAudioBackend::StartVoice(const AudioVoice& voice, double /*time*/)
{
    if (!open_ || !voice.clip)
        return;
    Mix_Chunk* chunk = ChunkFor(voice);
    if (!chunk)
        return;
    const int ch = voice.music ? MusicChannel : FreeChannel();
    if (ch < 0)
    {
        Log::Debug(fmt::format("[Audio] Every mixer channel is busy; '{}' is not heard", voice.clip->Name()));
        return;
    }
    // Taken after FreeChannel, whose resize can move the elements.
    ChannelState& state = channels_[static_cast<std::size_t>(ch)];
    // Unlinks a voice that held this channel before, so later calls with its id do not reach the
    // new one.
    if (state.voice)
        channelOf_.erase(state.voice);
    Mix_HaltChannel(ch);
    // A mixer channel keeps its volume from one sound to the next, so it is set at each start.
    // Gain 0.5 becomes 64 of 128.
    Mix_Volume(ch, static_cast<int>(std::lround(voice.gain * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(ch, chunk, voice.loop ? -1 : 0) < 0)
    {
        Log::Debug(fmt::format("[Audio] Mixer refused '{}': {}", voice.clip->Name(), Mix_GetError()));
        state = ChannelState{};
        return;
    }
    state.voice = voice.id;
    state.looping = voice.loop;
    channelOf_[voice.id] = ch;
}

void SdlAudioBackend::StopVoice(AudioVoiceId id, double /*time*/)
{
    auto it = channelOf_.find(id);
    if (it == channelOf_.end())
        return;
    if (channels_[static_cast<std::size_t>(it->second)].voice == id)
        Mix_HaltChannel(it->second);
    Forget(id);
}

// Turning a loop off changes nothing on the mixer and leaves state.looping set, which is what
// later makes ReleaseVoice halt the channel.
void SdlAudioBackend::UpdateVoice(const AudioVoice& voice, double time)
{
    auto it = channelOf_.find(voice.id);
    if (it == channelOf_.end())
        return;
    const int ch = it->second;
    ChannelState& state = channels_[static_cast<std::size_t>(ch)];
    if (state.voice != voice.id)
        return;
    Mix_Volume(ch, static_cast<int>(std::lround(voice.gain * MIX_MAX_VOLUME)));
    if (voice.loop && !state.looping)
        StartVoice(voice, time);
}

void SdlAudioBackend::ReleaseVoice(AudioVoiceId id)
{
    auto it = channelOf_.find(id);
    if (it == channelOf_.end())
        return;
    // A channel started looping whose voice was turned to one pass would otherwise go on forever.
    const ChannelState& state = channels_[static_cast<std::size_t>(it->second)];
    // Must come before Forget, which clears the state and erases the map entry. A channel started
    // for one pass is not halted and runs out by itself.
    if (state.voice == id && state.looping)
        Mix_HaltChannel(it->second);
    Forget(id);
}

} // namespace Engine
