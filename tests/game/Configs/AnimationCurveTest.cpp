#include <gtest/gtest.h>

#include "game/Configs/AnimationCurve.h"

namespace
{
using Nemora::AnimationCurve;
using Nemora::Keyframe;

TEST(AnimationCurveTest, EmptyAndSingleKeyCurvesAreFlat)
{
    EXPECT_EQ(AnimationCurve().Evaluate(5.0f), 0.0f);
    const AnimationCurve one({Keyframe{3.0f, 7.5f, 9.0f, -9.0f}});
    for (float t : {-100.0f, 3.0f, 1e6f})
        EXPECT_EQ(one.Evaluate(t), 7.5f) << t;
}

TEST(AnimationCurveTest, HoldsTheEndValuesOutsideTheKeys)
{
    const AnimationCurve c({Keyframe{0.0f, 2.0f, 5.0f, 5.0f}, Keyframe{10.0f, 4.0f, 5.0f, 5.0f}});
    EXPECT_EQ(c.Evaluate(-1.0f), 2.0f);
    EXPECT_EQ(c.Evaluate(0.0f), 2.0f);
    EXPECT_EQ(c.Evaluate(10.0f), 4.0f);
    EXPECT_EQ(c.Evaluate(1e9f), 4.0f);
}

TEST(AnimationCurveTest, CubicHermiteBetweenKeysWithTangentsPerUnitOfTime)
{
    struct Case
    {
        Keyframe a, b;
        float t;
        float value;
    };
    const Case cases[] = {
        // Flat tangents: smoothstep, 0.5 at the middle and 0.15625 at a quarter.
        {{0, 0, 0, 0}, {1, 1, 0, 0}, 0.5f, 0.5f},
        {{0, 0, 0, 0}, {1, 1, 0, 0}, 0.25f, 0.15625f},
        // Tangents equal to the secant: a straight line, also over a longer span.
        {{0, 0, 1, 1}, {1, 1, 1, 1}, 0.25f, 0.25f},
        {{0, 0, 1, 1}, {10, 10, 1, 1}, 2.5f, 2.5f},
        {{100, 50, -0.5f, -0.5f}, {200, 0, -0.5f, -0.5f}, 150.0f, 25.0f},
        // Out tangent of the first key and in tangent of the second are the ones used.
        {{0, 0, 99, 2}, {1, 0, -2, 99}, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AnimationCurve({c.a, c.b}).Evaluate(c.t), c.value, 1e-5f) << c.t;
}

TEST(AnimationCurveTest, KeysAreSortedAndTheLaterOfTwoEqualTimesWins)
{
    const AnimationCurve c(
        {Keyframe{2.0f, 20.0f}, Keyframe{0.0f, 0.0f}, Keyframe{1.0f, 5.0f}, Keyframe{1.0f, 9.0f}});
    ASSERT_EQ(c.Keys().size(), 4u);
    EXPECT_EQ(c.Keys().front().time, 0.0f);
    EXPECT_EQ(c.Evaluate(1.0f), 9.0f);
    EXPECT_EQ(c.Evaluate(2.0f), 20.0f);
}

} // namespace
