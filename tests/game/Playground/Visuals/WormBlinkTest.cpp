/*
 * Steps a worm's colour blink tick by tick and checks the tint on its material. Dressed gives the
 * worm a skin, and with it the material that Tint reads, so it has to come before a tint check.
 * Blink then starts a continuous or a one-time routine that moves the tint to the colour and back.
 * The two kinds are tracked apart, so StopBlink ends the first and leaves the second running.
 */
#include <gtest/gtest.h>

#include "tests/game/Playground/Visuals/VisualsFixture.h"

namespace
{

using namespace NemoraTest;
using Nemora::Pawn;

const Engine::Color Cyan(0.0f, 1.0f, 1.0f, 1.0f);
const Engine::Color Rest(0.0f, 0.0f, 0.0f, 1.0f);
constexpr float Half = 0.25f; // 16 frames of Dt

class WormBlinkTest : public VisualsTest
{
protected:
    Pawn* Dressed()
    {
        Dressable(2);
        Pawn* p = Worm(*MakeController());
        p->SetSkin(Skin("1"), "", "", "");
        return p;
    }
};

TEST_F(WormBlinkTest, AContinuousBlinkSettlesOnTheColourAndBackEveryHalfPeriodUntilStopped)
{
    Pawn* p = Dressed();
    p->Blink(Cyan, Half, false);
    EXPECT_EQ(Tint(*p), Rest) << "the first frame has no elapsed time";
    float last = 0.0f;
    // On tick f the tint covers f/16 of the distance still left, so tick 16 covers all of it and
    // meets the colour exactly.
    for (int f = 1; f <= 16; ++f)
    {
        Tick();
        EXPECT_GT(Tint(*p).g, last) << "frame " << f;
        last = Tint(*p).g;
    }
    EXPECT_EQ(Tint(*p), Cyan) << "after Time seconds the share of what is left is all of it";
    Tick(); // elapsed passes Time: the direction flips and nothing moves yet
    EXPECT_EQ(Tint(*p), Cyan);
    Tick(15);
    EXPECT_GT(Tint(*p).g, 0.0f);
    Tick();
    EXPECT_EQ(Tint(*p), Rest) << "a full blink lasts twice the half-period";
    // One tick for the flip and 16 for the way make 17 ticks from one end to the other.
    Tick(17);
    EXPECT_EQ(Tint(*p), Cyan) << "and it goes on";

    // A second continuous blink while one runs changes nothing, not even the colour.
    p->Blink(Engine::Color(1.0f, 0.0f, 0.0f, 1.0f), Half, false);
    Tick(17);
    EXPECT_EQ(Tint(*p), Rest);
    EXPECT_TRUE(p->IsBlinking());

    // Five ticks into the next leg the tint is coloured again, so the rest colour below has to
    // come from StopBlink.
    Tick(5);
    p->StopBlink();
    EXPECT_FALSE(p->IsBlinking());
    EXPECT_EQ(Tint(*p), Rest);
    Tick(20);
    EXPECT_EQ(Tint(*p), Rest) << "the stopped routine no longer tints";
}

TEST_F(WormBlinkTest, AOneTimeBlinkGoesThereAndBackOnceAndASecondOneIsRefused)
{
    Pawn* p = Dressed();
    p->Blink(Cyan, Half, true);
    Tick(16);
    EXPECT_EQ(Tint(*p), Cyan);
    p->Blink(Cyan, Half, true);
    EXPECT_TRUE(log.ContainsSubstring("One tim eblink i snot null!"));
    EXPECT_EQ(log.ErrorCount(), 1u);

    p->StopBlink(); // only a continuous blink is stopped; the tint is put at rest all the same
    EXPECT_EQ(Tint(*p), Rest);
    EXPECT_TRUE(p->IsOneTimeBlinking());
    // The routine was not stopped, so it goes on through the way back: 33 ticks after its start it
    // still runs, and by tick 49 it has ended.
    Tick(17);
    EXPECT_TRUE(p->IsOneTimeBlinking()) << "now easing back";
    Tick(16);
    EXPECT_FALSE(p->IsOneTimeBlinking());
    EXPECT_EQ(Tint(*p), Rest);
    p->Blink(Cyan, Half, true); // the handle was cleared: a new one starts
    EXPECT_TRUE(p->IsOneTimeBlinking());
}

TEST_F(WormBlinkTest, WithoutAMaterialNothingBlinksAndStopBlinkIsHarmless)
{
    Dressable(0);
    Pawn* p = Worm(*MakeController());
    ASSERT_FALSE(p->CurrentMaterial) << "undressed";
    // Cleared so that the error count below covers the blink calls alone.
    log.Clear();
    p->Blink(Cyan, Half, false);
    p->Blink(Cyan, Half, true);
    EXPECT_FALSE(p->IsBlinking());
    EXPECT_FALSE(p->IsOneTimeBlinking());
    p->StopBlink();
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(WormBlinkTest, ABlinkRunningAtDeathEndsThereSoTheRevivedWormIsNotTintedAndCanBlinkAgain)
{
    Pawn* p = Dressed();
    p->Blink(Cyan, Half, false);
    Tick(10);
    ASSERT_NE(Tint(*p), Rest);
    p->EndPlay(p->Score());
    EXPECT_EQ(Tint(*p), Rest);
    EXPECT_FALSE(p->IsBlinking());
    p->Revive();
    // A blink that had outlived the death would now be at tick 30, three short of being back at
    // rest, and its tint would show.
    Tick(20);
    EXPECT_EQ(Tint(*p), Rest);
    p->Blink(Cyan, Half, false);
    EXPECT_TRUE(p->IsBlinking()) << "a blink after the revival is not refused as still running";
    Tick(16);
    EXPECT_EQ(Tint(*p), Cyan);
}

} // namespace
