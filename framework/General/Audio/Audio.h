#pragma once
// The game's sounds by identifier, and its background music. Init (once, at boot) makes this the
// running instance I(); each scene's SceneAudio then hands in its clips, and sounds play by
// identifier on one of two channels, each its own audio source: INGAME on SFXSource, UI on
// UISource. Music plays on MusicSource.
//
// Contract:
// - A clip named "S_" + X, or "S_" + X + "_" + variant, belongs to the identifier X; variants keep
//   the scene's order.
// - PlaySound answers true when it started a clip, one-shot over whatever the source plays. It
//   refuses (false, no log) when the saved effects volume is exactly 0 (both channels), no table
//   is installed, the channel or its source is missing, the identifier or the variant is unknown,
//   or the identifier started less than the throttle interval ago (GlobalSoundDelayValue seconds of
//   time since the scene loaded, or the chosen clip's length when that is 0 or less; the
//   comparison is strict, and the throttle belongs to the identifier across both channels).
// - Installing a scene's table resets the throttle; without a SceneAudio it logs
//   "Unable to load sounds for Current Scene! <scene>" and installs no sounds.
// - The volumes are player settings (Settings' SFXVolume, BGMusicVolume, LastActiveSFXVolume and
//   LastActiveBGVolume, each default 1); the properties below read and write them.
// Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Component.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Object.h"

namespace Corvant
{

class SceneAudio;

class Audio : public Engine::Component
{
  public:
    enum class ESFXType
    {
        UI = 0,
        INGAME = 1
    };

    Engine::Ref<Engine::AudioSource> SFXSource;   // the in-game channel
    Engine::Ref<Engine::AudioSource> UISource;    // the interface channel
    Engine::Ref<Engine::AudioSource> MusicSource; // the music
    float GlobalSoundDelayValue = 0.1f;

    void Init();
    void InitSoundTableForScene(const SceneAudio* A);

    // Index >= 0 picks that variant, a negative Index a random one.
    bool PlaySound(const std::string& Sound, int Index, ESFXType InType);
    // The clip once on the in-game source; no throttle and no volume test.
    void PlaySound(const std::shared_ptr<const Engine::AudioClip>& Clip);
    // PlaySound(sound, Index, INGAME) after delay seconds of scaled time.
    void PlaySoundWithDelay(std::string sound, int Index, float delay);

    void SetSFXVolume(float Value);
    void SetMusicVolume(float Value);
    void PlayBGMusic(bool bPlay);
    void SetBGMusic(const std::shared_ptr<const Engine::AudioClip>& InMusic);
    void TemporaryDisableSounds(bool bDisable);

    float SFXVolume() const;
    float BGMusicVolume() const;
    bool IsMuted() const { return SFXVolume() == 0.0f; }
    bool IsMusicMuted() const { return BGMusicVolume() == 0.0f; }
    static float LastActiveSFXVolume();
    static void SetLastActiveSFXVolume(float value);
    static float LastActiveBGVolume();
    static void SetLastActiveBGVolume(float value);

    // Muting keeps the effects volume in LastActiveSFXVolume and saves 0; unmuting saves it back.
    // Only the saved value changes. Nothing without I().
    static void ToggleSFXMute(bool bMute);

    static Audio* I();
    static Audio* Get() { return I(); }

    // The identifier a clip name belongs to; empty when it belongs to none.
    static std::string IdentifierOfClipName(std::string_view name);
    // The installed table (identifier -> variants); null before a scene installs one.
    const std::map<std::string, std::vector<std::shared_ptr<const Engine::AudioClip>>>* SoundTable() const
    {
        return TypeClipTable ? &*TypeClipTable : nullptr;
    }

  private:
    Engine::Coroutine DelayedSound(std::string sound, int Index, float delay);

    std::optional<std::map<std::string, std::vector<std::shared_ptr<const Engine::AudioClip>>>> TypeClipTable;
    std::map<std::string, float> SoundDelayTable;

    static inline Engine::Ref<Audio> instance_;
};

} // namespace Corvant
