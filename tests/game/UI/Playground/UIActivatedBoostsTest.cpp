/*
 * Drives a running match through the HUD fixture and checks the row of effect icons against the
 * effects on the player's worm. A test applies an effect to the worm, ticks so that the row can
 * pick it up, then finds the indication by its effect UID or counts the busy ones. The ticks in
 * between matter, because activation and the loading of the icon take a frame each.
 */
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/UI/Image.h"
#include "game/UI/Playground/Boosts/UIActivatedBoostIndication.h"
#include "game/UI/Playground/Boosts/UIActivatedBoosts.h"
#include "tests/game/UI/Playground/HudFixture.h"

using namespace NemoraTest;

namespace
{

Nemora::UIActivatedBoosts& Row(Nemora::UIPlayground& Screen)
{
    return *Screen.EffectsIndications.Get();
}

// The shown indication of that effect, or null.
Nemora::UIActivatedBoostIndication* Showing(Nemora::UIActivatedBoosts& Row, const std::string& UID)
{
    for (const auto& ref : Row.UIIndications)
        if (ref->gameObject().ActiveSelf() && ref->BoostUID() == UID)
            return ref.Get();
    return nullptr;
}

// Counts by the bActive flag, while Showing goes by the game object's active state; the two are
// separate, so the tests check both.
int Busy(Nemora::UIActivatedBoosts& Row)
{
    int n = 0;
    for (const auto& ref : Row.UIIndications)
        n += ref->bActive() ? 1 : 0;
    return n;
}

} // namespace

TEST_F(HudTest, ANewEffectShowsItsIconWithAFillThatDrainsAndGoesWhenTheEffectEnds)
{
    Start();
    Nemora::UIActivatedBoosts& row = Row(Screen());
    ASSERT_EQ(row.UIIndications.size(), 4u);
    PlayerWorm().ApplyEffect("CameraFOVInc"); // 10 s in the shipped table
    Tick(2);                                  // activated, then its icon loads
    Nemora::UIActivatedBoostIndication* shown = Showing(row, "CameraFOVInc");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->BoostImage->GetSprite());
    TickSeconds(5.0f);
    EXPECT_NEAR(shown->LoaderImage->FillAmount(), 0.5f, 0.02f);

    // Cleared first, so the message below can come only from this second BeginPlay on a busy
    // indication.
    log.Clear();
    shown->BeginPlay(shown->MyEffect());
    EXPECT_TRUE(log.Contains("Activated Boost element is already active!"));

    // 5 s plus 5.5 s is 10.5 s, just past the effect's 10 s.
    TickSeconds(5.5f);
    EXPECT_FALSE(shown->gameObject().ActiveSelf());
    EXPECT_FALSE(shown->bActive());
}

TEST_F(HudTest, TheHoldToSpeedEffectARepeatedUniqueEffectAndEffectsBeyondTheRowShowNoIcon)
{
    Start();
    Nemora::UIActivatedBoosts& row = Row(Screen());
    const int before = Busy(row); // the start's invulnerability

    PlayerWorm().ApplyEffect("SpeedUpButton");
    Tick(2);
    EXPECT_TRUE(Runs("SpeedUpButton"));
    EXPECT_EQ(Busy(row), before);
    PlayerWorm().ApplyEffect("PickupRadiusInc");
    Tick(2);
    EXPECT_EQ(Busy(row), before + 1);
    Nemora::UIActivatedBoostIndication* magnet = Showing(row, "PickupRadiusInc");
    ASSERT_NE(magnet, nullptr);
    TickSeconds(5.0f);
    PlayerWorm().ApplyEffect("PickupRadiusInc"); // extends the running one
    Tick(2);
    EXPECT_EQ(Busy(row), before + 1);
    // A 10 s run with 5 s gone, extended by another 10 s, has 15 s left of a new total of 20 s.
    EXPECT_NEAR(magnet->LoaderImage->FillAmount(), 15.0f / 20.0f, 0.02f)
        << "the fill jumps with the extension";

    // The magnet already holds one of the four indications, so four more cannot all fit, and it
    // must not be pushed out.
    for (int i = 0; i < 4; ++i)
        PlayerWorm().ApplyEffect("FreezeAll"); // not unique: one icon each while room lasts
    Tick(2);
    EXPECT_EQ(Busy(row), 4) << "the row is full and the rest are not shown";
    EXPECT_EQ(Showing(row, "PickupRadiusInc"), magnet);
}

TEST_F(HudTest, ThePlayersDeathClearsTheRow)
{
    Start();
    Nemora::UIActivatedBoosts& row = Row(Screen());
    PlayerWorm().ApplyEffect("CameraFOVInc");
    Tick(2);
    ASSERT_GE(Busy(row), 1);
    // Half of Env->Size.x to the left of the origin is deadly: one tick later the worm must be
    // dead.
    PlayerWorm().SetPOS(Engine::Vector3(-Game().Env->Size.x / 2.0f, 0.0f, 0.0f));
    Tick();
    EXPECT_FALSE(PlayerWorm().bAlive);
    EXPECT_EQ(Busy(row), 0);
    for (const auto& ref : row.UIIndications)
        EXPECT_FALSE(ref->gameObject().ActiveSelf());
}
