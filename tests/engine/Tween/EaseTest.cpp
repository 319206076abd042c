/*
 * Checks Easing::Evaluate against hand-computed samples, then at the ends of the time range, then
 * for the swing of the back curves. The first two tests loop over the tables Cases and AllEases,
 * and failure messages print the curve as its enum number. Nothing is shared but those constants,
 * so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Tween/Ease.h"

using namespace Engine;

namespace
{
struct EaseCase
{
    Ease ease;
    float t;
    float expected;
};

// The circular curves at a half need sqrt(1 - 0.5 * 0.5) = sqrt(0.75), which is this value.
const float Sqrt3Over2 = std::sqrt(3.0f) / 2.0f;
const float Cos45 = std::sqrt(0.5f);

// Expected values from the closed forms, written out independently of the implementation.
const EaseCase Cases[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::InSine, 0.5f, 1.0f - Cos45},
    {Ease::OutSine, 0.5f, Cos45},
    {Ease::InOutSine, 0.25f, (1.0f - Cos45) / 2.0f},
    {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InCirc, 0.5f, 1.0f - Sqrt3Over2},
    {Ease::OutCirc, 0.5f, Sqrt3Over2},
    {Ease::InOutCirc, 0.25f, (1.0f - Sqrt3Over2) / 2.0f},
    {Ease::InOutCirc, 0.75f, (1.0f + Sqrt3Over2) / 2.0f},
    // Back with overshoot s = 1.70158: t^2 ((s + 1) t - s) and its mirror images.
    {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
    {Ease::OutBack, 0.5f, 1.0f + 0.25f * (2.70158f * -0.5f + 1.70158f)},
    {Ease::InOutBack, 0.25f, 0.125f * (3.5949095f * 0.5f - 2.5949095f)},
    {Ease::InOutBack, 0.75f, 0.5f * (0.25f * (3.5949095f * -0.5f + 2.5949095f) + 2.0f)},
};

// Kept by hand: a curve added to Ease gets no endpoint check until it is listed here too.
const Ease AllEases[] = {Ease::Linear,    Ease::InSine,     Ease::OutSine,   Ease::InOutSine,
                         Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,
                         Ease::OutCubic,  Ease::InOutCubic, Ease::InCirc,    Ease::OutCirc,
                         Ease::InOutCirc, Ease::InBack,     Ease::OutBack,   Ease::InOutBack};
} // namespace

TEST(EaseTest, CurvesMatchTheirClosedForms)
{
    for (const EaseCase& c : Cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at t = " << c.t;
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne)
{
    for (Ease e : AllEases)
    {
        // Exact comparison on purpose: a formula that rounds to 0.9999999 at t = 1 would leave a
        // finished tween just short of its end value.
        EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f) << static_cast<int>(e);
        // Times outside 0 to 1 clamp to the ends and do not extrapolate.
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(Easing::Evaluate(e, 1.5f), 1.0f) << static_cast<int>(e);
    }
}

TEST(EaseTest, BackCurvesOvershootByRoughlyTenPercentAndLargerOvershootSwingsFurther)
{
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 1; i < 100; ++i)
    {
        lowest = std::min(lowest, Easing::Evaluate(Ease::InBack, i / 100.0f));
        highest = std::max(highest, Easing::Evaluate(Ease::OutBack, i / 100.0f));
    }
    // InBack is lowest near t = 0.42, where 0.1764 * (2.70158 * 0.42 - 1.70158) is about -0.1;
    // OutBack mirrors it at 1.1.
    EXPECT_NEAR(lowest, -0.1f, 0.005f);
    EXPECT_NEAR(highest, 1.1f, 0.005f);
    // At t = 0.3 an overshoot of 3 gives 0.09 * (4 * 0.3 - 3) = -0.162, against about -0.080 by
    // default.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f, 3.0f), Easing::Evaluate(Ease::InBack, 0.3f));
}
