// The arena with the root game manager: the player's worm wears the profile's look, the match
// spends from and resets the profile's stock, grows with a vibration, starts longer after a daily
// gift, and its end goes into the profile's statistics.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/Platform/Haptics.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/Texture.h"
#include "game/Configs/PawnSkin.h"
#include "framework/General/Items/ItemStore.h"
#include "framework/General/Persistence/Persistence.h"
#include "game/General/NGame.h"
#include "game/General/User.h"
#include "game/Playground/Pawn/PawnHead.h"
#include "game/Playground/Pawn/PawnVisualHead.h"
#include "game/UI/Playground/UIGameOverPanel.h"
#include "tests/game/General/ProfileFixture.h"
#include "tests/game/Playground/Match/MatchFixture.h"
#include "tests/game/UI/Playground/HudFixture.h"

namespace
{
using Corvant::Item;

std::string PartMesh(Nemora::Pawn& Worm, const char* Part)
{
    Engine::Transform* t = Worm.Head->Visual->transform().Find(Part);
    Engine::MeshRenderer* r = t != nullptr ? t->gameObject().GetComponent<Engine::MeshRenderer>() : nullptr;
    // The test of r has to come first: a null t always gives a null r, and the next condition
    // dereferences t.
    if (r == nullptr || !t->gameObject().ActiveSelf() || !r->GetMesh())
        return "<none>";
    return r->GetMesh()->name;
}

std::string FaceOf(Nemora::Pawn& Worm)
{
    std::shared_ptr<Engine::Texture> face = Worm.Head->Visual->FaceMaterial()->GetTexture("_Face");
    return face ? face->Name() : "<none>";
}

class ProfileLookTest : public NemoraTest::HudTest
{
};

TEST_F(ProfileLookTest, ThePlayersWormWearsTheEquippedLookAndNoRivalWearsItsSkin)
{
    struct Case
    {
        const char* skin;
        std::optional<std::string> face, hat, hands;
        const char* wornFace;
        const char* wornHat;
        const char* wornHands;
    };
    // The second case leaves face, hat and hands unset: the face falls back to T_Face_1, while hat
    // and hands show nothing at all.
    const Case cases[] = {
        {"7", "3", "5", "2", "T_Face_3", "SM_Hat_5", "SM_Hands_2"},
        {"12", std::nullopt, std::nullopt, std::nullopt, "T_Face_1", "<none>", "<none>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.skin);
        world.reset();
        world = std::make_unique<Engine::World>();
        Nemora::User& user = GameTest::StandInRootManager(*world, std::make_shared<Corvant::ItemStore>());
        // The look is written into the profile before Start, because the player's worm is dressed
        // while the match is set up.
        user.Data->ActiveSkin = c.skin;
        user.Data->activeFace = c.face;
        user.Data->activeHat = c.hat;
        user.Data->activeHands = c.hands;
        Start();
        ASSERT_TRUE(PlayerWorm().CurrentSkin);
        EXPECT_EQ(PlayerWorm().CurrentSkin->UID, c.skin);
        EXPECT_EQ(FaceOf(PlayerWorm()), c.wornFace);
        EXPECT_EQ(PartMesh(PlayerWorm(), "Hat"), c.wornHat);
        EXPECT_EQ(PartMesh(PlayerWorm(), "Hands"), c.wornHands);
        EXPECT_EQ(Game().playerSkin, PlayerWorm().CurrentSkin);
        // Rivals draw on this cache, so the equipped skin must be missing from it as well as from
        // the rivals checked below.
        for (const auto& skin : Game().CachedSkins)
            EXPECT_NE(skin->UID, c.skin) << "out of the rivals' cache";
        // Without a rival the loop below would pass with nothing checked.
        ASSERT_GT(State().AllControllers.size(), 1u);
        for (const auto& controller : State().AllControllers)
        {
            if (controller.Get() != &Player())
            {
                EXPECT_NE(controller->MyPawn->CurrentSkin->UID, c.skin);
            }
        }
    }
}

class ProfileMatchTest : public NemoraTest::MatchTest
{
  protected:
    std::size_t Vibrations() { return world->GetService<Engine::Haptics>().Count(Engine::Haptics::EPreset::LightImpact); }
};

// The results set every power-up of the stock to one, without an event; the exit's statistics save
// them with the match's figures.
TEST_F(ProfileMatchTest, TheResultsResetTheStockToOneAndTheExitSavesItWithTheStatistics)
{
    auto stock = std::make_shared<Corvant::ItemStore>();
    // The three amounts cover each direction: 3 has to fall to 1, 0 has to rise to 1, and the 40
    // of the resource has to stay.
    stock->Add(Item("Powerup", "SpeedUp", 3, 0));
    stock->Add(Item("Powerup", "FreezeAll", 0, 0));
    stock->Add(Item("Resource", "SOFT", 40, 0));
    Nemora::User& user = GameTest::StandInRootManager(*world, stock);
    int events = 0;
    // Subscribed before the match is built, so a change event raised at any point up to the check
    // would be counted.
    user.Inv->EventOnPowerUpChanged.Add([&](Item&, int, bool) { ++events; });
    Build();
    NemoraTest::Panels panels;
    panels.Plug(Screen());
    PlayerWorm().UpdateScore(700);
    // The callback declines the revive offer, which lets the loss go on to the results.
    EndMatch(false, [&] { panels.revive(false); });
    ASSERT_EQ(panels.results, 1);
    EXPECT_EQ(stock->Get("Powerup", "SpeedUp")->Amount, 1);
    EXPECT_EQ(stock->Get("Powerup", "FreezeAll")->Amount, 1);
    EXPECT_EQ(stock->Get("Resource", "SOFT")->Amount, 40) << "only power-ups";
    EXPECT_EQ(events, 0);
    // Read before the exit with no tick in between, so that both sides round down the same clock
    // value.
    const float seconds = Engine::Time::TimeSinceLevelLoad();
    panels.exit(true);
    EXPECT_EQ(user.GetStat("Games"), 1);
    EXPECT_EQ(user.GetStat("BestScore"), Player().CummulativeWormScore);
    // The comparison above would also hold if both figures were 0; this rules that out.
    EXPECT_GT(user.GetStat("BestScore"), 0);
    EXPECT_EQ(user.GetStat("TotalPlayTime"), static_cast<int>(std::floor(seconds)));
    EXPECT_EQ(user.GetStat("BestTime"), user.GetStat("TotalPlayTime"));
    // Reads the store back from persistence. The default is an empty store, so an exit that saved
    // nothing fails at the assertion below.
    const Corvant::ItemStore saved = Corvant::Persistence::GetEncrypted("Inventory", Corvant::ItemStore());
    ASSERT_TRUE(saved.Get("Powerup", "SpeedUp"));
    EXPECT_EQ(saved.Get("Powerup", "SpeedUp")->Amount, 1);
}

TEST_F(ProfileMatchTest, ThePlayersGrowthVibratesOnlyWithTheRootManagerAndItsSwitchOn)
{
    struct Case
    {
        bool bRoot;
        bool bHapticOn;
        bool bVibrates;
    };
    // Without a root manager there is no switch to set, so the first case's bHapticOn is not
    // applied. The third case has the manager and turns the switch off.
    const Case cases[] = {{false, true, false}, {true, true, true}, {true, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "root " << c.bRoot << " switch " << c.bHapticOn);
        world.reset();
        world = std::make_unique<Engine::World>();
        if (c.bRoot)
        {
            GameTest::StandInRootManager(*world, std::make_shared<Corvant::ItemStore>());
            Nemora::NGame::I()->bHapticOn = c.bHapticOn;
        }
        Build();
        // One large jump in score makes the worm grow, which is the occasion for the vibration.
        PlayerWorm().UpdateScore(5000);
        EXPECT_EQ(Vibrations() > 0, c.bVibrates);
    }
}

TEST_F(ProfileMatchTest, ADailyGiftMakesThePlayerStartLonger)
{
    // A length of 4 makes the result easy to follow: the gift's coefficient of 2 gives 4 x 2 = 8,
    // and the world without a gift gives 0.
    const auto tune = [](Nemora::PlaygroundConfigSO& c) { c.InitialWormLength = 4; };
    Nemora::User& user = GameTest::StandInRootManager(*world, std::make_shared<Corvant::ItemStore>());
    user.InitialSizeCoef = 2.0f;
    Build(true, 30, tune);
    EXPECT_EQ(Player().GetInitialSize(), 8);
    // Kept as a number, because the worm and its Body go when the world is reset.
    const std::size_t longer = PlayerWorm().Body.size();

    world.reset();
    world = std::make_unique<Engine::World>();
    GameTest::StandInRootManager(*world, std::make_shared<Corvant::ItemStore>());
    Build(true, 30, tune);
    EXPECT_EQ(Player().GetInitialSize(), 0);
    // The initial size must also show in the worm itself, so the segment counts of the two worlds
    // are compared.
    EXPECT_GT(longer, PlayerWorm().Body.size());
}

} // namespace
