#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/Core/World.h"
#include "framework/General/Items/Item.h"
#include "framework/General/Items/ItemStore.h"
#include "game/General/RootManagerSeam.h"
#include "tests/engine/EngineTestUtil.h"

namespace
{
using Nemora::RootManagerSeam;

class RootManagerSeamTest : public EngineTest::WorldTest
{
  protected:
    RootManagerSeam& Root() { return RootManagerSeam::Of(*world); }
};

TEST_F(RootManagerSeamTest, WithoutARootManagerEveryAnswerIsTheOneTheGameGivesAlone)
{
    const RootManagerSeam& root = Root();
    EXPECT_FALSE(RootManagerSeam::RootPresent());
    EXPECT_EQ(root.CurrentLevelIndex, 1);
    EXPECT_EQ(root.GamesStat, 0);
    EXPECT_TRUE(root.StatsUpdates.empty());
    EXPECT_EQ(root.LobbyLoads, 0);
    EXPECT_EQ(root.ActiveSkin, "");
    EXPECT_EQ(root.PlayerName, "");
    EXPECT_EQ(root.Inventory, nullptr);
    EXPECT_FALSE(root.bLobbyMode);
    EXPECT_EQ(root.ProfileSaves, 0);
    EXPECT_EQ(RootManagerSeam::InitialSizeCoef(), std::nullopt);
}

TEST_F(RootManagerSeamTest, TheRootManagerStoodInOnAWorldIsThatWorldsAlone)
{
    Root().bPresent = true;
    Root().PlayerName = "Wiggler";
    EXPECT_TRUE(RootManagerSeam::RootPresent());
    EXPECT_EQ(&RootManagerSeam::Current(), &Root());
    {
        Engine::World other; // the current world from here on
        EXPECT_FALSE(RootManagerSeam::RootPresent());
        EXPECT_NE(&RootManagerSeam::Current(), &Root());
        EXPECT_EQ(RootManagerSeam::Current().PlayerName, "");
    }
    EXPECT_FALSE(RootManagerSeam::RootPresent()) << "no current world, no root manager";
    EXPECT_TRUE(Root().bPresent);
}

TEST_F(RootManagerSeamTest, AGrantSavesTheProfileOnlyWhenTheInventoryTakesTheItem)
{
    struct Case
    {
        bool bInventory;
        Corvant::Item reward;
        bool bGranted;
    };
    const Case cases[] = {
        {false, Corvant::Item("Powerup", "SpeedUp", 2), false},
        {true, Corvant::Item("Powerup", std::nullopt, 2), false},
        {true, Corvant::Item("Powerup", "SpeedUp", 2), true},
    };
    for (const Case& c : cases)
    {
        RootManagerSeam root;
        if (c.bInventory)
            root.Inventory = std::make_shared<Corvant::ItemStore>();
        EXPECT_EQ(root.Grant(c.reward), c.bGranted) << c.reward.ToString();
        EXPECT_EQ(root.ProfileSaves, c.bGranted ? 1 : 0) << c.reward.ToString();
        if (root.Inventory)
        {
            EXPECT_EQ(root.Inventory->Has("Powerup", "SpeedUp", 2), c.bGranted) << c.reward.ToString();
        }
    }
}

TEST_F(RootManagerSeamTest, EveryGameOverCountsAGameAndKeepsItsScoreAndSeconds)
{
    RootManagerSeam& root = Root();
    root.GamesStat = 7;
    root.GameOver_UpdateStats(120, 42);
    root.GameOver_UpdateStats(0, 3);
    EXPECT_EQ(root.GamesStat, 9);
    ASSERT_EQ(root.StatsUpdates.size(), 2u);
    EXPECT_EQ(root.StatsUpdates[0], std::make_pair(120, 42));
    EXPECT_EQ(root.StatsUpdates[1], std::make_pair(0, 3));
}

TEST_F(RootManagerSeamTest, TheWayToTheLobbyCountsEveryCallAndSwitchesOnlyToARegisteredLobby)
{
    world->GetScenes().Register("Arena", [](Engine::World&) {});
    ASSERT_TRUE(world->LoadSceneNow("Arena"));

    Root().LoadLobby();
    Tick();
    EXPECT_EQ(Root().LobbyLoads, 1);
    EXPECT_TRUE(log.Contains("Scene Lobby is not registered"));
    EXPECT_EQ(world->GetScenes().ActiveSceneName(), "Arena");

    world->GetScenes().Register("Lobby", [](Engine::World&) {});
    log.Clear();
    Root().LoadLobby();
    Tick();
    EXPECT_EQ(Root().LobbyLoads, 2);
    EXPECT_EQ(log.ErrorCount(), 0u);
    EXPECT_EQ(world->GetScenes().ActiveSceneName(), "Lobby");
}

} // namespace
