/*
 * Drives audio sources in a test world and checks what they ask of the audio backend, through a
 * recorder that lists every play, stop and change with its time. The base fixture supplies the
 * world, the clips and sources, and Tick, which advances the clock by frames of Dt, 1/64 s. Clip
 * lengths are chosen to be whole numbers of frames, so a test can look at the last frame of
 * playback and at the one after it. Main clips and one-shots are separate voices, and a source
 * counts as playing while any of its voices runs.
 */
#include <gtest/gtest.h>

#include "engine/Assets/Assets.h"
#include "engine/Audio/AudioClipAssets.h"
#include "tests/engine/Audio/AudioTestUtil.h"

using namespace Engine;
using namespace EngineTest;

namespace
{
using Kind = AudioRecord::Kind;

class AudioSourceTest : public AudioWorldTest
{
};

TEST_F(AudioSourceTest, PlayIsRecordedWithClipVolumeLoopAndTime)
{
    auto clip = TestClip("S_CollectSound", 0.5f);
    AudioSource* src = MakeSource();
    src->SetClip(clip);
    src->SetVolume(0.6f);
    // Some frames pass first, so that the recorded time differs from zero and shows the moment of
    // the call.
    Tick(4);
    src->Play();

    const auto plays = Recorded().Plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "S_CollectSound");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.6f);
    EXPECT_FLOAT_EQ(plays[0].gain, 0.6f);
    EXPECT_FALSE(plays[0].loop);
    EXPECT_FALSE(plays[0].oneShot);
    EXPECT_DOUBLE_EQ(plays[0].time, 4 * Dt);
    EXPECT_TRUE(src->IsPlaying());
}

TEST_F(AudioSourceTest, PlaybackEndsAfterTheClipLengthOnTheUnscaledClock)
{
    // 0.5 s = 32 frames of 1/64 s; the time scale must not stretch it.
    Time::SetTimeScale(0.25f);
    AudioSource* src = MakeSource();
    src->SetClip(TestClip("S_Click", 0.5f));
    src->Play();
    // After 31 of 32 frames the clip must still run, and one more must end it; together the checks
    // fix the end to the exact frame.
    Tick(31);
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_NEAR(src->Time(), 31 * Dt, 1e-6);
    Tick(1);
    EXPECT_FALSE(src->IsPlaying());
    // Once playback has ended the position goes back to 0 and does not stay at the clip's length.
    EXPECT_EQ(src->Time(), 0.0f);
}

TEST_F(AudioSourceTest, PitchShortensPlayback)
{
    AudioSource* src = MakeSource();
    src->SetClip(TestClip("S_Click", 0.5f));
    // At double pitch the 0.5 s clip lasts 0.25 s, which is 16 frames.
    src->SetPitch(2.0f);
    src->Play();
    Tick(15);
    EXPECT_TRUE(src->IsPlaying());
    Tick(1);
    EXPECT_FALSE(src->IsPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingUntilStopped)
{
    AudioSource* src = MakeSource();
    src->SetClip(TestClip("Music_Loop", 0.25f));
    src->SetLoop(true);
    src->Play();
    Tick(64 * 3 + 8); // 3.125 s: twelve and a half passes
    EXPECT_TRUE(src->IsPlaying());
    // Time is the position within the current pass, not the total: 3.125 s less twelve passes of
    // 0.25 s leaves 0.125 s.
    EXPECT_NEAR(src->Time(), 0.125f, 1e-5);
    EXPECT_TRUE(Recorded().Plays()[0].loop);

    src->Stop();
    EXPECT_FALSE(src->IsPlaying());
    const auto& records = Recorded().Records();
    ASSERT_EQ(records.back().kind, Kind::Stop);
    EXPECT_EQ(records.back().clip, "Music_Loop");
    EXPECT_DOUBLE_EQ(records.back().time, (64 * 3 + 8) * Dt);
}

TEST_F(AudioSourceTest, TurningLoopOffEndsAtTheEndOfTheCurrentPass)
{
    AudioSource* src = MakeSource();
    src->SetClip(TestClip("Hum", 0.25f)); // 16 frames a pass
    src->SetLoop(true);
    src->Play();
    Tick(20); // 4 frames into the second pass
    src->SetLoop(false);
    // The second pass ends at frame 32 and 20 are gone, so 12 remain: playing after 11 more,
    // finished after the twelfth.
    Tick(11);
    EXPECT_TRUE(src->IsPlaying());
    Tick(1);
    EXPECT_FALSE(src->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainClip)
{
    auto pop = TestClip("S_CollectSound", 0.5f); // 32 frames
    AudioSource* src = MakeSource();
    src->SetClip(TestClip("S_Scream_Start", 0.25f)); // 16 frames
    src->SetVolume(0.8f);
    src->Play();
    src->PlayOneShot(pop, 0.5f);
    Tick(8);
    // The main clip runs over frames 0 to 16, the first one-shot 0 to 32 and this one 8 to 40. The
    // ticks below stop at frames 16, 32 and 40, where one voice ends each time.
    src->PlayOneShot(pop);

    const auto plays = Recorded().Plays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_FALSE(plays[0].oneShot);
    EXPECT_TRUE(plays[1].oneShot);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.4f); // source volume times the scale
    EXPECT_FLOAT_EQ(plays[2].volume, 0.8f);
    EXPECT_EQ(Audio().PlayingCount(), 3u); // the second one-shot cut neither the first nor the clip

    Tick(8); // the main clip ends; the one-shots keep the source playing
    EXPECT_EQ(Audio().PlayingCount(), 2u);
    EXPECT_TRUE(src->IsPlaying());
    Tick(16); // the first one-shot ends
    EXPECT_EQ(Audio().PlayingCount(), 1u);
    EXPECT_TRUE(src->IsPlaying());
    Tick(8);
    EXPECT_FALSE(src->IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheMainClip)
{
    AudioSource* src = MakeSource();
    src->SetClip(TestClip("S_Click", 0.5f));
    src->Play();
    Tick(20);
    src->Play();
    // The running voice is stopped before the new one starts, so a restart leaves a Stop between
    // the two plays.
    ASSERT_EQ(Recorded().Records().size(), 3u); // play, stop, play
    EXPECT_EQ(Recorded().Records()[1].kind, Kind::Stop);
    // This is frame 51, well past frame 32 where the first playback would have ended, so the
    // second began from the start of the clip.
    Tick(31);
    EXPECT_TRUE(src->IsPlaying());
    EXPECT_EQ(Audio().PlayingCount(), 1u);
}

TEST_F(AudioSourceTest, StopSilencesMainClipAndOneShots)
{
    AudioSource* src = MakeSource();
    src->SetClip(TestClip("S_Scream_Loop", 1.0f));
    src->Play();
    src->PlayOneShot(TestClip("S_Click", 1.0f));
    src->Stop();
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_EQ(Audio().PlayingCount(), 0u);
    std::size_t stops = 0;
    for (const auto& r : Recorded().Records())
        stops += r.kind == Kind::Stop;
    // Each voice gets its own Stop record, one for the main clip and one for the one-shot.
    EXPECT_EQ(stops, 2u);
}

TEST_F(AudioSourceTest, VolumeAndMuteApplyToPlayingVoices)
{
    AudioSource* src = MakeSource();
    src->SetClip(TestClip("Music_Loop", 1.0f));
    src->SetLoop(true);
    src->Play();
    src->PlayOneShot(TestClip("S_Click", 1.0f), 0.5f);

    src->SetVolume(0.4f);
    const auto& r = Recorded().Records();
    // Two plays, then one Change for each playing voice, the main clip first.
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[2].kind, Kind::Change);
    EXPECT_FLOAT_EQ(r[2].volume, 0.4f);
    // A one-shot keeps its own scale when the source's volume changes: 0.4 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(r[3].volume, 0.2f);

    src->SetMute(true);
    EXPECT_FLOAT_EQ(Recorded().Records().back().volume, 0.0f);
    EXPECT_TRUE(src->IsPlaying()); // muted still runs its course
    src->SetMute(false);
    // The last record belongs to the one-shot, so unmuting brings back 0.2, its scaled volume, and
    // not the source's 0.4.
    EXPECT_FLOAT_EQ(Recorded().Records().back().volume, 0.2f);
}

TEST_F(AudioSourceTest, VolumeIsClampedToTheUnitRange)
{
    struct Case
    {
        float in, stored;
    };
    AudioSource* src = MakeSource();
    // NaN has its own case because comparisons with it are false, so a plain clamp could let it
    // through; it must be stored as 0.
    for (Case c : {Case{-0.5f, 0.0f}, Case{0.3f, 0.3f}, Case{7.0f, 1.0f}, Case{NAN, 0.0f}})
    {
        src->SetVolume(c.in);
        EXPECT_EQ(src->Volume(), c.stored) << c.in;
    }
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingTheObjectStopsIt)
{
    AudioSource* a = MakeSource("A");
    AudioSource* b = MakeSource("B");
    for (AudioSource* s : {a, b})
    {
        s->SetClip(TestClip("Music_Loop", 1.0f));
        s->SetLoop(true);
        s->Play();
    }
    a->gameObject().SetActive(false);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_TRUE(b->IsPlaying());
    world->Destroy(&b->gameObject());
    // The count is taken after a tick, so the test does not depend on Destroy taking effect at
    // once.
    Tick();
    EXPECT_EQ(Audio().PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, InactiveOrDisabledSourceWarnsAndPlaysNothing)
{
    AudioSource* src = MakeSource("Sleeper");
    src->SetClip(TestClip("S_Click", 0.5f));
    src->SetEnabled(false);
    src->Play();
    src->gameObject().SetActive(false);
    // For the second call the component is enabled again and only its object is inactive, so each
    // of the two reasons is tested alone.
    src->SetEnabled(true);
    src->PlayOneShot(TestClip("S_Click", 0.5f));
    EXPECT_TRUE(Recorded().Records().empty());
    EXPECT_TRUE(log.Contains("[Audio] Play on a disabled or inactive audio source plays nothing"));
    EXPECT_TRUE(log.Contains("[Audio] PlayOneShot on a disabled or inactive audio source plays nothing"));
}

TEST_F(AudioSourceTest, PlayWithoutClipWarns)
{
    AudioSource* src = MakeSource();
    src->Play();
    src->PlayOneShot(nullptr);
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_TRUE(Recorded().Records().empty());
    EXPECT_EQ(log.Count("[Audio] Play on an audio source without a clip"), 1u);
    EXPECT_EQ(log.Count("[Audio] PlayOneShot without a clip"), 1u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled)
{
    GameObject* go = world->CreateGameObject("Radio");
    // The object is made inactive before the component is added, so that the clip and the flag are
    // in place when the source is first enabled. On an active object that moment could pass before
    // either was set.
    go->SetActive(false);
    auto* src = go->AddComponent<AudioSource>();
    src->SetClip(TestClip("Music_Loop", 1.0f));
    src->SetPlayOnAwake(true);
    EXPECT_FALSE(src->IsPlaying());
    go->SetActive(true);
    EXPECT_TRUE(src->IsPlaying());
}

TEST_F(AudioSourceTest, ClipsRegisteredByNameLoadFromTheAssets)
{
    AudioClipAssets::Register(world->GetService<Engine::Assets>(), TestClip("S_Click_1", 0.1f));
    auto loaded = world->GetService<Engine::Assets>().Load<AudioClip>("S_Click_1");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Name(), "S_Click_1");
    // TryLoad answers a missing clip with null and logs no error, while Load, further down, logs
    // exactly one for the same name.
    EXPECT_EQ(AudioClipAssets::TryLoad(world->GetService<Engine::Assets>(), "S_Click_2"), nullptr);
    EXPECT_EQ(log.ErrorCount(), 0u); // an optional variant that is missing is a question, not an error
    EXPECT_EQ(world->GetService<Engine::Assets>().Load<AudioClip>("S_Click_2"), nullptr);
    EXPECT_EQ(log.ErrorCount(), 1u);
}

} // namespace
