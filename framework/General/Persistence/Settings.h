#pragma once
// The player's settings, one entry each: its key in the preferences store, its form there (a plain
// value, or a scrambled record under the key + "_cr", see Persistence) and its default. Every reader
// and writer of a setting goes through its entry, so each key's text, form and default exist once.
// The keys are a stored format: they never change once players have saved under them.
//
// Contract: Get answers the stored value, or the default when nothing is stored; a scrambled entry
// that cannot be read is logged by Persistence, and a stored language outside the languages is
// logged, and both answer the default. Set writes through at once. Both work on the current world's
// store or on a given world's. Without a current world a plain entry answers its default and drops
// a Set silently; a scrambled one logs as Persistence does. Main thread only.

#include "framework/General/Constants.h"

namespace Engine
{
class World;
} // namespace Engine

namespace Corvant
{

class Settings
{
  public:
    enum class EForm
    {
        Plain,    // the value itself under the key: a real, or an integer (an enumeration as its value)
        Scrambled // a saved record under the key + "_cr"; nothing under the bare key
    };

    template <class T> struct Entry
    {
        const char* Key;
        T Default;
        EForm Form;

        T Get() const;
        T Get(Engine::World& World) const;
        void Set(T Value) const;
        void Set(Engine::World& World, T Value) const;
        // Whether anything is stored for this setting (a legacy plain entry counts for a scrambled one).
        bool IsSaved() const;
        bool IsSaved(Engine::World& World) const;
    };

    // Effects volume, 0 to 1; the game's sound switch (0 silences both sound channels and the boost
    // scream). Written and read by Audio (SetSFXVolume, ToggleSFXMute, SFXVolume).
    static constexpr Entry<float> SFXVolume{"SOUND_VOLUME", 1.0f, EForm::Plain};
    // Music volume, 0 to 1; the game's music switch. Written and read by Audio.
    static constexpr Entry<float> BGMusicVolume{"BG_MUSIC_VOLUME", 1.0f, EForm::Plain};
    // The effects volume kept while muted, restored on unmute; written and read by Audio's mute.
    static constexpr Entry<float> LastActiveSFXVolume{"LastActiveSFXVolume", 1.0f, EForm::Plain};
    // The music volume to restore after a mute; Audio's property over it, nothing mutes music.
    static constexpr Entry<float> LastActiveBGVolume{"LastActiveBGVolume", 1.0f, EForm::Plain};
    // The vibration switch, 1 on, any other value off. Written by the lobby's settings panel; read
    // at boot by the root game manager.
    static constexpr Entry<int> HapticOnOff{"HapticOnOffKey", 1, EForm::Scrambled};
    // The boost-scream switch, 1 on, any other value off. Written by the lobby's settings panel; read
    // at the start of the player's head scream.
    static constexpr Entry<int> ScreamOnOff{"EnableDisableScreamKey", 1, EForm::Scrambled};
    // The chosen language. Written and read by Locale, through Persistence's Lang.
    static constexpr Entry<Constants::Lang> Lang{Constants::UserPrefKeys::Lang, Constants::Lang::en,
                                                 EForm::Plain};
};

} // namespace Corvant
