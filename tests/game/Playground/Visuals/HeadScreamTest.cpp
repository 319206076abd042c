/*
 * Checks the head's scream through the play and stop records of a silent audio backend. MakeScream
 * fills a HeadScream with short clips, and the tick after it runs the component's start-up, which
 * decides whether the scream is enabled and swaps in the equipped skin's clips. Skin, saved switch
 * and audio service are therefore put in place before that tick. Toggle(true) and Toggle(false)
 * are then press and release, and the ticks between them supply the time that must pass before the
 * loop begins.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/NullAudioBackend.h"
#include "framework/General/Audio/Audio.h"
#include "framework/General/Persistence/Persistence.h"
#include "framework/General/Persistence/Settings.h"
#include "game/General/Constants/Constants.h"
#include "game/General/User.h"
#include "game/Playground/Pawn/HeadScream.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/game/General/ProfileFixture.h"

namespace
{

using Nemora::HeadScream;

std::shared_ptr<const Engine::AudioClip> Clip(const std::string& name, float length)
{
    // The clip has a name and a length but no samples: the name identifies it in the records, and
    // the length sets the wait before the loop.
    return Engine::AudioClip::MetadataOnly(name, length);
}

class HeadScreamTest : public EngineTest::WorldTest
{
protected:
    // The scene's scream: start 0.5 s (32 frames), loop, end.
    HeadScream* MakeScream(bool withStart = true, bool withLoop = true, bool withEnd = true)
    {
        auto* go = world->CreateGameObject("HeadScream");
        // The fields are filled in after AddComponent, so they are complete only for the start-up
        // in the next tick. A flag passed as false leaves that clip null.
        scream = go->AddComponent<HeadScream>();
        scream->ScreamSource = go->AddComponent<Engine::AudioSource>();
        if (withStart)
            scream->ScreamStart = Clip("Start", 0.5f);
        if (withLoop)
            scream->ScreamLoop = Clip("Loop", 1.0f);
        if (withEnd)
            scream->ScreamEnd = Clip("End", 0.4f);
        return scream;
    }
    Corvant::Audio* MakeAudio(float sfxVolume)
    {
        auto* go = world->CreateGameObject("Audio");
        auto* audio = go->AddComponent<Corvant::Audio>();
        audio->SFXSource = world->CreateGameObject("SFX", &go->transform())->AddComponent<Engine::AudioSource>();
        audio->Init();
        audio->SetSFXVolume(sfxVolume);
        return audio;
    }
    // Looked up on each call, since some tests replace the world and with it the audio system; a
    // kept reference would dangle.
    Engine::NullAudioBackend& Recorder() { return *world->GetService<Engine::AudioSystem>().Recorder(); }
    // "Clip" for a one-shot, "Clip(loop)" for a looping main clip, in play order.
    std::vector<std::string> Played()
    {
        std::vector<std::string> out;
        for (const Engine::AudioRecord& r : Recorder().Plays())
            out.push_back(r.clip + (r.loop ? "(loop)" : ""));
        return out;
    }
    using Journal = std::vector<std::string>;
    HeadScream* scream = nullptr;
};

TEST_F(HeadScreamTest, AHeldScreamPlaysTheStartThenLoopsAndTheReleasePlaysTheEnd)
{
    MakeScream();
    Tick();
    scream->Toggle(true);
    EXPECT_EQ(Played(), (Journal{"Start"}));
    Tick(30);
    EXPECT_EQ(Played(), (Journal{"Start"})) << "the loop waits for the whole start clip";
    // The 30 ticks so far are 0.47 s and these three make it 0.52 s, so the two checks lie on
    // either side of the 0.5 s start clip.
    Tick(3);
    EXPECT_EQ(Played(), (Journal{"Start", "Loop(loop)"}));
    EXPECT_TRUE(scream->ScreamSource->Loop());
    Tick(100);
    scream->Toggle(false);
    EXPECT_EQ(Played(), (Journal{"Start", "Loop(loop)", "End"}));
    EXPECT_FALSE(scream->IsScreaming());
    // The last record is the play of "End", so the one before it has to be the loop's stop.
    // Played() lists plays alone and could not show this order.
    EXPECT_EQ(Recorder().Records()[Recorder().Records().size() - 2].kind, Engine::AudioRecord::Kind::Stop)
        << "the loop is stopped before the end clip";
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(HeadScreamTest, AReleaseDuringTheStartPlaysTheEndAtOnceAndTheLoopNeverBegins)
{
    MakeScream();
    Tick();
    scream->Toggle(true);
    Tick(10);
    scream->Toggle(false);
    EXPECT_EQ(Played(), (Journal{"Start", "End"}));
    // Two seconds are well past the 0.5 s start clip, so a loop still pending from the press would
    // show up here.
    Tick(128);
    EXPECT_EQ(Played(), (Journal{"Start", "End"}));
    // And the next press starts afresh.
    scream->Toggle(true);
    Tick(40);
    EXPECT_EQ(Played(), (Journal{"Start", "End", "Start", "Loop(loop)"}));
}

TEST_F(HeadScreamTest, StartingTwiceOrEndingWhatDidNotStartIsLoggedAndIgnored)
{
    MakeScream();
    Tick();
    scream->Toggle(false);
    EXPECT_TRUE(log.ContainsSubstring("Not screaming right now!"));
    scream->Toggle(true);
    scream->Toggle(true);
    EXPECT_TRUE(log.ContainsSubstring("Still screaming!"));
    // One error comes from the release without a press, the other from the second press.
    EXPECT_EQ(log.ErrorCount(), 2u);
    EXPECT_EQ(Played(), (Journal{"Start"})) << "the second press restarted nothing";
}

TEST_F(HeadScreamTest, AMissingStartClipCountsAsNoTimeAndMissingClipsAreSkipped)
{
    MakeScream(/*withStart*/ false);
    Tick();
    scream->Toggle(true);
    // Without a start clip the wait is zero, so two ticks are enough where the full set of clips
    // needs more than 32.
    Tick(2);
    EXPECT_EQ(Played(), (Journal{"Loop(loop)"}));
    scream->Toggle(false);
    EXPECT_EQ(Played(), (Journal{"Loop(loop)", "End"}));

    // With no clip left at all, a whole press and release must still run without a play or an
    // error. The record is cleared so that only this round counts.
    scream->ScreamLoop.reset();
    scream->ScreamEnd.reset();
    Recorder().Clear();
    scream->Toggle(true);
    Tick(40);
    scream->Toggle(false);
    Tick();
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(HeadScreamTest, TheScreamIsOnOnlyWithSoundAndTheSavedSwitchOn)
{
    struct Case
    {
        std::optional<float> sfxVolume; // no audio service when absent
        std::optional<int> savedSwitch; // the default (1) when absent
        bool enabled;
    };
    // A volume of 0.5 is enough, only 0 silences the scream, and a missing audio service does not
    // count as silence. Of the switch values tried, 1 alone enables: 0 and 2 both disable.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, true}, {1.0f, std::nullopt, true}, {0.5f, 1, true},
        {0.0f, 1, false},                   {1.0f, 0, false},           {std::nullopt, 2, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        // A new world for each case keeps the audio service and the saved switch of the case
        // before from carrying over.
        Engine::WorldOptions o;
        o.clock = std::make_unique<Engine::ManualClock>();
        world = std::make_unique<Engine::World>(std::move(o));
        if (c.sfxVolume)
            MakeAudio(*c.sfxVolume);
        if (c.savedSwitch)
            Corvant::Settings::ScreamOnOff.Set(*world, *c.savedSwitch);
        MakeScream();
        Tick();
        EXPECT_EQ(scream->bScremEnabled, c.enabled) << "case " << i;
        Recorder().Clear();
        scream->Toggle(true);
        // No tick has passed since the press, so an enabled scream has played its start clip and
        // nothing else yet.
        EXPECT_EQ(Played().size(), c.enabled ? 1u : 0u) << "case " << i;
        // Turning the sound on later does not bring a disabled scream back within the scene.
        if (c.sfxVolume && !c.enabled)
        {
            Corvant::Audio::I()->SetSFXVolume(1.0f);
            scream->Toggle(true);
            EXPECT_TRUE(Played().empty()) << "case " << i;
        }
    }
}

TEST_F(HeadScreamTest, TheEquippedSkinsClipsReplaceTheScenesWhereTheyLoad)
{
    GameTest::StandInRootManager(*world, std::make_shared<Corvant::ItemStore>()).Data->ActiveSkin = "5";
    Engine::Assets& assets = world->GetService<Engine::Assets>();
    assets.RegisterValue<Engine::AudioClip>(HeadScream::ClipAddress("5", "Start"),
                                            Engine::AudioClip::MetadataOnly("Start5", 0.25f));
    // The clip that fills ScreamEnd is looked up under "Release", not "End".
    assets.RegisterValue<Engine::AudioClip>(HeadScream::ClipAddress("5", "Release"),
                                            Engine::AudioClip::MetadataOnly("End5", 0.25f));
    EXPECT_EQ(HeadScream::ClipAddress("5", "Start"), "Assets/Nemora/Audio/Screams/5_Start.wav");
    MakeScream();
    Tick(10);
    EXPECT_EQ(scream->ScreamStart->Name(), "Start5");
    EXPECT_EQ(scream->ScreamLoop->Name(), "Loop") << "no loop clip for the skin: the scene's stays";
    EXPECT_EQ(scream->ScreamEnd->Name(), "End5");
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(HeadScreamTest, WithoutARootManagerOrAnEquippedSkinTheScenesClipsStay)
{
    for (const bool present : {false, true})
    {
        Engine::WorldOptions o;
        o.clock = std::make_unique<Engine::ManualClock>();
        world = std::make_unique<Engine::World>(std::move(o));
        // The first pass has no root manager, the second has one. The clip is registered under the
        // skin of the pass, so a lookup made by mistake would find it and change the name checked
        // below.
        const std::string skin = present ? "" : "5";
        if (present)
            GameTest::StandInRootManager(*world, std::make_shared<Corvant::ItemStore>()).Data->ActiveSkin =
                skin;
        world->GetService<Engine::Assets>().RegisterValue<Engine::AudioClip>(
            HeadScream::ClipAddress(skin, "Start"), Engine::AudioClip::MetadataOnly("Other", 0.25f));
        MakeScream();
        Tick(10);
        EXPECT_EQ(scream->ScreamStart->Name(), "Start") << present;
    }
}

} // namespace
