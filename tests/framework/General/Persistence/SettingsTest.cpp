/*
 * Pins down how player settings are stored and who else reads them. A shared check takes one
 * setting through unsaved, default, set and read back, then looks into the raw store to confirm
 * the key and the form. The other tests show that a world passed in decides which store and key
 * are used, and that the audio component starts from the saved values and writes its changes back
 * to them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>

#include "engine/Audio/AudioSource.h"
#include "engine/Prefs/Prefs.h"
#include "framework/General/Audio/Audio.h"
#include "framework/General/Persistence/Persistence.h"
#include "framework/General/Persistence/Settings.h"
#include "framework/General/Persistence/XOREncryption.h"
#include "tests/framework/General/Persistence/PersistenceFixture.h"

using Corvant::Persistence;
using Corvant::Settings;
using Lang = Corvant::Constants::Lang;

namespace
{

class SettingsTest : public FrameworkTest::PersistenceTest
{
  protected:
    // How a setting must lie in the store: those are the saved format, fixed by what players have.
    enum class Stored
    {
        PlainReal,
        PlainInt,
        ScrambledInt
    };
    // Passed as the fallback when the store is read directly. The reals written below never equal
    // it, so getting it back means the key holds nothing of the type asked for.
    static constexpr int Absent = -7;

    // Turns a float, an int or an enum into one type, so that the comparisons in ExpectSetting
    // need no branch for each kind of setting.
    template <class T> static double Number(T value)
    {
        if constexpr (std::is_enum_v<T>)
            return static_cast<int>(value);
        else
            return static_cast<double>(value);
    }

    // Absent it reads its default and a read writes nothing; a set value reads back and lies under
    // exactly `key` in exactly its form.
    template <class T>
    void ExpectSetting(const Settings::Entry<T>& entry, const std::string& key, Stored form, T defaultValue,
                       T value)
    {
        SCOPED_TRACE(key);
        // Scrambled values lie under the plain key plus this suffix. Both names are checked, so a
        // value written in the wrong form is noticed.
        const std::string scrambledKey = key + "_cr";
        // The key must be untouched when this runs. The checks down to the Set call rely on
        // nothing having been saved under it in this world.
        EXPECT_FALSE(entry.IsSaved());
        EXPECT_EQ(entry.Get(), defaultValue);
        EXPECT_FALSE(prefs().HasKey(key) || prefs().HasKey(scrambledKey));

        entry.Set(value);
        EXPECT_TRUE(entry.IsSaved());
        EXPECT_EQ(entry.Get(), value);
        EXPECT_EQ(entry.Get(*world), value);
        switch (form)
        {
        case Stored::PlainReal:
            // The typed reads do not convert. A real such as 0.25 is found by GetFloat, while
            // GetInt on the same key answers the fallback -7.
            EXPECT_EQ(prefs().GetFloat(key, Absent), static_cast<float>(Number(value)));
            EXPECT_EQ(prefs().GetInt(key, Absent), Absent) << "stored as a real, not an integer";
            EXPECT_FALSE(prefs().HasKey(scrambledKey));
            break;
        case Stored::PlainInt:
            EXPECT_EQ(prefs().GetInt(key, Absent), static_cast<int>(Number(value)));
            EXPECT_EQ(prefs().GetFloat(key, Absent), Absent) << "stored as an integer, not a real";
            EXPECT_FALSE(prefs().HasKey(scrambledKey));
            break;
        case Stored::ScrambledInt:
        {
            EXPECT_FALSE(prefs().HasKey(key));
            // The plain text is the number in decimal digits. HapticOnOff set to 0 lies under
            // "HapticOnOffKey_cr" and unscrambles to "0".
            const std::optional<std::string> text =
                Corvant::XOREncryption::Decrypt(prefs().GetString(scrambledKey), TestKey());
            ASSERT_TRUE(text);
            EXPECT_EQ(*text, std::to_string(static_cast<int>(Number(value))));
            break;
        }
        }
        EXPECT_EQ(log.ErrorCount(), 0u);
    }
};

// Each row has its own key, so the rows can share one store and still start unsaved. The value set
// differs from the default, because otherwise an entry that ignored Set would still pass.
TEST_F(SettingsTest, EachSettingHasItsDefaultItsKeyAndItsForm)
{
    ExpectSetting(Settings::SFXVolume, "SOUND_VOLUME", Stored::PlainReal, 1.0f, 0.25f);
    // Setting 0 shows that a saved zero is kept apart from a missing value, which would read as 1.
    ExpectSetting(Settings::BGMusicVolume, "BG_MUSIC_VOLUME", Stored::PlainReal, 1.0f, 0.0f);
    ExpectSetting(Settings::LastActiveSFXVolume, "LastActiveSFXVolume", Stored::PlainReal, 1.0f, 0.5f);
    ExpectSetting(Settings::LastActiveBGVolume, "LastActiveBGVolume", Stored::PlainReal, 1.0f, 0.75f);
    ExpectSetting(Settings::HapticOnOff, "HapticOnOffKey", Stored::ScrambledInt, 1, 0);
    ExpectSetting(Settings::ScreamOnOff, "EnableDisableScreamKey", Stored::ScrambledInt, 1, 0);
    ExpectSetting(Settings::Lang, "Lang", Stored::PlainInt, Lang::en, Lang::ru);
}

TEST_F(SettingsTest, AGivenWorldsStoreIsUsedNotTheCurrentOnes)
{
    // Taken before the second world exists, since calls without a world argument go to the newest
    // one from then on.
    Engine::World& given = *world;
    Engine::World current; // becomes the current world
    Settings::SFXVolume.Set(given, 0.5f);
    Settings::HapticOnOff.Set(given, 0);
    EXPECT_EQ(Settings::SFXVolume.Get(given), 0.5f);
    EXPECT_EQ(Settings::HapticOnOff.Get(given), 0);
    // Scrambled with the given world's key material, not the current world's.
    EXPECT_EQ(Corvant::XOREncryption::Decrypt(given.GetService<Engine::Prefs>().GetString("HapticOnOffKey_cr"), TestKey()),
              "0");
    EXPECT_FALSE(current.GetService<Engine::Prefs>().HasKey("SOUND_VOLUME"));
    EXPECT_FALSE(current.GetService<Engine::Prefs>().HasKey("HapticOnOffKey_cr"));
    // With no world argument the read goes to `current`, where nothing was saved, so the defaults
    // 1.0 and 1 come back instead of 0.5 and 0.
    EXPECT_EQ(Settings::SFXVolume.Get(), 1.0f);
    EXPECT_EQ(Settings::HapticOnOff.Get(), 1);
}

TEST_F(SettingsTest, AudioReadsWhatTheSettingsRecordWrote)
{
    Settings::SFXVolume.Set(0.5f);
    Settings::BGMusicVolume.Set(0.25f);
    Settings::LastActiveSFXVolume.Set(0.75f);
    auto* go = world->CreateGameObject("Audio");
    auto* audio = go->AddComponent<Corvant::Audio>();
    audio->SFXSource = world->CreateGameObject("SFX", &go->transform())->AddComponent<Engine::AudioSource>();
    audio->MusicSource =
        world->CreateGameObject("Music", &go->transform())->AddComponent<Engine::AudioSource>();
    // Init copies the saved volumes into the two sources, so the settings must be saved and both
    // sources assigned before it runs.
    audio->Init();
    EXPECT_EQ(audio->SFXSource->Volume(), 0.5f);
    EXPECT_EQ(audio->MusicSource->Volume(), 0.25f);
    EXPECT_EQ(audio->SFXVolume(), 0.5f);
    EXPECT_EQ(audio->BGMusicVolume(), 0.25f);
    // Unmuting takes 0.75 from LastActiveSFXVolume and not the 0.5 that was in use, which is why
    // the two settings are given different values above.
    Corvant::Audio::ToggleSFXMute(false);
    EXPECT_EQ(audio->SFXVolume(), 0.75f) << "unmuting restores the kept volume";

    // The component writes through to the setting, and a volume of zero counts as muted.
    audio->SetSFXVolume(0.0f);
    EXPECT_EQ(Settings::SFXVolume.Get(), 0.0f);
    EXPECT_TRUE(audio->IsMuted());
}

} // namespace
