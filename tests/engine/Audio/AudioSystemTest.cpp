/*
 * Drives the world's audio system through sources and through direct calls, then checks what
 * reached the output. Most tests use a null back end that records its events, so they act, advance
 * time with Tick and read Recorded(). The last two open the SDL back end on a named driver and ask
 * SDL_mixer itself how many channels play, because Recorder() is null while that back end is in
 * use and Recorded() would dereference it. When a back end fails to open, the system falls back to
 * the recording one.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Audio/SdlAudioBackend.h"
#include "tests/engine/Audio/AudioTestUtil.h"

using namespace Engine;
using namespace EngineTest;

namespace
{
using Kind = AudioRecord::Kind;

class AudioSystemTest : public AudioWorldTest
{
};

TEST_F(AudioSystemTest, DefaultBackEndIsTheSilentRecorder)
{
    EXPECT_EQ(Audio().Backend().Name(), "null");
    EXPECT_NE(Audio().Recorder(), nullptr);
    EXPECT_FALSE(Audio().IsSilent());
}

// A game that runs silent for hours keeps a bounded record, the newest events in it.
TEST_F(AudioSystemTest, TheSilentRecordKeepsTheNewestEventsBounded)
{
    auto clip = TestClip("S_Tick", 1.0f / 64.0f);
    AudioSource* source = MakeSource();
    source->SetClip(clip);
    // Five times the kept amount forces the record to be trimmed. The checks below accept from one
    // to two times KeptRecords, so old events may be dropped in batches rather than one by one.
    const std::size_t events = 5 * NullAudioBackend::KeptRecords;
    for (std::size_t i = 0; i < events; ++i)
    {
        source->PlayOneShot(clip);
        Tick(); // the one-shot ends (each lasts one frame), so only the record grows
    }
    const auto& records = Recorded().Records();
    EXPECT_GE(records.size(), NullAudioBackend::KeptRecords);
    EXPECT_LE(records.size(), 2 * NullAudioBackend::KeptRecords);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().clip, "S_Tick");
    EXPECT_EQ(records.back().kind, Kind::Play);
}

TEST_F(AudioSystemTest, FailedDeviceOpenRunsSilentAndSaysSoOnce)
{
    // Counts the calls of the factory: a failed open must not be tried again.
    int made = 0;
    const bool opened = Audio().OpenBackend(
        [&]() -> std::unique_ptr<AudioBackend>
        {
            ++made;
            return std::make_unique<NullAudioBackend>(/*openSucceeds=*/false);
        });
    EXPECT_FALSE(opened);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(Audio().IsSilent());
    std::size_t lines = 0;
    // Each match adds 1 to the count, because ContainsSubstring alone would not notice the message
    // being logged twice.
    for (const auto& l : log.Lines())
        lines += l.text.find("No audio device: the game runs without sound") != std::string::npos;
    EXPECT_EQ(lines, 1u);
    EXPECT_EQ(log.ErrorCount(), 0u); // no sound is not an error

    // The game goes on: sources still play and time out on the silent back end.
    AudioSource* src = MakeSource();
    src->SetClip(TestClip("S_Click", 0.25f));
    src->Play();
    EXPECT_TRUE(src->IsPlaying());
    // Sixteen ticks are enough to outlast the 0.25 s clip, so the source must have stopped by
    // itself although no device is there.
    Tick(16);
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_EQ(Recorded().PlayCount("S_Click"), 1u);
}

TEST_F(AudioSystemTest, FactoryThatMakesNothingAlsoRunsSilent)
{
    // A null back end from the factory takes the same path as one whose opening fails: false,
    // silence and the same message.
    EXPECT_FALSE(Audio().OpenBackend([]() -> std::unique_ptr<AudioBackend> { return nullptr; }));
    EXPECT_TRUE(Audio().IsSilent());
    EXPECT_TRUE(log.ContainsSubstring("No audio device: the game runs without sound"));
}

TEST_F(AudioSystemTest, SwitchingBackEndsStopsWhatPlayedOnTheOldOne)
{
    AudioSource* src = MakeSource();
    src->SetClip(TestClip("Music_Loop", 1.0f));
    // A looping voice never ends by itself, so if it is no longer playing below, the switch
    // stopped it.
    src->SetLoop(true);
    src->Play();
    NullAudioBackend* old = Audio().Recorder();
    ASSERT_TRUE(Audio().OpenBackend([] { return std::make_unique<NullAudioBackend>(); }));
    (void)old; // destroyed with the switch; what matters is that the new one starts empty and idle
    EXPECT_EQ(Audio().PlayingCount(), 0u);
    EXPECT_FALSE(src->IsPlaying());
    // Recorded() looks up the recorder again and so reads the new back end. Stopping the old voice
    // must leave no record here either.
    EXPECT_TRUE(Recorded().Records().empty());
}

TEST_F(AudioSystemTest, MusicLoopsOnItsOwnAndIsReplacedByTheNext)
{
    auto a = TestClip("Music_Loop", 0.25f);
    auto b = TestClip("Music_Boss", 0.25f);
    Audio().PlayMusic(a, 0.5f);
    // A hundred ticks far outlast the 0.25 s clip. PlayMusic was not told to loop, so music that
    // still plays shows that it loops by default.
    Tick(100);
    EXPECT_TRUE(Audio().IsMusicPlaying());
    Audio().PlayMusic(b);
    EXPECT_EQ(Audio().MusicClip(), b);
    EXPECT_EQ(Audio().PlayingCount(), 1u);
    const auto& r = Recorded().Records();
    // Play, stop, play: the passes of the loop add no records, and the old music is stopped before
    // the new one starts.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_TRUE(r[0].music && r[0].loop);
    EXPECT_FLOAT_EQ(r[0].volume, 0.5f);
    EXPECT_EQ(r[1].kind, Kind::Stop);
    EXPECT_EQ(r[1].clip, "Music_Loop");
    EXPECT_EQ(r[2].clip, "Music_Boss");
    Audio().SetMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(Recorded().Records().back().volume, 0.2f);
    Audio().StopMusic();
    EXPECT_FALSE(Audio().IsMusicPlaying());
    EXPECT_EQ(Audio().MusicClip(), nullptr);
}

TEST_F(AudioSystemTest, MasterVolumeAndMuteScaleWhatReachesTheOutput)
{
    AudioSource* src = MakeSource();
    src->SetClip(TestClip("Music_Loop", 1.0f));
    src->SetLoop(true);
    src->SetVolume(0.8f);
    src->Play();
    Audio().SetMasterVolume(0.5f);
    // Gain is the source volume times the master volume, 0.8 * 0.5 = 0.4, while the volume field
    // keeps the source's own 0.8.
    EXPECT_FLOAT_EQ(Recorded().Records().back().gain, 0.4f);
    EXPECT_FLOAT_EQ(Recorded().Records().back().volume, 0.8f);
    Audio().SetMuted(true);
    EXPECT_FLOAT_EQ(Recorded().Records().back().gain, 0.0f);
    src->PlayOneShot(TestClip("S_Click", 0.1f));
    EXPECT_FLOAT_EQ(Recorded().Plays().back().gain, 0.0f); // new voices start muted too
    Audio().SetMuted(false);
    // Back to 0.8 * 0.5, so muting did not overwrite the master volume.
    EXPECT_FLOAT_EQ(Recorded().Records().back().gain, 0.4f);
}

TEST_F(AudioSystemTest, PitchIsClampedAndAZeroLengthClipNeverPlays)
{
    AudioPlayRequest r;
    r.clip = TestClip("Empty", 0.0f);
    const AudioVoiceId id = Audio().Play(r);
    // The request still gets a nonzero id, so only IsPlaying tells the caller that nothing sounds.
    EXPECT_NE(id, 0u);
    EXPECT_FALSE(Audio().IsPlaying(id));
    r.clip = TestClip("S_Click", 0.5f);
    r.pitch = 100.0f;
    Audio().Play(r);
    EXPECT_FLOAT_EQ(Recorded().Plays().back().pitch, AudioSystem::MaxPitch);
}

// The real mixer on SDL's dummy driver: no sound card needed, but the whole SDL path runs.
class SdlAudioBackendTest : public AudioWorldTest
{
  protected:
    // Override: the SDL_AUDIODRIVER environment variable would beat an ordinary hint.
    static void UseDriver(const char* name)
    {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE);
    }
    // SDL reads the hint when its audio starts, so it has to be set before a test opens the back
    // end.
    void SetUp() override { UseDriver("dummy"); }
    void TearDown() override
    {
        AudioWorldTest::TearDown();
        // Hints belong to the whole process and would otherwise carry over into later tests.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
};

TEST_F(SdlAudioBackendTest, OpensTheDummyDeviceAndPlaysOnMixerChannels)
{
    SdlAudioSettings settings;
    settings.channels = 4;
    ASSERT_TRUE(Audio().OpenBackend(SdlAudioBackend::Factory(settings)));
    EXPECT_EQ(Audio().Backend().Name(), "sdl_mixer");
    EXPECT_EQ(Audio().Recorder(), nullptr);
    EXPECT_FALSE(Audio().IsSilent());

    Audio().PlayMusic(TestClip("Music_Loop", 1.0f));
    EXPECT_EQ(Mix_Playing(0), 1); // the music channel
    AudioSource* src = MakeSource();
    for (int i = 0; i < 6; ++i) // more one-shots than channels: the mixer grows
        src->PlayOneShot(TestClip("S_Click", 1.0f));
    // Channel -1 asks for all channels: one for the music and six one-shots make 7, more than the
    // 4 requested.
    EXPECT_EQ(Mix_Playing(-1), 7);
    src->Stop();
    // Stop ends all six one-shots of the source and leaves the music channel alone.
    EXPECT_EQ(Mix_Playing(-1), 1);
    Audio().StopMusic();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioBackendTest, UnknownDriverMeansNoDeviceAndSilence)
{
    UseDriver("no-such-driver");
    EXPECT_FALSE(Audio().OpenBackend(SdlAudioBackend::Factory()));
    EXPECT_TRUE(Audio().IsSilent());
    EXPECT_EQ(Audio().Backend().Name(), "null");
    EXPECT_EQ(log.Lines().size(), 1u);
    // The text ends at the opening bracket because the reason that follows depends on SDL.
    EXPECT_TRUE(log.ContainsSubstring("[Audio] No audio device: the game runs without sound ("));
}

} // namespace
