// The lobby between matches: reached from the arena through the root game manager, dressed from
// the profile the match saved, and left for the next match with its bigger start.
#include <gtest/gtest.h>

#include "game/Configs/Configs.h"
#include "game/Playground/Playground.h"
#include "tests/game/Lobby/LobbyFixture.h"

namespace
{

class LobbyRoadTest : public NemoraTest::LobbyTest
{
};

TEST_F(LobbyRoadTest, FromTheArenaToTheLobbyAndBackAgain)
{
    Open(nullptr, "Wiggler");
    TickSeconds(0.6f);
    Mode().IncreaseLength();
    Screen().OnPlayClick();
    TickSeconds(0.6f);
    ASSERT_EQ(world->GetScenes().ActiveSceneName(), "Playground");
    for (int i = 0; i < 120 && !(Nemora::Playground::Exist() && Nemora::Playground::I()->NState); ++i)
        Tick();
    ASSERT_TRUE(Nemora::Playground::Exist());
    EXPECT_FLOAT_EQ(Profile().InitialSizeCoef, Nemora::Configs::GetSizeCoeff()) << "the match starts bigger";

    Nemora::NGame::I()->LoadLobby();
    Tick(2); // the switch at the end of a frame; the lobby's start on the next
    ASSERT_EQ(world->GetScenes().ActiveSceneName(), "Lobby");
    EXPECT_FLOAT_EQ(Profile().InitialSizeCoef, 0.0f);
    ASSERT_TRUE(Nemora::LobbyGameMode::Exist());
    EXPECT_EQ(HeadPart(""), "SK_Head_1");
    EXPECT_EQ(NameField().Text(), "Wiggler");
    EXPECT_EQ(log.ErrorCount(), 0u);
}

} // namespace
