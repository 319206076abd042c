/*
 * Checks how a camera maps world points to screen pixels and back, which camera counts as the main
 * one, and how follow rigs move and aim a camera. The mapping tests compare both directions
 * against hand-computed pixels or a round trip. The rig tests set up objects first and then call
 * Tick, because the camera's new state is only read after a frame has run. CameraTest leaves
 * drawing off, while FollowCameraTest switches it on, so the following behaviour is covered in
 * both modes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Render/Camera.h"
#include "engine/Render/FollowCamera.h"
#include "engine/Render/RenderSystem.h"
#include "tests/engine/EngineTestUtil.h"

using namespace Engine;

namespace
{
// Compares per component with an absolute tolerance, so the same eps applies to pixels and to
// world units.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

class CameraTest : public EngineTest::WorldTest
{
protected:
    // The default position puts the camera 10 units behind the z = 0 plane, which is why points on
    // that plane get a screen z of 10 in the tests below.
    Camera* MakeCamera(Vector3 position = {0.0f, 0.0f, -10.0f})
    {
        GameObject* go = world->CreateGameObject("Camera");
        go->transform().SetPosition(position);
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, HeadlessScreenIs1280x720WithOriginBottomLeft)
{
    Camera* cam = MakeCamera();
    cam->SetOrthographicSize(5.0f);
    EXPECT_EQ(cam->ScreenSize(), Vector2(1280.0f, 720.0f));
    // The orthographic size is half the visible height, so 5 units span 360 pixels, or 72 pixels
    // per unit. Half the width is then 640 / 72, about 8.89 units.
    const float halfWidth = 5.0f * 1280.0f / 720.0f;
    struct Case
    {
        Vector3 world;
        Vector3 screen;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {640.0f, 360.0f, 10.0f}},
        {{0.0f, 5.0f, 0.0f}, {640.0f, 720.0f, 10.0f}},  // top edge: y grows upwards
        {{0.0f, -5.0f, 2.0f}, {640.0f, 0.0f, 12.0f}},   // z is the distance in front of the camera
        {{-halfWidth, 0.0f, 0.0f}, {0.0f, 360.0f, 10.0f}},
        {{halfWidth, 5.0f, 0.0f}, {1280.0f, 720.0f, 10.0f}},
    };
    for (const Case& c : cases)
    {
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
    }
}

TEST_F(CameraTest, RoundTripsThroughOrthographicAndPerspectiveCameras)
{
    struct Setup
    {
        bool ortho;
        Vector3 position;
        Quaternion rotation;
        Rect viewport;
    };
    // The setups vary rotation and viewport as well as projection. Both partial viewports are half
    // the screen in each direction, so they keep its 16:9 shape but shift and shrink the pixel
    // area a point lands in.
    const Setup setups[] = {
        {true, {3.0f, -2.0f, -10.0f}, Math::EulerZ(30.0f), {0, 0, 1, 1}},
        {true, {0.0f, 0.0f, -10.0f}, Math::Identity(), {0.5f, 0.0f, 0.5f, 0.5f}},
        {false, {0.0f, 2.0f, -8.0f}, Math::Euler(15.0f, -20.0f, 0.0f), {0, 0, 1, 1}},
        {false, {1.0f, 1.0f, -5.0f}, Math::Identity(), {0.25f, 0.25f, 0.5f, 0.5f}},
    };
    const Vector3 points[] = {{0.0f, 0.0f, 0.0f}, {1.5f, -2.0f, 0.5f}, {-3.0f, 2.5f, 4.0f}};
    for (const Setup& s : setups)
    {
        Camera* cam = MakeCamera(s.position);
        cam->transform().SetRotation(s.rotation);
        cam->SetOrthographic(s.ortho);
        cam->SetFieldOfView(50.0f);
        cam->SetViewport(s.viewport);
        for (const Vector3& p : points)
        {
            const Vector3 screen = cam->WorldToScreenPoint(p);
            ExpectNear(cam->ScreenToWorldPoint(screen), p, 2e-3f);
            // The ray through the point's screen position passes through the point.
            const Ray ray = cam->ScreenPointToRay(Vector2(screen));
            const Vector3 toPoint = p - ray.origin;
            // The dot product is the distance along the ray only if the direction has unit length,
            // so the GetPoint check below also fails for a direction that is not normalised.
            const float along = glm::dot(toPoint, ray.direction);
            EXPECT_GT(along, 0.0f);
            ExpectNear(ray.GetPoint(along), p, 2e-3f);
        }
        // Removes the camera at once, with no Tick in between, so cameras do not pile up from one
        // setup to the next.
        world->DestroyImmediate(&cam->gameObject());
    }
}

TEST_F(CameraTest, PerspectiveFieldOfViewSpansTheScreenHeight)
{
    Camera* cam = MakeCamera({0.0f, 0.0f, 0.0f});
    cam->SetOrthographic(false);
    cam->SetFieldOfView(60.0f);
    const float d = 7.0f;
    // The field of view is the full vertical angle, so the top edge lies at half of it: 7 *
    // tan(30°) is about 4.04 units up. At distance 14 the edge is at about 8.08, so the same point
    // sits 180 of 360 pixels above the centre, at y = 540.
    const float top = d * std::tan(30.0f * Math::Deg2Rad);
    ExpectNear(cam->WorldToScreenPoint({0.0f, 0.0f, d}), {640.0f, 360.0f, d});
    ExpectNear(cam->WorldToScreenPoint({0.0f, top, d}), {640.0f, 720.0f, d});
    // Twice as far, the same height covers half the distance to the edge.
    ExpectNear(cam->WorldToScreenPoint({0.0f, top, 2.0f * d}), {640.0f, 540.0f, 2.0f * d});
}

TEST_F(CameraTest, MainCameraPrefersTheTaggedOneAndIgnoresDisabled)
{
    Camera* plain = MakeCamera();
    Camera* tagged = MakeCamera();
    // With no tag set, an untagged camera still serves as the main one.
    EXPECT_EQ(Camera::Main(), plain);
    tagged->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), tagged);
    // Disabling the component and deactivating the whole object both take a camera out of the
    // choice. After the second there is no candidate left, and the result is null.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), plain);
    plain->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

// Headless: no frame is drawn, and the rig still follows in the frame's cameras step.
TEST_F(CameraTest, ARigFollowsItsTargetInFramesThatAreNotDrawn)
{
    ASSERT_FALSE(world->GetService<RenderSystem>().IsDrawing());
    Camera* cam = MakeCamera();
    auto* rig = cam->gameObject().AddComponent<FollowCamera>();
    GameObject* target = world->CreateGameObject("Target");
    target->transform().SetPosition(Vector3(4.0f, 2.0f, 0.0f));
    rig->SetFollow(target);
    rig->GetLens().orthographicSize = 12.0f;
    Tick();
    // The rig takes x and y from the target, but the camera stays 10 units back even though the
    // target is at z = 0.
    ExpectNear(cam->transform().Position(), {4.0f, 2.0f, -10.0f});
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 12.0f);
    EXPECT_EQ(world->GetService<RenderSystem>().Stats().frames, 0u) << "nothing was drawn";
}

class FollowCameraTest : public CameraTest
{
protected:
    // Uses world in the constructor, which works because base class constructors run first.
    // Creating the world in a gtest SetUp would be too late for this.
    FollowCameraTest() { world->GetService<RenderSystem>().SetDrawing(true); }
};

TEST_F(FollowCameraTest, FollowsItsTargetAndAppliesTheLensEveryFrame)
{
    Camera* cam = MakeCamera();
    auto* rig = cam->gameObject().AddComponent<FollowCamera>();
    GameObject* target = world->CreateGameObject("Target");
    target->transform().SetPosition(Vector3(4.0f, 2.0f, 0.0f));
    rig->SetFollow(target);
    rig->GetLens().orthographicSize = 12.0f;
    Tick();
    ExpectNear(cam->transform().Position(), {4.0f, 2.0f, -10.0f});
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 12.0f);

    // The game writes the lens during the frame; the camera shows it in that frame.
    struct Zoomer : Component
    {
        FollowCamera* rig = nullptr;
        // Adds one per frame, so the final size tells how many updates had reached the camera.
        void Update() override { rig->GetLens().orthographicSize += 1.0f; }
    };
    world->CreateGameObject("Zoomer")->AddComponent<Zoomer>()->rig = rig;
    target->transform().SetPosition(Vector3(-1.0f, 0.0f, 0.0f));
    Tick(2);
    // Two frames take the lens from 12 to 14. If the camera took the lens before Update ran, it
    // would lag one frame behind and show 13.
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 14.0f);
    ExpectNear(cam->transform().Position(), {-1.0f, 0.0f, -10.0f});

    // A destroyed target leaves the camera where it is.
    world->Destroy(target);
    Tick();
    ExpectNear(cam->transform().Position(), {-1.0f, 0.0f, -10.0f});
}

TEST_F(FollowCameraTest, DampingCoversMostOfTheWayInTheDampingTime)
{
    Camera* cam = MakeCamera();
    auto* rig = cam->gameObject().AddComponent<FollowCamera>();
    GameObject* target = world->CreateGameObject("Target");
    rig->SetFollow(target);
    // Damping is set per axis. The zero on z means no smoothing there, while x, the axis measured
    // below, gets half a second.
    rig->SetDamping(Vector3(0.5f, 0.5f, 0.0f));
    Tick(); // the first frame cuts to the target
    target->transform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    Tick(16); // a quarter of a second: partway
    const float partway = cam->transform().Position().x;
    // The bounds are wide on purpose. An exponential approach with 5% left after 0.5 s has about
    // 22% left after 0.25 s, which puts x near 7.8.
    EXPECT_GT(partway, 3.0f);
    EXPECT_LT(partway, 9.0f);
    Tick(16); // half a second in total: about 95%
    EXPECT_NEAR(cam->transform().Position().x, 9.5f, 0.1f);
}

TEST_F(FollowCameraTest, LookAtTurnsTheCameraAndThePriorityRigWins)
{
    Camera* cam = MakeCamera({0.0f, 0.0f, -10.0f});
    cam->gameObject().SetTag("MainCamera");
    GameObject* a = world->CreateGameObject("A");
    a->transform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    GameObject* b = world->CreateGameObject("B");
    b->transform().SetPosition(Vector3(0.0f, 5.0f, 0.0f));

    // These rigs sit on objects of their own rather than on the camera's, yet it is the tagged
    // camera that turns.
    auto* low = world->CreateGameObject("Low")->AddComponent<FollowCamera>();
    low->SetLookAt(a);
    low->SetPriority(1);
    auto* high = world->CreateGameObject("High")->AddComponent<FollowCamera>();
    high->SetLookAt(b);
    high->SetPriority(5);
    Tick();
    // Looking at B: it sits in the middle of the screen.
    const Vector3 sb = cam->WorldToScreenPoint(b->transform().Position());
    // Aiming is checked through the projection: whatever the camera looks at must land on the
    // screen centre (640, 360), here within half a pixel.
    EXPECT_NEAR(sb.x, 640.0f, 0.5f);
    EXPECT_NEAR(sb.y, 360.0f, 0.5f);
    // Disabling the winning rig hands the camera to the one with the lower priority on the next
    // frame, without any change to that rig.
    high->SetEnabled(false);
    Tick();
    const Vector3 sa = cam->WorldToScreenPoint(a->transform().Position());
    EXPECT_NEAR(sa.x, 640.0f, 0.5f);
    EXPECT_NEAR(sa.y, 360.0f, 0.5f);
}
