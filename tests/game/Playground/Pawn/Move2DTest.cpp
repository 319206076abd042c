/*
 * Steers a lone head and compares its transform with the expected motion after a known number of
 * ticks. Each frame the head first moves along its present heading and then turns towards
 * CurrentDirection, so a new direction affects the path one frame later. Speed and turning rate
 * are set by the shared helper, and single tests override them.
 */
#include <gtest/gtest.h>

#include "engine/Core/World.h"
#include "game/Playground/Pawn/Move2D.h"
#include "tests/engine/EngineTestUtil.h"

using namespace Nemora;
using Engine::Vector2;
using Engine::Vector3;

namespace
{

class Move2DTest : public EngineTest::WorldTest
{
protected:
    Move2D* Head()
    {
        Move2D* m = world->CreateGameObject("Head")->AddComponent<Move2D>();
        m->Speed = 4.0f;
        m->RotationSpeed = 8.0f;
        return m;
    }
};

TEST_F(Move2DTest, TheHeadMovesAlongItsOldHeadingAndTurnsByTheClampedRate)
{
    Move2D* m = Head();
    m->CurrentDirection = Vector2(1.0f, 0.0f); // heading 90 clockwise: rotation -90 about z
    Tick();
    Engine::Transform& t = m->transform();
    EXPECT_NEAR(t.Position().x, 0.0f, 1e-6f) << "this frame's turn steers from the next frame on";
    EXPECT_NEAR(t.Position().y, 4.0f * Dt, 1e-6f);
    EXPECT_FLOAT_EQ(m->InputDirAngle, -90.0f);
    // One frame covers the fraction rate x Dt of the way to the target angle, not a fixed number
    // of degrees.
    const Engine::Quaternion expected =
        Engine::Math::Nlerp(Engine::Math::Identity(), Engine::Math::EulerZ(-90.0f), 8.0f * Dt);
    EXPECT_NEAR(Engine::Math::AngleZ(t.Rotation()), Engine::Math::AngleZ(expected), 1e-3f);
    EXPECT_NEAR(m->CurrentMoveDirection.x, t.Up().x, 1e-6f);
    EXPECT_NEAR(m->CurrentMoveDirection.y, t.Up().y, 1e-6f);

    const Vector3 before = t.Position();
    const Vector3 up = t.Up();
    Tick();
    EXPECT_NEAR(t.Position().x, before.x + up.x * 4.0f * Dt, 1e-5f);
    EXPECT_NEAR(t.Position().y, before.y + up.y * 4.0f * Dt, 1e-5f);

    // Each frame closes only part of the remaining angle, so the heading approaches -90 gradually
    // and needs many frames to get within the tolerance.
    Tick(256);
    EXPECT_NEAR(Engine::Math::AngleZ(t.Rotation()), -90.0f, 1e-2f) << "settles on the direction";
}

TEST_F(Move2DTest, AZeroDirectionKeepsTheHeadingAndAFastRateClampsToOneFrame)
{
    Move2D* m = Head();
    Tick(4);
    EXPECT_NEAR(Engine::Math::AngleZ(m->transform().Rotation()), 0.0f, 1e-6f);
    EXPECT_NEAR(m->transform().Position().y, 4.0f * 4.0f * Dt, 1e-5f) << "never stops";

    m->RotationSpeed = 1000.0f; // fraction dt x rate clamped to 1: one frame turns all the way
    m->CurrentDirection = Vector2(0.0f, -3.0f);
    Tick();
    // A half turn may be reported as 180 or -180, hence the absolute value.
    EXPECT_NEAR(std::fabs(Engine::Math::AngleZ(m->transform().Rotation())), 180.0f, 1e-3f);

    m->SetEnabled(false);
    const Vector3 held = m->transform().Position();
    Tick(8);
    EXPECT_EQ(m->transform().Position(), held) << "disabled movement holds the head still";
}

} // namespace
