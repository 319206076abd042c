/*
 * Runs the transform tweens in a test world, one frame at a time, and checks positions, scales and
 * rotations part way and at the end. Each test makes its objects through Make, starts tweens and
 * calls Tick, where 16 frames are 0.25 s. Mid-way values are compared with a tolerance, while
 * several end values are compared exactly, because a tween must land on its target without
 * rounding error. Most tests set a linear ease, so the fraction of frames passed is also the
 * fraction of the way covered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/Core/Math.h"
#include "engine/Tween/Tweens.h"
#include "tests/engine/EngineTestUtil.h"

using namespace Engine;

namespace
{
class TransformTweenTest : public EngineTest::WorldTest
{
  protected:
    // The returned reference belongs to an object in the world, so it is valid only while that
    // object lives.
    Transform& Make(const char* name, Transform* parent = nullptr)
    {
        return world->CreateGameObject(name, parent)->transform();
    }
};

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
} // namespace

TEST_F(TransformTweenTest, MoveWorksInWorldSpaceAndMoveLocalInTheParentsSpace)
{
    // The parent's offset of 10 and scale of 2 make the two spaces differ. The child a starts at
    // world x = 10 and is at 15 half way to 20. The local target (1, 2, 3) of b lands at world (10
    // + 2 * 1, 2 * 2, 2 * 3) = (12, 4, 6).
    Transform& parent = Make("parent");
    parent.SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    parent.SetLocalScale(Vector3(2.0f));
    Transform& a = Make("a", &parent);
    Transform& b = Make("b", &parent);
    Tweens::Move(a, Vector3(20.0f, 4.0f, 0.0f), 0.25f).SetEase(Ease::Linear);
    Tweens::MoveLocal(b, Vector3(1.0f, 2.0f, 3.0f), 0.25f);
    Tick(8);
    ExpectNear(a.Position(), Vector3(15.0f, 2.0f, 0.0f));
    Tick(8);
    ExpectNear(a.Position(), Vector3(20.0f, 4.0f, 0.0f));
    EXPECT_EQ(b.LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
    ExpectNear(b.Position(), Vector3(12.0f, 4.0f, 6.0f));
}

TEST_F(TransformTweenTest, ScaleEndsExactlyAndRelativeScaleAdds)
{
    Transform& t = Make("t");
    // OutBack swings past the target on the way, so the exact end value shows that the overshoot
    // leaves nothing behind.
    Tweens::Scale(t, 0.5f, 0.25f).SetEase(Ease::OutBack);
    Tick(16);
    EXPECT_EQ(t.LocalScale(), Vector3(0.5f));
    // Relative means added, not multiplied: 0.5 + (1, 0, 0.5) = (1.5, 0.5, 1).
    Tweens::Scale(t, Vector3(1.0f, 0.0f, 0.5f), 0.25f).SetRelative();
    Tick(16);
    EXPECT_EQ(t.LocalScale(), Vector3(1.5f, 0.5f, 1.0f));
}

TEST_F(TransformTweenTest, RotateZTakesTheShortWayAndRelativeTurnsAsFarAsAsked)
{
    Transform& t = Make("t");
    Tweens::RotateZ(t, 270.0f, 0.25f).SetEase(Ease::Linear); // = -90: the short way is clockwise
    Tick(8);
    EXPECT_NEAR(Math::AngleZ(t.Rotation()), -45.0f, 1e-3f);
    Tick(8);
    EXPECT_NEAR(Math::AngleZ(t.Rotation()), -90.0f, 1e-3f);

    // Two whole turns end at the angle they began with, so the short way would be no motion at
    // all; the check part way shows that the turn really happens.
    Tweens::RotateZ(t, 720.0f, 1.0f).SetEase(Ease::Linear).SetRelative();
    Tick(16); // a quarter of two whole turns: 180 degrees on from -90
    EXPECT_NEAR(Math::AngleZ(t.Rotation()), 90.0f, 1e-3f);
    Tick(48);
    EXPECT_NEAR(Math::AngleZ(t.Rotation()), -90.0f, 1e-3f);
}

TEST_F(TransformTweenTest, RotateToAQuaternionFollowsTheShortestArc)
{
    Transform& t = Make("t");
    const Quaternion end = Math::EulerZ(120.0f);
    Tweens::Rotate(t, end, 0.25f).SetEase(Ease::Linear);
    Tick(8);
    EXPECT_NEAR(Math::AngleZ(t.Rotation()), 60.0f, 1e-3f);
    Tick(8);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::fabs(glm::dot(t.Rotation(), end)), 1.0f, 1e-6f);
}

TEST_F(TransformTweenTest, PunchScaleOscillatesWithDecayAndEndsExactlyAtTheStart)
{
    Transform& t = Make("t");
    const Vector3 start(1.0f, 2.0f, 1.0f);
    t.SetLocalScale(start);
    // The x scale starts at 1 and is punched by 0.5, so it swings around 1 and can reach at most
    // 1.5.
    Tween punch = Tweens::PunchScale(t, Vector3(0.5f, 0.5f, 0.0f), 1.0f, 10, 1.0f).SetEase(Ease::Linear);
    // One sample per frame of the 1 s punch, taken after the step.
    std::vector<float> xs;
    for (int i = 0; i < 64; ++i)
    {
        Tick();
        xs.push_back(t.LocalScale().x);
    }
    EXPECT_FALSE(punch.IsActive());
    EXPECT_EQ(t.LocalScale(), start);
    // The first swing peaks at the full punch between two frames.
    const float highest = *std::max_element(xs.begin(), xs.end());
    EXPECT_GT(highest, 1.4f);
    EXPECT_LE(highest, 1.5f);
    EXPECT_LT(*std::min_element(xs.begin(), xs.end()), 0.8f); // swings back past the start
    // A crossing is a sign change between neighbouring samples. A sample of exactly 1 makes the
    // product zero and is not counted, so the count can only be too low.
    int crossings = 0;
    for (std::size_t i = 1; i < xs.size(); ++i)
        if ((xs[i - 1] - 1.0f) * (xs[i] - 1.0f) < 0.0f)
            ++crossings;
    EXPECT_GE(crossings, 6);
    float early = 0.0f, late = 0.0f;
    for (std::size_t i = 0; i < 16; ++i)
    {
        early = std::max(early, std::fabs(xs[i] - 1.0f));
        // The late window covers samples 47 to 62. Sample 63 is left out, being the final frame,
        // already back at the start.
        late = std::max(late, std::fabs(xs[xs.size() - 17 + i] - 1.0f));
    }
    EXPECT_LT(late, early * 0.5f);
}

TEST_F(TransformTweenTest, PunchWithOneSwingOrNoElasticityStaysOnTheSideOfThePunch)
{
    struct Case
    {
        int vibrato;
        float elasticity;
    };
    // The first case has a single swing and the second has ten with no elasticity; neither may dip
    // below the starting scale.
    for (const Case c : {Case{1, 1.0f}, Case{10, 0.0f}})
    {
        Transform& t = Make("t");
        Tweens::PunchScale(t, Vector3(0.25f), 0.5f, c.vibrato, c.elasticity).SetEase(Ease::InOutSine);
        float lowest = 1.0f, highest = 1.0f;
        for (int i = 0; i < 32; ++i)
        {
            Tick();
            lowest = std::min(lowest, t.LocalScale().x);
            highest = std::max(highest, t.LocalScale().x);
        }
        // `lowest` begins at the starting scale of 1, so exact equality means no sample fell below
        // it.
        EXPECT_EQ(lowest, 1.0f) << "vibrato " << c.vibrato;
        EXPECT_GT(highest, 1.2f);
        EXPECT_EQ(t.LocalScale(), Vector3(1.0f));
    }
}

TEST_F(TransformTweenTest, PathGoesThroughItsPointsAtConstantSpeed)
{
    struct Case
    {
        int resolution;
        float tolerance;
    };
    // A finer resolution has to give a steadier speed: the allowed deviation per step falls from
    // 7% to 3%.
    for (const Case c : {Case{10, 0.07f}, Case{32, 0.03f}})
    {
        Transform& t = Make("t");
        const Vector3 points[] = {{5.0f, 5.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {12.0f, 8.0f, 0.0f}};
        Tweens::Path(t, points, 1.0f, c.resolution).SetEase(Ease::Linear);
        // The starting position is included, which gives 65 positions and 64 steps between them.
        std::vector<Vector3> at{t.Position()};
        for (int i = 0; i < 64; ++i)
        {
            Tick();
            at.push_back(t.Position());
        }
        EXPECT_EQ(at.back(), points[2]);
        float mean = 0.0f;
        for (std::size_t i = 1; i < at.size(); ++i)
            mean += glm::distance(at[i - 1], at[i]) / 64.0f;
        for (std::size_t i = 1; i < at.size(); ++i)
            EXPECT_NEAR(glm::distance(at[i - 1], at[i]) / mean, 1.0f, c.tolerance) << "step " << i;
        for (const Vector3& p : points)
        {
            float nearest = 1e9f;
            for (const Vector3& q : at)
                nearest = std::min(nearest, glm::distance(p, q));
            // At even speed a point on the path is at most half a step from some sample; 0.6
            // leaves room for slight unevenness.
            EXPECT_LT(nearest, mean * 0.6f);
        }
    }
}

TEST_F(TransformTweenTest, PathStartsFromTheCurrentPositionAndSkipsAFirstPointOnIt)
{
    Transform& a = Make("a");
    Transform& b = Make("b");
    a.SetPosition(Vector3(1.0f, 1.0f, 0.0f));
    b.SetPosition(Vector3(1.0f, 1.0f, 0.0f));
    // The first point of a is where a already stands. Dropping it leaves the same points as b has,
    // so both must follow the same curve at the same pace.
    Tweens::Path(a, {Vector3(1.0f, 1.0f, 0.0f), Vector3(4.0f, 3.0f, 0.0f), Vector3(8.0f, 1.0f, 0.0f)}, 0.5f)
        .SetEase(Ease::Linear);
    Tweens::Path(b, {Vector3(4.0f, 3.0f, 0.0f), Vector3(8.0f, 1.0f, 0.0f)}, 0.5f).SetEase(Ease::Linear);
    for (int i = 0; i < 32; ++i)
    {
        Tick();
        // Exact equality in each frame; the test stops at the first frame that differs.
        ASSERT_EQ(a.Position(), b.Position()) << "frame " << i;
    }
    EXPECT_EQ(a.Position(), Vector3(8.0f, 1.0f, 0.0f));
}

TEST_F(TransformTweenTest, RelativePathOffsetsThePointsByTheStart)
{
    Transform& t = Make("t");
    t.SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    // Points are offsets from the start, not from one another: the last is (10 + 2, 2, 0), where
    // chained offsets would give y = 4.
    Tweens::Path(t, {Vector3(0.0f, 2.0f, 0.0f), Vector3(2.0f, 2.0f, 0.0f)}, 0.25f).SetRelative();
    Tick(16);
    EXPECT_EQ(t.Position(), Vector3(12.0f, 2.0f, 0.0f));
}
