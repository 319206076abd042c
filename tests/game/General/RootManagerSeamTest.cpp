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
using Nemora::EAdType;
using Nemora::RootManagerSeam;

class RootManagerSeamTest : public EngineTest::WorldTest
{
  protected:
    RootManagerSeam& Root() { return RootManagerSeam::Of(*world); }
};

TEST_F(RootManagerSeamTest, WithoutARootManagerEveryAnswerIsTheOneTheGameGivesAlone)
{
    const RootManagerSeam& root = Root();
    EXPECT_FALSE(root.bPresent);
    EXPECT_FALSE(root.Ads);
    EXPECT_FALSE(root.bLobbyMode);
}

TEST_F(RootManagerSeamTest, AnAdvertisementIsAskedForOnlyWithARootManagerAndAnAdvertisementService)
{
    struct Case
    {
        bool bPresent;
        bool bService;
        bool bServiceShows;
        bool bShown;
        int asked;
    };
    const Case cases[] = {
        {false, true, true, false, 0},
        {true, false, false, false, 0},
        {true, true, true, true, 1},
        {true, true, false, false, 1},
    };
    for (const Case& c : cases)
    {
        RootManagerSeam root;
        root.bPresent = c.bPresent;
        int asked = 0;
        std::string placement;
        if (c.bService)
        {
            root.Ads =
                [&](EAdType, Engine::GameObject*, RootManagerSeam::AdResult, const std::string& Placement)
            {
                ++asked;
                placement = Placement;
                return c.bServiceShows;
            };
        }
        const RootManagerSeam::AdResult ignored = [](bool) {};
        EXPECT_EQ(root.ShowAD(EAdType::REWARDED, nullptr, ignored, "revive"), c.bShown)
            << c.bPresent << c.bService << c.bServiceShows;
        EXPECT_EQ(asked, c.asked) << c.bPresent << c.bService << c.bServiceShows;
        EXPECT_EQ(placement, c.asked > 0 ? "revive" : "");
    }
}

TEST_F(RootManagerSeamTest, TheRootManagerStoodInOnAWorldIsThatWorldsAlone)
{
    Root().bPresent = true;
    Root().bLobbyMode = true;
    EXPECT_EQ(&RootManagerSeam::Current(), &Root());
    {
        Engine::World other; // the current world from here on
        EXPECT_NE(&RootManagerSeam::Current(), &Root());
        EXPECT_FALSE(RootManagerSeam::Current().bPresent);
        EXPECT_FALSE(RootManagerSeam::Current().bLobbyMode);
    }
    EXPECT_TRUE(Root().bPresent);
}

} // namespace
