/*
 * Checks that the lobby flag of RootManagerSeam is off by default and kept per world, with Current
 * following the newest world.
 */
#include <gtest/gtest.h>

#include "engine/Core/World.h"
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

TEST_F(RootManagerSeamTest, WithoutALobbyTheAnswerIsTheOneTheGameGivesAlone)
{
    EXPECT_FALSE(Root().bLobbyMode);
}

TEST_F(RootManagerSeamTest, TheLobbyStoodInOnAWorldIsThatWorldsAlone)
{
    Root().bLobbyMode = true;
    EXPECT_EQ(&RootManagerSeam::Current(), &Root());
    {
        Engine::World other; // the current world from here on
        EXPECT_NE(&RootManagerSeam::Current(), &Root());
        EXPECT_FALSE(RootManagerSeam::Current().bLobbyMode);
    }
    // Read through the first world, whose flag must have survived the creation and the end of the
    // second.
    EXPECT_TRUE(Root().bLobbyMode);
}

} // namespace
