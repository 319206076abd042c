/*
 * Drives the sound service through a recording backend and compares the journal of plays with what
 * was asked for. A scene component hands its clips and music to the service on its first tick; the
 * service groups the clips by an identifier taken from their names, and later requests look them
 * up by that identifier. Requests can be refused by a per-identifier throttle, a saved effects
 * volume of zero, or an unknown identifier, variant or channel. Saved settings and source volumes
 * are separate states, and several tests change one to show that the other stays put. Time moves
 * in steps of 1/64 second.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/NullAudioBackend.h"
#include "engine/Prefs/Prefs.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Button.h"
#include "framework/General/Audio/Audio.h"
#include "framework/General/Audio/PlayAudio.h"
#include "framework/General/Audio/SceneAudio.h"
#include "framework/General/Persistence/Settings.h"
#include "tests/engine/EngineTestUtil.h"

namespace
{
using Corvant::Audio;
using Corvant::PlayAudio;
using Corvant::SceneAudio;
using Corvant::Settings;
using Type = Corvant::Audio::ESFXType;

constexpr float UIVolume = 0.25f; // tells the interface channel's plays apart in the journal

// Carries a name and a length but no samples. The length matters to the throttle only when the
// global delay is zero.
std::shared_ptr<const Engine::AudioClip> Clip(const std::string& name, float length = 0.3f)
{
    return Engine::AudioClip::MetadataOnly(name, length);
}

class AudioTest : public EngineTest::WorldTest
{
  protected:
    // The service as the root manager holds it: three sources on child objects, then Init.
    Audio* MakeAudio(bool init = true)
    {
        auto* go = world->CreateGameObject("Audio");
        audio = go->AddComponent<Audio>();
        auto source = [&](const char* name)
        { return world->CreateGameObject(name, &go->transform())->AddComponent<Engine::AudioSource>(); };
        audio->SFXSource = source("SFX");
        audio->UISource = source("UI");
        audio->MusicSource = source("Music");
        // Set before Init, so that a test can show that Init loads saved volumes into the other
        // two sources and leaves this one alone.
        audio->UISource->SetVolume(UIVolume);
        audio->MusicSource->SetLoop(true);
        // Without Init the service object exists but is not the running one, which the SceneAudio
        // test relies on.
        if (init)
            audio->Init();
        return audio;
    }
    // The fields are filled after the component is added, which works because SceneAudio reads
    // them when it starts, on the next tick. Callers must therefore tick before they expect a
    // table.
    SceneAudio* MakeScene(std::vector<std::shared_ptr<const Engine::AudioClip>> clips,
                          std::shared_ptr<const Engine::AudioClip> music = nullptr, bool musicAtStart = true)
    {
        auto* scene = world->CreateGameObject("SceneAudio")->AddComponent<SceneAudio>();
        scene->AllClips = std::move(clips);
        scene->BGMusic = std::move(music);
        scene->bSetBGMusicAtStart = musicAtStart;
        return scene;
    }
    // Audio with a scene table installed through SceneAudio's start.
    void Ready(std::vector<std::shared_ptr<const Engine::AudioClip>> clips)
    {
        MakeAudio();
        MakeScene(std::move(clips));
        Tick();
        ASSERT_NE(audio->SoundTable(), nullptr);
        // Empties the journal so that a test counts its own plays from zero.
        Recorder().Clear();
    }
    Engine::NullAudioBackend& Recorder() { return *world->GetService<Engine::AudioSystem>().Recorder(); }
    std::vector<std::string> PlayedClips()
    {
        std::vector<std::string> out;
        for (const auto& r : Recorder().Plays())
            out.push_back(r.clip);
        return out;
    }
    Audio* audio = nullptr;
};

// The name must start with a capital S and an underscore. What follows is cut at the next
// underscore, so S_A_B_C gives A. An underscore directly after the prefix does not cut: S__x_y
// keeps the whole _x_y. An empty result means that the clip has no identifier.
TEST(AudioClipNames, NameTheirIdentifier)
{
    const std::map<std::string, std::string> cases = {
        {"S_Click", "Click"},
        {"S_Click_2", "Click"},
        {"S_Click_soft", "Click"},
        {"S_A_B_C", "A"},
        {"S__x", "_x"},
        {"S__x_y", "_x_y"},
        {"S_", ""},
        {"Music", ""},
        {"", ""},
        {"s_Click", ""},
        {"S", ""},
    };
    for (const auto& [name, id] : cases)
        EXPECT_EQ(Audio::IdentifierOfClipName(name), id) << name;
}

TEST_F(AudioTest, SceneTableGroupsVariantsInSceneOrder)
{
    // Of six entries, three are dropped: the null clip, Music for lacking the prefix, and S_ for
    // its empty identifier. The order within Hit matters, since a variant is requested by its
    // index.
    Ready({Clip("S_Hit_1"), Clip("S_Hit_2"), nullptr, Clip("S_Jump"), Clip("Music"), Clip("S_")});
    const auto& table = *audio->SoundTable();
    ASSERT_EQ(table.size(), 2u);
    ASSERT_EQ(table.at("Hit").size(), 2u);
    EXPECT_EQ(table.at("Hit")[0]->Name(), "S_Hit_1");
    EXPECT_EQ(table.at("Hit")[1]->Name(), "S_Hit_2");
    EXPECT_EQ(table.at("Jump").size(), 1u);
}

TEST_F(AudioTest, SoundsPlayOnTheirChannelAsOneShots)
{
    Ready({Clip("S_Click"), Clip("S_CollectSound")});
    // The second argument picks the variant: -1 leaves the choice to the random generator, and 0
    // or more is an index.
    EXPECT_TRUE(audio->PlaySound("Click", -1, Type::UI));
    EXPECT_TRUE(audio->PlaySound("CollectSound", 0, Type::INGAME));
    const auto plays = Recorder().Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "S_Click");
    EXPECT_FLOAT_EQ(plays[0].volume, UIVolume);
    EXPECT_TRUE(plays[0].oneShot);
    EXPECT_EQ(plays[1].clip, "S_CollectSound");
    EXPECT_FLOAT_EQ(plays[1].volume, 1.0f);
}

TEST_F(AudioTest, ReplayWithinTheThrottleIsRefusedStrictly)
{
    Ready({Clip("S_CollectSound")});
    EXPECT_TRUE(audio->PlaySound("CollectSound", -1, Type::INGAME));
    // Three ticks are 3/64 s and seven are 7/64 s, so the default delay must lie between 0.047 and
    // 0.109 s.
    Tick(3); // 0.047 s later
    EXPECT_FALSE(audio->PlaySound("CollectSound", -1, Type::INGAME));
    Tick(4); // 0.109 s after the first start
    EXPECT_TRUE(audio->PlaySound("CollectSound", -1, Type::INGAME));

    audio->GlobalSoundDelayValue = 0.125f; // a binary fraction, to hit the boundary exactly
    // Eight ticks are exactly 0.125 s, and the comparison is strict, so an equal gap is still
    // refused. The next tick makes the gap 9/64 s. That play succeeds only because the refusal did
    // not restart the clock.
    Tick(8);
    EXPECT_FALSE(audio->PlaySound("CollectSound", -1, Type::INGAME)); // exactly 0.125 s later
    Tick();
    EXPECT_TRUE(audio->PlaySound("CollectSound", -1, Type::INGAME));
    EXPECT_EQ(PlayedClips().size(), 3u);
}

TEST_F(AudioTest, ZeroThrottleUsesTheClipLength)
{
    Ready({Clip("S_Long", 0.6f)});
    // Zero does not turn the throttle off; each clip's own length takes over. Here 38/64 s falls
    // short of 0.6 s and 39/64 s passes it.
    audio->GlobalSoundDelayValue = 0.0f;
    EXPECT_TRUE(audio->PlaySound("Long", 0, Type::INGAME));
    Tick(38); // 0.594 s
    EXPECT_FALSE(audio->PlaySound("Long", 0, Type::INGAME));
    Tick(); // 0.609 s
    EXPECT_TRUE(audio->PlaySound("Long", 0, Type::INGAME));
}

TEST_F(AudioTest, ThrottleBelongsToTheIdentifierAcrossChannels)
{
    Ready({Clip("S_Click"), Clip("S_Other")});
    EXPECT_TRUE(audio->PlaySound("Click", -1, Type::UI));
    // Asking on another channel does not get round the wait, since the last start is kept per
    // identifier. Other has its own record and plays in the same tick.
    EXPECT_FALSE(audio->PlaySound("Click", -1, Type::INGAME));
    EXPECT_TRUE(audio->PlaySound("Other", -1, Type::INGAME));
}

TEST_F(AudioTest, RefusalsPlayNothingAndRecordNothing)
{
    Ready({Clip("S_Hit_1"), Clip("S_Hit_2")});
    EXPECT_FALSE(audio->PlaySound("Hit", 5, Type::INGAME));         // no such variant
    EXPECT_FALSE(audio->PlaySound("Missing", -1, Type::INGAME));    // unknown identifier
    EXPECT_FALSE(audio->PlaySound("Hit", 0, static_cast<Type>(7))); // no such channel
    EXPECT_TRUE(PlayedClips().empty());
    // This comes in the same tick as the refused requests for Hit, so it would be throttled if one
    // of them had been recorded as a start.
    EXPECT_TRUE(audio->PlaySound("Hit", 1, Type::INGAME)); // nothing above started the throttle
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"S_Hit_2"});

    audio->UISource = nullptr;
    EXPECT_FALSE(audio->PlaySound("Hit", 0, Type::UI)); // missing source
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(AudioTest, RandomVariantComesFromTheSharedGenerator)
{
    Ready({Clip("S_Hit_1"), Clip("S_Hit_2"), Clip("S_Hit_3")});
    // Scripts the next integer drawn from the world's generator. The value 2 is used as an index
    // and selects the third variant.
    world->GetRandom().ScriptInts({2});
    EXPECT_TRUE(audio->PlaySound("Hit", -1, Type::INGAME));
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"S_Hit_3"});
}

TEST_F(AudioTest, SavedEffectsVolumeZeroSilencesBothChannels)
{
    Ready({Clip("S_Click")});
    // The interface channel falls silent because the saved effects volume is checked before
    // playing, not because its source is turned down.
    audio->SetSFXVolume(0.0f);
    EXPECT_FALSE(audio->PlaySound("Click", -1, Type::UI));
    EXPECT_FALSE(audio->PlaySound("Click", -1, Type::INGAME));
    EXPECT_TRUE(PlayedClips().empty());
    EXPECT_TRUE(audio->IsMuted());
    EXPECT_FLOAT_EQ(audio->UISource->Volume(), UIVolume); // the interface source itself is untouched
    EXPECT_FLOAT_EQ(audio->SFXSource->Volume(), 0.0f);
}

TEST_F(AudioTest, NothingPlaysBeforeASceneInstallsItsTable)
{
    MakeAudio();
    EXPECT_EQ(audio->SoundTable(), nullptr);
    EXPECT_FALSE(audio->PlaySound("Click", -1, Type::UI));
}

TEST_F(AudioTest, InstallingWithoutSceneAudioLogsTheSceneName)
{
    world->GetScenes().Register("Lobby", [](Engine::World&) {});
    ASSERT_TRUE(world->LoadSceneNow("Lobby"));
    MakeAudio();
    // Stands for a scene without a SceneAudio component. No table is installed, and the error
    // carries the current scene's name.
    audio->InitSoundTableForScene(nullptr);
    EXPECT_TRUE(log.Contains("Unable to load sounds for Current Scene! Lobby"));
    EXPECT_FALSE(audio->PlaySound("Click", -1, Type::UI));
}

TEST_F(AudioTest, NewSceneTableResetsTheThrottle)
{
    Ready({Clip("S_Click")});
    EXPECT_TRUE(audio->PlaySound("Click", -1, Type::UI));
    // No tick passes between the two plays, so the second is accepted only because installing a
    // table forgets earlier starts. The table is passed in directly, without waiting for the
    // component to start.
    audio->InitSoundTableForScene(MakeScene({Clip("S_Click")}));
    EXPECT_TRUE(audio->PlaySound("Click", -1, Type::UI));
}

TEST_F(AudioTest, InitTakesTheSavedVolumes)
{
    // Saved before the service exists, because Init is the step that copies these values into the
    // sources.
    Settings::SFXVolume.Set(*world, 0.5f);
    Settings::BGMusicVolume.Set(*world, 0.0f);
    EXPECT_EQ(Audio::I(), nullptr);
    MakeAudio();
    EXPECT_EQ(Audio::I(), audio);
    EXPECT_EQ(Audio::Get(), audio);
    EXPECT_FLOAT_EQ(audio->SFXSource->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(audio->MusicSource->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(audio->UISource->Volume(), UIVolume);
    EXPECT_TRUE(audio->IsMusicMuted());
}

TEST_F(AudioTest, SceneMusicStartsOrStopsWithTheTable)
{
    MakeAudio();
    // Shows that scene music starts even when its saved volume is zero: the source runs silently.
    // PlayBGMusic differs, as it declines to start at that volume.
    Settings::BGMusicVolume.Set(*world, 0.0f); // the source's volume carries the setting
    MakeScene({}, Clip("Music_Lobby", 30.0f));
    Tick();
    EXPECT_TRUE(audio->MusicSource->IsPlaying());
    EXPECT_EQ(audio->MusicSource->Clip()->Name(), "Music_Lobby");

    MakeScene({}, nullptr, true); // a scene without music keeps the clip and restarts it
    Tick();
    EXPECT_EQ(audio->MusicSource->Clip()->Name(), "Music_Lobby");
    EXPECT_TRUE(audio->MusicSource->IsPlaying());

    // With the flag off, the new clip still replaces the old one, but playback stops instead of
    // restarting.
    MakeScene({}, Clip("Music_Arena", 30.0f), false);
    Tick();
    EXPECT_EQ(audio->MusicSource->Clip()->Name(), "Music_Arena");
    EXPECT_FALSE(audio->MusicSource->IsPlaying());
}

TEST_F(AudioTest, SceneAudioWithoutRunningServiceInstallsNothing)
{
    MakeAudio(false);
    MakeScene({Clip("S_Click")});
    Tick();
    EXPECT_EQ(audio->SoundTable(), nullptr);
}

TEST_F(AudioTest, MusicVolumeStartsStoppedMusicOnlyWhenAudible)
{
    MakeAudio();
    audio->SetBGMusic(Clip("Music_Loop", 30.0f));
    audio->SetMusicVolume(0.0f);
    EXPECT_FALSE(audio->MusicSource->IsPlaying());
    EXPECT_FLOAT_EQ(audio->MusicSource->Volume(), 0.0f);
    // The fallback of -1 tells a stored zero apart from a key that was never written.
    EXPECT_FLOAT_EQ(world->GetService<Engine::Prefs>().GetFloat("BG_MUSIC_VOLUME", -1.0f), 0.0f);
    // Raising the volume from zero also starts the music, since a clip is set and its source is
    // idle.
    audio->SetMusicVolume(1.0f);
    EXPECT_TRUE(audio->MusicSource->IsPlaying());
    EXPECT_FLOAT_EQ(audio->MusicSource->Volume(), 1.0f);
}

TEST_F(AudioTest, PlayBGMusicHonoursTheSavedVolume)
{
    MakeAudio();
    audio->PlayBGMusic(true); // no clip: nothing, and nothing logged
    EXPECT_FALSE(audio->MusicSource->IsPlaying());
    audio->SetBGMusic(nullptr);
    audio->SetBGMusic(Clip("Music_Loop", 30.0f));
    // Writes the setting without going through the service, which proves that PlayBGMusic reads
    // the saved value each time it is called.
    Settings::BGMusicVolume.Set(*world, 0.0f);
    audio->PlayBGMusic(true);
    EXPECT_FALSE(audio->MusicSource->IsPlaying());
    Settings::BGMusicVolume.Set(*world, 1.0f);
    audio->PlayBGMusic(true);
    EXPECT_TRUE(audio->MusicSource->IsPlaying());
    audio->PlayBGMusic(false);
    EXPECT_FALSE(audio->MusicSource->IsPlaying());
    // Covers the whole test: neither playing without a clip nor setting a null clip may log a line
    // of any level.
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(AudioTest, TemporaryDisableSparesMutedChannels)
{
    MakeAudio();
    audio->SetSFXVolume(0.0f);
    // The argument says whether to silence: true turns the channels down, false brings back their
    // saved volumes. For effects the saved volume is 0, so restoring must not make them audible;
    // music goes from 1 to 0 and back.
    audio->TemporaryDisableSounds(false);
    EXPECT_FLOAT_EQ(audio->SFXSource->Volume(), 0.0f); // muted by the player: left alone
    EXPECT_FLOAT_EQ(audio->MusicSource->Volume(), 1.0f);
    audio->TemporaryDisableSounds(true);
    EXPECT_FLOAT_EQ(audio->MusicSource->Volume(), 0.0f);
    audio->TemporaryDisableSounds(false);
    EXPECT_FLOAT_EQ(audio->MusicSource->Volume(), 1.0f);
}

TEST_F(AudioTest, ToggleMuteKeepsTheVolumeToRestore)
{
    Audio::ToggleSFXMute(true); // no running service: nothing
    EXPECT_FALSE(world->GetService<Engine::Prefs>().HasKey("SOUND_VOLUME"));
    MakeAudio();
    // Makes 0.7 the last audible volume. Muting then saves 0 but remembers 0.7 separately, and
    // unmuting writes the remembered value back. The music's remembered volume is not involved and
    // stays at 1.
    audio->SetSFXVolume(0.7f);
    Audio::ToggleSFXMute(true);
    EXPECT_FLOAT_EQ(audio->SFXVolume(), 0.0f);
    EXPECT_FLOAT_EQ(Audio::LastActiveSFXVolume(), 0.7f);
    EXPECT_FLOAT_EQ(audio->SFXSource->Volume(), 0.7f); // only the saved value changes
    Audio::ToggleSFXMute(false);
    EXPECT_FLOAT_EQ(audio->SFXVolume(), 0.7f);
    EXPECT_FLOAT_EQ(Audio::LastActiveBGVolume(), 1.0f);
}

TEST_F(AudioTest, DelayedSoundPlaysAfterScaledTime)
{
    Ready({Clip("S_PowerUpPickup")});
    audio->PlaySoundWithDelay("PowerUpPickup", 0, 0.25f);
    // Fifteen ticks are 0.234 s, just short of the delay; the sixteenth reaches 0.25 s and the
    // sound plays.
    Tick(15);
    EXPECT_TRUE(PlayedClips().empty());
    Tick();
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"S_PowerUpPickup"});
}

TEST_F(AudioTest, DirectClipIgnoresThrottleAndVolume)
{
    Ready({});
    audio->SetSFXVolume(0.0f);
    // Passing a clip skips the table, the throttle and the saved-volume check, so two plays in one
    // tick both go through even at volume zero. A null clip is ignored.
    audio->PlaySound(Clip("S_Direct"));
    audio->PlaySound(Clip("S_Direct"));
    audio->PlaySound(nullptr);
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"S_Direct", "S_Direct"}));
}

TEST_F(AudioTest, PlayAudioSoundsOnActivationDeactivationAndClick)
{
    Ready({Clip("S_Open"), Clip("S_Close"), Clip("S_Click")});
    auto* go = world->CreateGameObject("Panel");
    // Kept inactive while the fields are filled in, because the first sound belongs to activation
    // and its name must be known by then.
    go->SetActive(false);
    auto* button = go->AddComponent<Engine::UI::Button>();
    auto* play = go->AddComponent<PlayAudio>();
    play->OnEnableSound = "Open";
    play->OnDisableSound = "Close";
    play->OnClickSound = "Click";
    play->Type = Type::UI;

    go->SetActive(true);
    button->EventOnClick.Raise();
    Tick(8);
    go->SetActive(false);
    button->EventOnClick.Raise(); // not listened to while inactive
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"S_Open", "S_Click", "S_Close"}));
    for (const auto& r : Recorder().Plays())
        EXPECT_FLOAT_EQ(r.volume, UIVolume);
}

TEST_F(AudioTest, PlayAudioOnScreenOnlyNeedsTheObjectInView)
{
    Ready({Clip("S_Pop")});
    auto* cam = world->CreateGameObject("Camera")->AddComponent<Engine::Camera>();
    cam->gameObject().SetTag("MainCamera");
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5.0f);
    cam->transform().SetPosition(Engine::Vector3(0.0f, 0.0f, -10.0f));

    // Each object is built inactive, so its position and flags are in place before activation asks
    // whether it is in view. The refused first object records no start, which is why the second
    // can play the same identifier in the same tick.
    const auto spawn = [&](float x)
    {
        auto* go = world->CreateGameObject("Pop");
        go->SetActive(false);
        go->transform().SetPosition(Engine::Vector3(x, 0.0f, 0.0f));
        auto* p = go->AddComponent<PlayAudio>();
        p->OnEnableSound = "Pop";
        p->bOnScreenOnly = true;
        go->SetActive(true);
    };
    spawn(500.0f); // far off screen
    EXPECT_TRUE(PlayedClips().empty());
    spawn(0.0f);
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"S_Pop"});
}

TEST_F(AudioTest, ServiceGoneWithItsObject)
{
    MakeAudio();
    world->Destroy(&audio->gameObject());
    // Checked without a tick: the accessor stops returning the service as soon as its object is
    // destroyed.
    EXPECT_EQ(Audio::I(), nullptr);
}

} // namespace
