// The drag-to-rotate control of a 3D preview: taps against drags, the turn per frame, the spin
// that slows after a release, presses that miss, and the fast-spin sum.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "framework/UI/GeneralHelpers/DragRotateTag.h"
#include "tests/engine/UI/UITestUtil.h"

namespace
{

using Engine::Vector2;
using Engine::Vector3;

// An orthographic camera looking along +z at a ball 10 units away: 0.01 world units per pixel, so
// 30 pixels of pointer travel are 0.3 world units. The control sits on a full-screen UI area.
class DragRotateTagTest : public EngineTest::UITest
{
  protected:
    static constexpr float UnitsPerPixel = 0.01f;
    const Vector2 Centre{640.0f, 360.0f};

    DragRotateTagTest()
    {
        Engine::GameObject* camGo = world->CreateGameObject("Main Camera");
        camGo->SetTag("MainCamera");
        auto* cam = camGo->AddComponent<Engine::Camera>();
        cam->SetOrthographicSize(360.0f * UnitsPerPixel);
        Engine::GameObject* ball = world->CreateGameObject("Hero");
        ball->transform().SetPosition(Vector3(0.0f, 0.0f, 10.0f));
        ball->AddComponent<Engine::MeshRenderer>()->SetMesh(Engine::Mesh::UvSphere(1.0f, 12, 16));
        hero = ball;
        Engine::UI::Image& area = MakeImage("DragArea", Engine::Rect{0.0f, 0.0f, 1280.0f, 720.0f});
        tag = area.gameObject().AddComponent<Corvant::DragRotateTag>();
        tag->SetHeroVisual(ball);
        tag->OnPointerUpEvent.Add([this] { ++taps; });
        tag->EventOnFastRotation.Add([this] { ++fastSpins; });
    }

    Engine::InputState& Input() { return world->GetService<Engine::InputState>(); }
    // The hero's turn about its up axis, in degrees.
    float Yaw() const
    {
        const Engine::Quaternion q = hero->transform().LocalRotation();
        return 2.0f * std::atan2(q.y, q.w) * Engine::Math::Rad2Deg;
    }
    // Presses at p and lets a frame run (the press frame takes the first pointer position).
    void Press(Vector2 p)
    {
        Input().PointerDown(p);
        Tick();
    }
    void MoveTo(Vector2 p)
    {
        Input().PointerMove(p);
        Tick();
    }
    void Release(Vector2 p)
    {
        Input().PointerUp(p);
        Tick();
    }

    Engine::GameObject* hero = nullptr;
    Corvant::DragRotateTag* tag = nullptr;
    int taps = 0;
    int fastSpins = 0;
};

TEST_F(DragRotateTagTest, APressReleasedWithoutMovingAWorldUnitIsOneTap)
{
    Press(Centre);
    MoveTo(Centre + Vector2(60.0f, 0.0f)); // 0.6 units: squared 0.36, not yet a drag
    Release(Centre + Vector2(60.0f, 0.0f));
    EXPECT_EQ(taps, 1);
    EXPECT_FLOAT_EQ(Yaw(), 0.0f);
    EXPECT_FALSE(tag->bPointerDown);
}

TEST_F(DragRotateTagTest, APressThatMissesThePreviewCallsNothingAndTurnsNothing)
{
    const Vector2 corner(40.0f, 40.0f);
    Press(corner);
    EXPECT_FALSE(tag->bRaycastHit);
    for (int i = 1; i <= 5; ++i)
        MoveTo(corner + Vector2(40.0f * static_cast<float>(i), 0.0f));
    Release(corner + Vector2(200.0f, 0.0f));
    EXPECT_EQ(taps, 0);
    EXPECT_FLOAT_EQ(Yaw(), 0.0f);
}

TEST_F(DragRotateTagTest, ADragOfThreeTenthsOfAUnitPerFrameTurnsMinusOneDegreeAFrameThenCoastsDown)
{
    Press(Centre);
    // Four frames of 30 px: the fourth takes the press beyond one unit, where it becomes a drag.
    Vector2 p = Centre;
    for (int i = 0; i < 3; ++i)
    {
        p.x += 30.0f;
        MoveTo(p);
        EXPECT_FLOAT_EQ(Yaw(), 0.0f) << "no turn before the press is a drag";
    }
    std::vector<float> steps;
    float last = Yaw();
    for (int i = 0; i < 4; ++i)
    {
        p.x += 30.0f;
        MoveTo(p);
        steps.push_back(Yaw() - last);
        last = Yaw();
    }
    for (float s : steps)
        EXPECT_NEAR(s, -1.0f, 1e-3f);
    Release(p);
    EXPECT_EQ(taps, 0) << "a drag is no tap";
    const float afterRelease = Yaw() - last;
    last = Yaw();
    Tick();
    const float next = Yaw() - last;
    EXPECT_NEAR(afterRelease, -0.9f, 1e-3f);
    EXPECT_NEAR(next, -0.81f, 1e-3f);
}

TEST_F(DragRotateTagTest, APressThatMissesStopsTheSpinLeftByADrag)
{
    Press(Centre);
    Vector2 p = Centre;
    for (int i = 0; i < 6; ++i)
    {
        p.x += 30.0f;
        MoveTo(p);
    }
    Release(p);
    const float spinning = Yaw();
    Tick();
    ASSERT_LT(Yaw(), spinning) << "still coasting";
    Press(Vector2(30.0f, 30.0f));
    const float stopped = Yaw();
    Tick(5);
    EXPECT_FLOAT_EQ(Yaw(), stopped);
}

TEST_F(DragRotateTagTest, WithTheCanvasRaycastEveryPressCounts)
{
    tag->bUseCanvasRaycater = true;
    Press(Vector2(30.0f, 30.0f));
    Release(Vector2(30.0f, 30.0f));
    EXPECT_EQ(taps, 1);
}

struct FastSpinCase
{
    const char* name;
    std::vector<float> jumpsInUnits; // one press per entry, each jumping this far at once
    float secondsBetween;
    int expectedEvents;
};

class DragRotateFastSpinTest : public DragRotateTagTest, public ::testing::WithParamInterface<FastSpinCase>
{
};

TEST_P(DragRotateFastSpinTest, SquaredDistancesOfPressesBecomingDragsAddUpWithinTwoSeconds)
{
    tag->bUseCanvasRaycater = true; // the jumps leave the ball
    // This camera's screen is 12.8 units wide: a threshold its jumps can reach.
    tag->FastRotationThreshold = 150.0f;
    const FastSpinCase& c = GetParam();
    for (float jump : c.jumpsInUnits)
    {
        const Vector2 start(100.0f, 360.0f);
        Press(start);
        MoveTo(start + Vector2(jump / UnitsPerPixel, 0.0f));
        Release(start + Vector2(jump / UnitsPerPixel, 0.0f));
        Tick(static_cast<int>(c.secondsBetween / Dt));
    }
    EXPECT_EQ(fastSpins, c.expectedEvents);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DragRotateFastSpinTest,
    ::testing::Values(FastSpinCase{"OneJumpBelowTheThreshold", {10.0f}, 0.5f, 0},
                      FastSpinCase{"TwoJumpsStillBelow", {8.0f, 8.0f}, 0.5f, 0},
                      FastSpinCase{"ThreeJumpsReachItOnce", {8.0f, 8.0f, 8.0f}, 0.5f, 1},
                      FastSpinCase{"TheSumStartsAgainAfterTheEvent", {8.0f, 8.0f, 8.0f, 8.0f, 8.0f, 8.0f}, 0.5f, 2},
                      FastSpinCase{"PausesLongerThanTwoSecondsStartAgain", {8.0f, 8.0f, 8.0f, 8.0f, 8.0f, 8.0f}, 2.5f, 0}),
    [](const ::testing::TestParamInfo<FastSpinCase>& info) { return info.param.name; });

} // namespace
