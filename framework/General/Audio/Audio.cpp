/*
 * Keeps a table of clips by identifier and starts them on the audio sources, while the volumes
 * live in Settings and are read afresh when needed. Init comes first, since I() gives null until
 * it has run; InitSoundTableForScene then fills the table that PlaySound reads. PlaySound takes a
 * request through a chain of refusals and stamps the identifier's start time only when a clip is
 * about to start. SetSFXVolume and SetMusicVolume write the saved value first and then the source.
 */
#include "framework/General/Audio/Audio.h"

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Prefs/Prefs.h"
#include "framework/General/Audio/SceneAudio.h"
#include "framework/General/Persistence/Settings.h"

namespace Corvant
{

void Audio::Init()
{
    SoundDelayTable.clear();
    if (SFXSource)
        SFXSource->SetVolume(SFXVolume());
    if (MusicSource)
        MusicSource->SetVolume(BGMusicVolume());
    instance_ = Engine::Ref<Audio>(this);
}

Audio* Audio::I()
{
    return instance_.Get();
}

std::string Audio::IdentifierOfClipName(std::string_view name)
{
    if (!name.starts_with("S_"))
        return {};
    // "S_Hit_02" becomes "Hit_02" here and "Hit" after the cut below; "S_Hit" has no second
    // underscore and gives "Hit" whole.
    name.remove_prefix(2);
    const std::size_t underscore = name.find('_');
    // "S__x" names the identifier "_x": a leading underscore is part of it.
    if (underscore != std::string_view::npos && underscore > 0)
        name = name.substr(0, underscore);
    return std::string(name);
}

void Audio::InitSoundTableForScene(const SceneAudio* A)
{
    // A fresh table replaces the last one before the null test, so a failed install leaves an
    // empty table, not the former scene's clips.
    TypeClipTable.emplace();
    // Stamps count from the scene's load: one of 90 s kept from the last scene would silence its
    // identifier until the new clock passed it.
    SoundDelayTable.clear();
    if (A == nullptr)
    {
        Engine::Log::Error("Unable to load sounds for Current Scene! " +
                           GetWorld().GetScenes().ActiveSceneName());
        return;
    }
    for (const auto& clip : A->AllClips)
    {
        if (!clip)
            continue;
        const std::string id = IdentifierOfClipName(clip->Name());
        if (!id.empty())
            (*TypeClipTable)[id].push_back(clip);
    }
    // The clip is set before Play so that this scene's music starts; a null BGMusic leaves the
    // source's clip in place.
    SetBGMusic(A->BGMusic);
    if (!MusicSource)
        return;
    // The source's volume carries the player's setting, so the music starts whatever it is.
    if (A->bSetBGMusicAtStart)
    {
        if (MusicSource->Clip())
            MusicSource->Play();
    }
    else
        MusicSource->Stop();
}

bool Audio::PlaySound(const std::string& Sound, int Index, ESFXType InType)
{
    if (SFXVolume() == 0.0f)
        return false;
    if (!TypeClipTable)
        return false;
    Engine::AudioSource* source = nullptr;
    switch (InType)
    {
    case ESFXType::INGAME:
        source = SFXSource.Get();
        break;
    case ESFXType::UI:
        source = UISource.Get();
        break;
    default:
        return false;
    }
    if (source == nullptr)
        return false;
    const auto variants = TypeClipTable->find(Sound);
    if (variants == TypeClipTable->end() || variants->second.empty())
        return false;
    const auto& clips = variants->second;
    const int count = static_cast<int>(clips.size());
    const int chosen = Index < 0 ? Engine::Random::Range(0, count) : Index;
    if (chosen >= count)
        return false;
    const auto& clip = clips[static_cast<std::size_t>(chosen)];

    const float delay = GlobalSoundDelayValue > 0.0f ? GlobalSoundDelayValue : clip->Length();
    const float now = Engine::Time::TimeSinceLevelLoad();
    const auto last = SoundDelayTable.find(Sound);
    // With an interval of 0.5 and a start at 2.0, a call at 2.5 is refused and one at 2.75 plays.
    // An identifier without a stamp passes.
    if (last != SoundDelayTable.end() && !(last->second + delay < now))
        return false;
    // Refused calls never get here, so they do not lengthen the wait.
    SoundDelayTable[Sound] = now;
    source->PlayOneShot(clip);
    return true;
}

void Audio::PlaySound(const std::shared_ptr<const Engine::AudioClip>& Clip)
{
    if (SFXSource && Clip)
        SFXSource->PlayOneShot(Clip);
}

void Audio::PlaySoundWithDelay(std::string sound, int Index, float delay)
{
    // The text is passed by value, so the coroutine keeps its own copy and the caller's string may
    // go before the delay ends.
    StartCoroutine(DelayedSound(std::move(sound), Index, delay));
}

Engine::Coroutine Audio::DelayedSound(std::string sound, int Index, float delay)
{
    co_await Engine::WaitForSeconds(delay);
    // Volume, table and throttle are tested now, not when the delay began, and a refusal is
    // dropped.
    PlaySound(sound, Index, ESFXType::INGAME);
}

void Audio::SetSFXVolume(float Value)
{
    Settings::SFXVolume.Set(GetWorld(), Value);
    if (SFXSource)
        SFXSource->SetVolume(Value);
}

void Audio::SetMusicVolume(float Value)
{
    Settings::BGMusicVolume.Set(GetWorld(), Value);
    if (!MusicSource)
        return;
    MusicSource->SetVolume(Value);
    // Raising the volume from 0 also starts music that PlayBGMusic declined to start while the
    // saved volume was 0.
    if (Value > 0.0f && !MusicSource->IsPlaying() && MusicSource->Clip())
        MusicSource->Play();
}

void Audio::PlayBGMusic(bool bPlay)
{
    if (!MusicSource || !MusicSource->Clip())
        return;
    if (!bPlay)
        MusicSource->Stop();
    else if (BGMusicVolume() != 0.0f)
        MusicSource->Play();
}

void Audio::SetBGMusic(const std::shared_ptr<const Engine::AudioClip>& InMusic)
{
    if (InMusic && MusicSource)
        MusicSource->SetClip(InMusic);
}

void Audio::TemporaryDisableSounds(bool bDisable)
{
    const float volume = bDisable ? 0.0f : 1.0f;
    if (SFXSource && SFXVolume() != 0.0f)
        SFXSource->SetVolume(volume);
    if (MusicSource && BGMusicVolume() != 0.0f)
        MusicSource->SetVolume(volume);
}

float Audio::SFXVolume() const
{
    return Settings::SFXVolume.Get(GetWorld());
}

float Audio::BGMusicVolume() const
{
    return Settings::BGMusicVolume.Get(GetWorld());
}

float Audio::LastActiveSFXVolume()
{
    return Settings::LastActiveSFXVolume.Get();
}

void Audio::SetLastActiveSFXVolume(float value)
{
    Settings::LastActiveSFXVolume.Set(value);
}

float Audio::LastActiveBGVolume()
{
    return Settings::LastActiveBGVolume.Get();
}

void Audio::SetLastActiveBGVolume(float value)
{
    Settings::LastActiveBGVolume.Set(value);
}

void Audio::ToggleSFXMute(bool bMute)
{
    Audio* audio = I();
    if (audio == nullptr)
        return;
    Engine::World& world = audio->GetWorld();
    if (bMute)
    {
        // The volume is copied before the 0 is written; in the other order 0 would be remembered
        // and unmuting would restore silence.
        Settings::LastActiveSFXVolume.Set(world, audio->SFXVolume());
        Settings::SFXVolume.Set(world, 0.0f);
    }
    else
        Settings::SFXVolume.Set(world, Settings::LastActiveSFXVolume.Get(world));
}

} // namespace Corvant
