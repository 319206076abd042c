// The lobby on a desktop window and on a phone-shaped one: the whole preview worm on screen in the
// room the widgets leave it, the widgets inside the screen and clear of each other, the background
// fitted to the shape, and the worm's pieces drawn far to near however it is turned.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Render/Camera.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/UI/RectTransform.h"
#include "framework/Utils/CameraBGPlane.h"
#include "game/Lobby/LobbyCameraFit.h"
#include "game/Playground/Pawn/PawnVisual.h"
#include "tests/game/Lobby/LobbyFixture.h"

namespace
{

// One window size for the parameterised tests. The name becomes part of the test's name, so it
// must be unique in the list and made of letters, digits or underscores.
struct Shape
{
    const char* name;
    Engine::Vector2 screen;
};

// One fixture for two kinds of test: the TEST_P cases run once per Shape, the TEST_F cases run
// once and must not call GetParam(), which has no value there.
class LobbyLayoutTest : public NemoraTest::LobbyTest, public ::testing::WithParamInterface<Shape>
{
  protected:
    // Every vertex of the preview's meshes on the screen.
    Engine::Rect PreviewBounds()
    {
        const Engine::Camera& cam = *Engine::Camera::Main();
        // The corners start inverted so the first vertex replaces both. If nothing is found the
        // width comes out as -2e9, which Inside() accepts, and it is the minimum width check in
        // the fit test that then fails.
        Engine::Vector2 lo(1e9f), hi(-1e9f);
        for (Engine::MeshRenderer* r : Preview().gameObject().GetComponentsInChildren<Engine::MeshRenderer>(false))
        {
            // A renderer may have no mesh yet, and its positions are read just below.
            if (!r->GetMesh())
                continue;
            const Engine::Matrix4& toWorld = r->transform().LocalToWorld();
            for (const Engine::Vector3& p : r->GetMesh()->positions)
            {
                // The fourth component of 1 makes the matrix apply its translation too. Testing
                // the vertices is enough, because a triangle in front of the camera projects
                // inside its three projected corners.
                const Engine::Vector3 s = cam.WorldToScreenPoint(Engine::Vector3(toWorld * Engine::Vector4(p, 1.0f)));
                lo = glm::min(lo, Engine::Vector2(s));
                hi = glm::max(hi, Engine::Vector2(s));
            }
        }
        return Engine::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    Engine::Rect RectOf(const char* Name)
    {
        Engine::GameObject* go = world->FindByName(Name);
        // Of() needs a real object, so a name that is not found gives a default rect instead of a
        // null dereference.
        return go != nullptr ? Engine::UI::RectTransform::Of(*go).WorldRect() : Engine::Rect{};
    }
    static bool Inside(const Engine::Rect& Inner, const Engine::Rect& Outer)
    {
        // Shared edges count as inside: a widget ending exactly at x = 1280 fits a screen 1280
        // wide.
        return Inner.x >= Outer.x && Inner.y >= Outer.y && Inner.x + Inner.width <= Outer.x + Outer.width &&
               Inner.y + Inner.height <= Outer.y + Outer.height;
    }
    static bool Overlap(const Engine::Rect& A, const Engine::Rect& B)
    {
        // Strict comparisons, so rects that merely touch do not overlap: with A from 0 to 100 and
        // B starting at 100, B.x < 100 is false.
        return A.x < B.x + B.width && B.x < A.x + A.width && A.y < B.y + B.height && B.y < A.y + A.height;
    }
};

TEST_P(LobbyLayoutTest, TheWholeWormAndEveryWidgetFitTheWindowWithoutCoveringEachOther)
{
    // Set before Open() so the lobby starts in this shape. Once it is open, a new size goes
    // through InputState::SetScreenSize, as in the refit test below.
    ScreenSize = GetParam().screen;
    Open();
    TickSeconds(3.0f); // the arrival's wave has ended
    const Engine::Rect screen{0.0f, 0.0f, ScreenSize.x, ScreenSize.y};
    const Engine::Rect worm = PreviewBounds();
    EXPECT_TRUE(Inside(worm, screen)) << worm.x << " " << worm.y << " " << worm.width << " " << worm.height;
    // The shorter side is 720 in all three shapes, so the worm must be more than 216 pixels wide.
    // This keeps the camera from passing the fit check by simply backing far away.
    EXPECT_GT(worm.width, 0.3f * std::min(ScreenSize.x, ScreenSize.y)) << "big enough to look at";
    const std::vector<const char*> widgets = {"NicknameCard", "UIResources", Nemora::LobbyScreen::SettingsButtonName,
                                              Nemora::LobbyScreen::StatsButtonName,
                                              Nemora::LobbyScreen::PlayButtonName};
    // The inner loop starts after i, so the five widgets give ten pairs, none compared twice and
    // none with itself.
    for (std::size_t i = 0; i < widgets.size(); ++i)
    {
        const Engine::Rect r = RectOf(widgets[i]);
        EXPECT_TRUE(Inside(r, screen)) << widgets[i];
        EXPECT_FALSE(Overlap(r, worm)) << widgets[i] << " covers the worm";
        for (std::size_t j = i + 1; j < widgets.size(); ++j)
            EXPECT_FALSE(Overlap(r, RectOf(widgets[j]))) << widgets[i] << " and " << widgets[j];
    }
}

TEST_P(LobbyLayoutTest, TheBackgroundCoversTheWholeView)
{
    ScreenSize = GetParam().screen;
    Open();
    Tick();
    const Engine::Camera& cam = *Engine::Camera::Main();
    Engine::GameObject* plane = world->FindByName(Corvant::CameraBGPlane::PlaneName);
    // Stops here when the plane is missing, since the lines below dereference it.
    ASSERT_NE(plane, nullptr);
    const auto* renderer = plane->GetComponent<Engine::MeshRenderer>();
    const Engine::Matrix4& toWorld = plane->transform().LocalToWorld();
    Engine::Vector2 lo(1e9f), hi(-1e9f);
    for (const Engine::Vector3& p : renderer->GetMesh()->positions)
    {
        const Engine::Vector3 s = cam.WorldToScreenPoint(Engine::Vector3(toWorld * Engine::Vector4(p, 1.0f)));
        lo = glm::min(lo, Engine::Vector2(s));
        hi = glm::max(hi, Engine::Vector2(s));
    }
    // Half a pixel of slack at each edge absorbs projection rounding: on the 1280 by 720 window
    // the plane must reach from 0.5 or less to at least 1279.5 across and 719.5 up.
    EXPECT_LE(lo.x, 0.5f);
    EXPECT_LE(lo.y, 0.5f);
    EXPECT_GE(hi.x, ScreenSize.x - 0.5f);
    EXPECT_GE(hi.y, ScreenSize.y - 0.5f);
}

// Three shapes and two TEST_P bodies make six tests, named by shape, such as
// Windows/LobbyLayoutTest.TheBackgroundCoversTheWholeView/Phone.
INSTANTIATE_TEST_SUITE_P(Windows, LobbyLayoutTest,
                         ::testing::Values(Shape{"Desktop", {1280.0f, 720.0f}}, Shape{"Phone", {720.0f, 1280.0f}},
                                           Shape{"WidePhone", {1600.0f, 720.0f}}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return info.param.name; });

TEST_F(LobbyLayoutTest, AWindowChangingShapeRefitsTheCameraAndTheBackground)
{
    Open();
    Tick();
    // A handle, not a pointer: the refit destroys the old plane.
    const Engine::Ref<Engine::GameObject> plane(world->FindByName(Corvant::CameraBGPlane::PlaneName));
    ASSERT_TRUE(plane);
    // The distance is the camera's from the world origin, taken before the resize as the base for
    // the comparison below.
    const float desktopDistance = glm::length(Engine::Camera::Main()->transform().Position());
    // Changes the size of a lobby that is already open; the next tick is when the camera and the
    // background react to it.
    world->GetService<Engine::InputState>().SetScreenSize(Engine::Vector2(720.0f, 1280.0f));
    Tick();
    EXPECT_GT(glm::length(Engine::Camera::Main()->transform().Position()), desktopDistance)
        << "a narrow window steps back to keep the worm's width";
    // The old handle reads false once its object is destroyed. Together with the lookup by name
    // below, this tells a replaced plane from one that was kept and from one that was only
    // removed.
    EXPECT_FALSE(plane) << "the background was fitted again";
    EXPECT_NE(world->FindByName(Corvant::CameraBGPlane::PlaneName), nullptr);
}

// Turning the worm changes which pieces are nearer, so a fixed drawing order could not pass at all
// four angles.
TEST_F(LobbyLayoutTest, ThePiecesAreDrawnFarToNearHoweverTheWormIsTurned)
{
    Open();
    for (float turn : {0.0f, 90.0f, 180.0f, 270.0f})
    {
        SCOPED_TRACE(turn);
        Preview().transform().SetLocalRotation(Engine::Math::Euler(0.0f, turn, 0.0f));
        // The orders are read after a frame has passed, so the lobby can sort the pieces again for
        // the new rotation.
        Tick();
        // Depth is taken in the camera's space, where the test treats a larger z as further away.
        const Engine::Matrix4 view = Engine::Camera::Main()->ViewMatrix();
        std::vector<std::pair<float, int>> pieces; // depth, order
        pieces.emplace_back((view * Engine::Vector4(Head().transform().Position(), 1.0f)).z,
                            Head().meshRenderer->SortingOrder());
        for (const Engine::Ref<Nemora::PawnVisual>& body : Preview().BodyVisuals)
            pieces.emplace_back((view * Engine::Vector4(body->transform().Position(), 1.0f)).z,
                                body->meshRenderer->SortingOrder());
        // Largest depth first, so the list runs in the order the pieces should be drawn.
        std::sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        // The orders must strictly rise along the list, so two pieces sharing one order fail as
        // well.
        for (std::size_t i = 1; i < pieces.size(); ++i)
            EXPECT_LT(pieces[i - 1].second, pieces[i].second) << "a nearer piece is drawn later";
        // The face stays above its head.
        Engine::Transform* face = Head().transform().Find("Face");
        ASSERT_NE(face, nullptr);
        // The face is not in the sorted list, so this is the check that covers it, repeated for
        // each turn.
        EXPECT_GT(face->gameObject().GetComponent<Engine::MeshRenderer>()->SortingOrder(),
                  Head().meshRenderer->SortingOrder());
    }
}

} // namespace
