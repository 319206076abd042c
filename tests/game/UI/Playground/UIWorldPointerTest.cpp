/*
 * Checks the two static calculations behind the off-screen pointer, with plain numbers and no
 * world: where the marker is held on the screen and how far its arrow turns.
 */
#include <gtest/gtest.h>

#include "game/UI/Playground/UIWorldPointer.h"

namespace
{

using Nemora::UIWorldPointer;

TEST(UIWorldPointerMaths, OffScreenPointsAreHeldInsideThePaddedScreen)
{
    const Engine::Vector2 screen(1280.0f, 720.0f); // padding 128 on both axes
    struct Case
    {
        Engine::Vector2 in, out;
    };
    // The padding is 0.1 of the width, 1280 * 0.1 = 128, for both axes, so held points end up
    // within 128 to 1152 across and 128 to 592 up. A point already on the screen is not pulled in,
    // even when it lies within the padding.
    const Case cases[] = {
        {{-50.0f, 300.0f}, {128.0f, 300.0f}},   // left of the screen
        {{0.0f, 0.0f}, {128.0f, 128.0f}},       // the corner itself
        {{60.0f, 30.0f}, {60.0f, 30.0f}},       // inside the padding: kept as it is
        {{2000.0f, 900.0f}, {1152.0f, 592.0f}}, // beyond the top right
        {{640.0f, -10.0f}, {640.0f, 128.0f}},
    };
    for (const Case& c : cases)
    {
        const Engine::Vector2 got = UIWorldPointer::ClampPos(c.in, screen, 0.1f);
        EXPECT_FLOAT_EQ(got.x, c.out.x) << c.in.x << "," << c.in.y;
        EXPECT_FLOAT_EQ(got.y, c.out.y) << c.in.x << "," << c.in.y;
    }
}

TEST(UIWorldPointerMaths, TheArrowTurnsFromUpTowardsTheTargetPositiveToTheLeft)
{
    struct Case
    {
        Engine::Vector3 to;
        float degrees;
    };
    // Straight down gives 180, not -180, and a target at the pointer's own place has no direction
    // and gives 0.
    const Case cases[] = {
        {{0, 5, 0}, 0.0f},    {{-5, 0, 0}, 90.0f}, {{5, 0, 0}, -90.0f},
        {{0, -5, 0}, 180.0f}, {{3, 3, 0}, -45.0f}, {{0, 0, 0}, 0.0f}, // the ends meet
    };
    for (const Case& c : cases)
        EXPECT_NEAR(UIWorldPointer::PointerAngle(Engine::Vector3(0.0f), c.to), c.degrees, 1e-3f)
            << c.to.x << "," << c.to.y;
}

} // namespace
