// The camera's gradient background: the plane's size for either lens, its corner marks, where it
// hangs, and the colours it is drawn in.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Input/Input.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "framework/Utils/CameraBGPlane.h"
#include "tests/engine/EngineTestUtil.h"

namespace
{

using Engine::Vector3;

// Gives each test a camera on a 1280 x 720 screen with clip planes at 0.3 and 50. The expected
// sizes and distances below follow from these numbers, so changing them here means recomputing
// those.
class CameraBGPlaneTest : public EngineTest::WorldTest
{
  protected:
    CameraBGPlaneTest()
    {
        world->GetService<Engine::InputState>().SetScreenSize(Engine::Vector2(1280.0f, 720.0f));
        camGo = world->CreateGameObject("Camera");
        cam = camGo->AddComponent<Engine::Camera>();
        cam->SetClipPlanes(0.3f, 50.0f);
    }
    Corvant::CameraBGPlane* Add(bool bOrtho, float Scale = 0.0f)
    {
        // A component added to an active object wakes at once and would build the plane before its
        // material, lens flag and scale are set. The object is therefore switched off while they
        // are filled in.
        camGo->SetActive(false);
        auto* bg = camGo->AddComponent<Corvant::CameraBGPlane>();
        auto material = std::make_shared<Engine::Material>("M_Gradient");
        // Two of the four corners get a colour of their own; the others are left unset so that a
        // test can see them fall back to the main colour.
        material->SetColor("_TopLeftColor", Engine::Colors::Red);
        material->SetColor("_BottomRightColor", Engine::Colors::Blue);
        material->SetMainColor(Engine::Colors::Gray);
        bg->BGPlaneMat = material;
        bg->bOrtho = bOrtho;
        bg->Scale = Scale;
        camGo->SetActive(true); // wakes it: the plane is built
        return bg;
    }

    Engine::GameObject* camGo = nullptr;
    Engine::Camera* cam = nullptr;
};

TEST_F(CameraBGPlaneTest, AnOrthographicPlaneIsTheSizeWideAndTheSizeOverTheAspectHigh)
{
    cam->SetOrthographicSize(5.0f);
    Corvant::CameraBGPlane* bg = Add(true);
    ASSERT_TRUE(bg->PlaneMesh());
    // Half extents: a = 5 and b = 5 / 1.7778 = 2.8125. The corners run top left, top right, bottom
    // left, bottom right, and the colour and index checks rely on that order.
    const float a = 5.0f, b = 5.0f / (1280.0f / 720.0f);
    const std::vector<Vector3> expected{{-a, b, 1.0f}, {a, b, 1.0f}, {-a, -b, 1.0f}, {a, -b, 1.0f}};
    ASSERT_EQ(bg->PlaneMesh()->positions.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(bg->PlaneMesh()->positions[i][k], expected[i][k], 1e-5f);
    // Two triangles share the edge between corners 1 and 2 and wind the same way, so both face the
    // same side.
    EXPECT_EQ(bg->PlaneMesh()->indices, (std::vector<std::uint32_t>{0, 1, 2, 1, 3, 2}));
    // These are marks, not visible colours: each corner sets one channel, red for the top left and
    // alpha for the bottom right.
    EXPECT_EQ(bg->PlaneMesh()->colors[0], Engine::Color(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(bg->PlaneMesh()->colors[3], Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(bg->PlaneMesh()->uvs[2], Engine::Vector2(0.0f, 0.0f));
}

TEST_F(CameraBGPlaneTest, APerspectivePlaneFillsTheViewNearTheFarClipPlane)
{
    cam->SetOrthographic(false);
    cam->SetFieldOfView(40.0f);
    Corvant::CameraBGPlane* bg = Add(false, 1.5f);
    // 49 is one unit short of the far plane at 50. Half of the 40 degree field gives a half height
    // of 49 * tan(20°), about 17.83, and a half width of about 31.70. The 1.5 scale goes to the
    // transform, so mesh positions don't include it.
    const float b = 49.0f * std::tan(20.0f * Engine::Math::Deg2Rad);
    EXPECT_NEAR(bg->PlaneMesh()->positions[0].y, b, 1e-4f);
    EXPECT_NEAR(bg->PlaneMesh()->positions[1].x, b * 1280.0f / 720.0f, 1e-3f);
    Engine::GameObject* plane = bg->Plane();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->Name(), Corvant::CameraBGPlane::PlaneName);
    EXPECT_EQ(plane->transform().Parent(), &camGo->transform());
    EXPECT_EQ(plane->Layer(), 0);
    EXPECT_EQ(plane->transform().LocalPosition(), Vector3(0.0f, 0.0f, 48.0f));
    EXPECT_EQ(plane->transform().LocalScale(), Vector3(1.5f));
}

TEST_F(CameraBGPlaneTest, TheDrawnPlaneTakesTheCornerColoursTheMarksPickBeforeAnythingElse)
{
    cam->SetOrthographicSize(5.0f);
    Corvant::CameraBGPlane* bg = Add(true);
    auto* renderer = bg->Plane()->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The renderer draws its own mesh, where the marks have been resolved into material colours;
    // PlaneMesh keeps the marks.
    const std::vector<Engine::Color>& drawn = renderer->GetMesh()->colors;
    EXPECT_EQ(drawn[0], Engine::Colors::Red);   // top left
    EXPECT_EQ(drawn[1], Engine::Colors::Gray);  // unset: the main colour
    EXPECT_EQ(drawn[3], Engine::Colors::Blue);  // bottom right
    EXPECT_FALSE(renderer->Lit());
    const Engine::Color uv = renderer->SharedMaterial()->GetColor("_SecondTextureUV");
    EXPECT_NEAR(uv.x, 1280.0f / 720.0f * 2.8f, 1e-4f);
    EXPECT_EQ(uv.y, 2.0f);
    // A copy: the scene's material is untouched.
    EXPECT_FALSE(bg->BGPlaneMat->HasColor("_SecondTextureUV"));
    EXPECT_LT(renderer->SortingLayer(), 0);
}

TEST_F(CameraBGPlaneTest, BuildingAgainReplacesThePlaneForTheNewShape)
{
    cam->SetOrthographicSize(5.0f);
    Corvant::CameraBGPlane* bg = Add(true);
    Engine::GameObject* first = bg->Plane();
    world->GetService<Engine::InputState>().SetScreenSize(Engine::Vector2(720.0f, 1280.0f));
    bg->InitBackground();
    EXPECT_TRUE(first->IsDestroyed());
    // In portrait the aspect is 0.5625, so the half height grows to 5 / 0.5625, about 8.89. The
    // single child checked next shows that the old plane no longer hangs under the camera.
    EXPECT_NEAR(bg->PlaneMesh()->positions[0].y, 5.0f / (720.0f / 1280.0f), 1e-4f);
    EXPECT_EQ(camGo->transform().ChildCount(), 1u);
}

TEST_F(CameraBGPlaneTest, WithoutACameraItLogsAndBuildsNothing)
{
    // This object is already active, so the component wakes inside AddComponent and the error is
    // in the log without a tick.
    auto* bg = world->CreateGameObject("NoCamera")->AddComponent<Corvant::CameraBGPlane>();
    EXPECT_TRUE(log.Contains("[ERROR] CameraGradientBackground must be attached to the Camera!"));
    EXPECT_EQ(bg->Plane(), nullptr);
}

} // namespace
