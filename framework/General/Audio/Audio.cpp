#include "framework/General/Audio/Audio.h"

#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Core/World.h"
#include "engine/Prefs/Prefs.h"
#include "framework/General/Audio/SceneAudio.h"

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
    name.remove_prefix(2);
    const std::size_t underscore = name.find('_');
    // "S__x" names the identifier "_x": a leading underscore is part of it.
    if (underscore != std::string_view::npos && underscore > 0)
        name = name.substr(0, underscore);
    return std::string(name);
}

void Audio::InitSoundTableForScene(const SceneAudio* A)
{
    TypeClipTable.emplace();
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
    if (last != SoundDelayTable.end() && !(last->second + delay < now))
        return false;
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
    StartCoroutine(DelayedSound(std::move(sound), Index, delay));
}

Engine::Coroutine Audio::DelayedSound(std::string sound, int Index, float delay)
{
    co_await Engine::WaitForSeconds(delay);
    PlaySound(sound, Index, ESFXType::INGAME);
}

void Audio::SetSFXVolume(float Value)
{
    SaveFloat(SoundVolumeKey, Value);
    if (SFXSource)
        SFXSource->SetVolume(Value);
}

void Audio::SetMusicVolume(float Value)
{
    SaveFloat(MusicVolumeKey, Value);
    if (!MusicSource)
        return;
    MusicSource->SetVolume(Value);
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
    return SavedFloat(SoundVolumeKey, 1.0f);
}

float Audio::BGMusicVolume() const
{
    return SavedFloat(MusicVolumeKey, 1.0f);
}

float Audio::LastActiveSFXVolume()
{
    return SavedFloat(LastActiveSFXVolumeKey, 1.0f);
}

void Audio::SetLastActiveSFXVolume(float value)
{
    SaveFloat(LastActiveSFXVolumeKey, value);
}

float Audio::LastActiveBGVolume()
{
    return SavedFloat(LastActiveBGVolumeKey, 1.0f);
}

void Audio::SetLastActiveBGVolume(float value)
{
    SaveFloat(LastActiveBGVolumeKey, value);
}

void Audio::ToggleSFXMute(bool bMute)
{
    Audio* audio = I();
    if (audio == nullptr)
        return;
    if (bMute)
    {
        SetLastActiveSFXVolume(audio->SFXVolume());
        SaveFloat(SoundVolumeKey, 0.0f);
    }
    else
        SaveFloat(SoundVolumeKey, LastActiveSFXVolume());
}

float Audio::SavedFloat(const char* key, float defaultValue)
{
    Engine::World* world = Engine::World::Current();
    return world ? world->GetService<Engine::Prefs>().GetFloat(key, defaultValue) : defaultValue;
}

void Audio::SaveFloat(const char* key, float value)
{
    if (Engine::World* world = Engine::World::Current())
        world->GetService<Engine::Prefs>().SetFloat(key, value);
}

} // namespace Corvant
