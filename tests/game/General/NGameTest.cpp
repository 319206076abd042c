/*
 * Checks the static shortcuts of NGame (save, ownership, statistics, vibration) with no root
 * manager, with one being destroyed and with a loaded one. MakeRoot creates the manager and
 * LoadProfile fills its User, and the shortcuts answer neutrally until both have happened. Further
 * tests cover the manager surviving a scene load, the saved vibration switch and the reset of the
 * start size when a play scene is loaded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Core/World.h"
#include "engine/Platform/Haptics.h"
#include "framework/General/Persistence/Settings.h"
#include "game/General/NGame.h"
#include "game/General/User.h"
#include "tests/engine/Platform/RecordingRumble.h"
#include "tests/game/General/ProfileFixture.h"

namespace
{
using Corvant::Item;
using Engine::Haptics;
using Nemora::NGame;

class NGameTest : public GameTest::ProfileTest
{
  protected:
    // This is a running total for the world, so tests that vibrate more than once compare it with
    // a count taken earlier.
    std::size_t Vibrations() { return world->GetService<Haptics>().Count(Haptics::EPreset::LightImpact); }
};

TEST_F(NGameTest, WithoutTheRootManagerTheShortcutsAnswerNeutrally)
{
    NGame::Save();
    EXPECT_FALSE(Stored("UserData"));
    EXPECT_FALSE(NGame::Has(Item("Skin", "1", 1, 0)));
    EXPECT_EQ(NGame::GetStat("Games"), 0);
    NGame::PlayHapticPositive();
    EXPECT_EQ(Vibrations(), 0u);
    EXPECT_FALSE(NGame::Exist()) << "no shortcut makes a manager";
}

TEST_F(NGameTest, ARootManagerWhoseObjectIsGoneCountsAsNoneForTheShortcuts)
{
    NGame* game = MakeRoot();
    game->LoadProfile();
    game->User->GameOver_UpdateStats(10, 3);
    ASSERT_EQ(NGame::GetStat("Games"), 1);
    const std::size_t before = Vibrations();
    // No tick follows the request, so the shortcuts must already treat the manager as absent while
    // its destruction is still pending.
    Engine::Destroy(&game->gameObject());
    EXPECT_FALSE(NGame::Exist()) << "from the destruction request on";
    EXPECT_EQ(NGame::GetUser(), nullptr);
    EXPECT_EQ(NGame::GetStat("Games"), 0);
    EXPECT_FALSE(NGame::Has(Item("Skin", "1", 1, 0)));
    NGame::PlayHapticPositive();
    EXPECT_EQ(Vibrations(), before);
    // Loading the profile may have stored this record already. With it deleted first, a record
    // found afterwards could only come from the Save below.
    prefs().DeleteKey("UserData_cr");
    NGame::Save();
    EXPECT_FALSE(Stored("UserData"));
}

TEST_F(NGameTest, TheShortcutsReachTheProfileOfTheRootManager)
{
    NGame* game = MakeRoot();
    EXPECT_FALSE(NGame::Has(Item("Skin", "1", 1, 0))) << "nothing loaded yet";
    game->LoadProfile();
    EXPECT_TRUE(NGame::Has(Item("Skin", "1", 5, 0))) << "the item's own amount is not used";
    EXPECT_FALSE(NGame::Has(Item("Skin", "2", 1, 0)));
    game->User->GameOver_UpdateStats(10, 3);
    EXPECT_EQ(NGame::GetStat("Games"), 1);
    prefs().DeleteKey("UserData_cr");
    NGame::Save();
    EXPECT_TRUE(Stored("UserData"));
}

TEST_F(NGameTest, TheRootManagerIsKeptAcrossScenesWithItsUserAndMadeOnce)
{
    // The scene builds nothing, so a manager found after the load must be the one made before it.
    world->GetScenes().Register("Next", [](Engine::World&) {});
    NGame* game = MakeRoot();
    // A second creation hands back the existing manager instead of making another.
    EXPECT_EQ(NGame::CreateWithProfile(*world), game);
    game->LoadProfile();
    world->GetScenes().Load("Next");
    Tick();
    ASSERT_TRUE(NGame::Exist());
    EXPECT_EQ(NGame::I(), game);
    EXPECT_TRUE(game->User);
    EXPECT_EQ(game->gameObject().Name(), "NGame");
}

TEST_F(NGameTest, TheVibrationFollowsTheSavedSwitch)
{
    struct Case
    {
        int saved; // -1: nothing saved
        std::size_t vibrations;
    };
    // With nothing saved the switch counts as on. Of the saved values only 1 vibrates: 2 gives no
    // vibration, so the value is not read as "anything but zero".
    const Case cases[] = {{-1, 1}, {1, 1}, {0, 0}, {2, 0}};
    for (const Case& c : cases)
    {
        // CreateWithProfile returns a living manager, so the old one has to go for MakeRoot to
        // start anew and load this row's setting.
        NGame::Destroy(true);
        prefs().DeleteKey("HapticOnOffKey_cr");
        if (c.saved >= 0)
            Corvant::Settings::HapticOnOff.Set(*world, c.saved);
        const std::size_t before = Vibrations();
        MakeRoot()->LoadProfile();
        NGame::PlayHapticPositive();
        EXPECT_EQ(Vibrations() - before, c.vibrations) << c.saved;
    }
}

TEST_F(NGameTest, AVibrationPlaysTheLightImpactOnAConnectedControllerOnlyWithTheSwitchOn)
{
    for (const int saved : {1, 0})
    {
        SCOPED_TRACE(saved);
        NGame::Destroy(true);
        auto device = std::make_unique<EngineTest::RecordingRumble>();
        // The raw pointer is taken before ownership moves to the haptics service. It is last read
        // at the end of this pass, before the next pass hands over another device.
        EngineTest::RecordingRumble* rumble = device.get();
        world->GetService<Haptics>().SetDevice(std::move(device));
        Corvant::Settings::HapticOnOff.Set(*world, saved);
        MakeRoot()->LoadProfile();
        NGame::PlayHapticPositive();
        const Haptics::Pulse light = Haptics::PulseOf(Haptics::EPreset::LightImpact);
        using Pulse = std::tuple<std::uint16_t, std::uint16_t, std::uint32_t>;
        // With the switch on exactly one pulse is expected, equal to the preset's own values; with
        // it off the device must receive nothing at all.
        std::vector<Pulse> expected;
        if (saved == 1)
            expected.emplace_back(light.lowFrequency, light.highFrequency, light.milliseconds);
        EXPECT_EQ(rumble->Pulses, expected);
    }
}

TEST_F(NGameTest, LoadingAPlaySceneResetsTheBiggerStart)
{
    int lobbies = 0, arenas = 0;
    world->GetScenes().Register("Lobby", [&](Engine::World&) { ++lobbies; });
    world->GetScenes().Register("Playground", [&](Engine::World&) { ++arenas; });
    NGame* game = MakeRoot();
    game->LoadProfile();
    game->User->InitialSizeCoef = 2.0f;
    game->LoadLobby();
    // Checked before the tick, so the reset has to happen in the LoadLobby call itself and not in
    // the scene that loads.
    EXPECT_EQ(game->User->InitialSizeCoef, 0.0f);
    Tick();
    EXPECT_EQ(lobbies, 1);
    // Set again because the lobby load has just zeroed it; otherwise the check after
    // LoadPlayground would pass without any reset.
    game->User->InitialSizeCoef = 2.0f;
    game->LoadPlayground();
    EXPECT_EQ(game->User->InitialSizeCoef, 0.0f);
    Tick();
    EXPECT_EQ(arenas, 1);
    EXPECT_EQ(world->GetScenes().ActiveSceneName(), "Playground");
}

} // namespace
