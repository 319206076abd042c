/*
 * Presses and releases the speed-up button by calling its pointer handlers directly, then checks
 * three results that end separately: the queued effect, the worm's blink and the head's scream.
 * The effect starts on a tick and runs out by its own duration, while blink and scream last until
 * the release. The tests cover a normal hold, a release before the effect has started, a hold that
 * outlasts it, and a press without a worm.
 */
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "game/Playground/Pawn/HeadScream.h"
#include "game/UI/Playground/Boosts/UISpeedUpButton.h"
#include "tests/game/UI/Playground/HudFixture.h"

using namespace NemoraTest;

namespace
{
Nemora::UISpeedUpButton& Button(Engine::World& World)
{
    // The scene must already hold the button, so call this after Start; a failed search would be
    // dereferenced here.
    return *World.FindObjectOfType<Nemora::UISpeedUpButton>();
}
} // namespace

TEST_F(HudTest, HoldingTheButtonSpeedsBlinksAndScreamsUntilRelease)
{
    Start();
    Nemora::UISpeedUpButton& button = Button(*world);
    ASSERT_TRUE(button.HScream);
    button.OnPointerDown();
    // The press only queues the effect; this tick starts it.
    Tick();
    EXPECT_TRUE(Runs("SpeedUpButton"));
    EXPECT_TRUE(PlayerWorm().IsBlinking());
    EXPECT_TRUE(button.HScream->IsScreaming());
    TickSeconds(1.0f);
    button.OnPointerUp();
    Tick();
    EXPECT_FALSE(Runs("SpeedUpButton"));
    EXPECT_FALSE(PlayerWorm().IsBlinking());
    EXPECT_FALSE(button.HScream->IsScreaming());
}

TEST_F(HudTest, APressAndReleaseInOneFrameLeavesTheEffectItsFullRunButStopsBlinkAndScream)
{
    Start();
    Nemora::UISpeedUpButton& button = Button(*world);
    button.OnPointerDown();
    button.OnPointerUp(); // the effect still waits in the queue: nothing to remove
    Tick();
    EXPECT_TRUE(Runs("SpeedUpButton"));
    EXPECT_FALSE(PlayerWorm().IsBlinking());
    EXPECT_FALSE(button.HScream->IsScreaming());
    TickSeconds(4.1f); // the table's duration
    EXPECT_FALSE(Runs("SpeedUpButton"));
}

TEST_F(HudTest, HoldingLongerThanTheEffectEndsTheSpeedButNotTheBlinkOrScream)
{
    Start();
    Nemora::UISpeedUpButton& button = Button(*world);
    button.OnPointerDown();
    // Longer than the effect's run, which is over by 4.1 s in the test above.
    TickSeconds(4.5f);
    EXPECT_FALSE(Runs("SpeedUpButton"));
    EXPECT_TRUE(PlayerWorm().IsBlinking());
    EXPECT_TRUE(button.HScream->IsScreaming());
    button.OnPointerUp();
    // Checked without a tick: the release itself ends the scream.
    EXPECT_FALSE(button.HScream->IsScreaming());
}

TEST_F(HudTest, WithoutThePlayersWormPressAndReleaseDoNothing)
{
    Start();
    Nemora::UISpeedUpButton& button = Button(*world);
    Engine::Ref<Nemora::Pawn> worm = Player().MyPawn;
    Player().MyPawn = Engine::Ref<Nemora::Pawn>();
    // Start may have logged too, so the error count below begins from here.
    log.Clear();
    button.OnPointerDown();
    button.OnPointerUp();
    Player().MyPawn = worm;
    Tick();
    EXPECT_FALSE(Runs("SpeedUpButton"));
    EXPECT_FALSE(button.HScream->IsScreaming());
    EXPECT_EQ(log.ErrorCount(), 0u) << "no scream was ended that never started";
}
