/*
 * Checks where RectTransforms land on screen, given anchors, pivots, offsets, scale and parents,
 * and which scale factor CanvasScaler picks for a screen. Expected rects are in pixels with the
 * origin at the bottom left, and ExpectRect compares them within a small tolerance. Tests that
 * change the screen size do so through InputState and then call UpdateLayout before reading the
 * result.
 */
#include <gtest/gtest.h>

#include "engine/Input/Input.h"
#include "engine/UI/CanvasScaler.h"
#include "tests/engine/UI/UITestUtil.h"

using namespace Engine;
using namespace Engine::UI;

namespace
{

class CanvasMathTest : public EngineTest::UITest
{
};

// The label is added to every failed comparison, so a table-driven test shows which case went
// wrong.
void ExpectRect(const Rect& r, const Rect& want, const char* what)
{
    EXPECT_NEAR(r.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(r.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(r.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(r.height, want.height, 1e-3f) << what;
}

} // namespace

TEST_F(CanvasMathTest, AnchorsPivotsAndStretchPlaceTheRectInTheScreen)
{
    struct Case
    {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect want; // screen pixels of a child of the 1280x720 canvas
    };
    // The size is the anchor span times the parent's size, plus sizeDelta. The corner is the
    // anchor point, taken at the pivot's share of the span, plus the anchored position, minus
    // pivot times size. For the half-width band that is 0.5 x 1280 = 640 wide, x = 320 + 5 = 325
    // and y = 360 - 50 = 310. For the stretched case the width is 1280 - 20 = 1260 and x = 640 -
    // 630 = 10.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1170, 650, 100, 50}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1260, 680}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 640, 1280, 80}},
        {"half-width band, left pivot", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0.5f}, {5, 0}, {0, 100}, {325, 310, 640, 100}},
        {"off-centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.2f, 0.8f}, {0, 0}, {100, 100}, {620, 280, 100, 100}},
    };
    for (const Case& c : cases)
    {
        RectTransform& rt = RectTransform::Create(c.what, Root());
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchored);
        canvas->UpdateLayout();
        ExpectRect(rt.WorldRect(), c.want, c.what);
        EXPECT_NEAR(rt.Size().x, c.want.width, 1e-3f) << c.what;
    }
}

TEST_F(CanvasMathTest, NestedRectsFollowTheirParentsSizeScaleAndOffsets)
{
    RectTransform& panel = MakeRect("panel", Rect{100, 100, 400, 200});
    RectTransform& child = RectTransform::Create("child", panel);
    child.Stretch();
    // Offsets are measured from the parent's corners, the minimum from the bottom left and the
    // maximum from the top right. The child starts at (110, 120) and is 400 - 10 - 30 = 360 wide
    // and 200 - 20 - 40 = 140 high.
    child.SetOffsetMin(Vector2(10, 20));
    child.SetOffsetMax(Vector2(-30, -40));
    ExpectRect(child.WorldRect(), Rect{110, 120, 360, 140}, "inset in the panel");

    // The parent grows: the stretched child follows at the next read.
    panel.SetSizeDelta(Vector2(600, 300));
    ExpectRect(child.WorldRect(), Rect{110, 120, 560, 240}, "after the parent grew");
    // The margins are what a stretched rect keeps, so growing the parent changes the child's size
    // but not its offsets.
    EXPECT_EQ(child.OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(child.OffsetMax(), Vector2(-30, -40));

    // Scale about the parent's pivot (its bottom-left here).
    panel.SetLocalScale(Vector3(0.5f, 0.5f, 1.0f));
    // Margins shrink along with sizes: x = 100 + 10 x 0.5 = 105, and the width is 560 x 0.5 = 280.
    ExpectRect(child.WorldRect(), Rect{105, 110, 280, 120}, "half scale");
}

TEST_F(CanvasMathTest, MovingTheTransformDirectlyIsReadBackAsAnAnchoredPosition)
{
    RectTransform& rt = RectTransform::Create("r", Root());
    rt.SetAnchors(Vector2(1, 0), Vector2(1, 0));
    rt.SetAnchoredPosition(Vector2(-50, 30));
    // A world move (a tween, game code) shifts the anchored position by the same amount...
    rt.transform().SetPosition(rt.transform().Position() + Vector3(7, -3, 0));
    EXPECT_EQ(rt.AnchoredPosition(), Vector2(-43, 27));
    // ...which then stays put relative to its anchor when the canvas resizes.
    world->GetService<Engine::InputState>().SetScreenSize(Vector2(1000, 500));
    canvas->UpdateLayout();
    EXPECT_EQ(rt.AnchoredPosition(), Vector2(-43, 27));
    // The anchor is the bottom-right corner, so on a screen 1000 wide the rect sits 43 pixels in
    // from the right edge.
    EXPECT_NEAR(rt.transform().Position().x, 1000 - 43, 1e-3f);
    EXPECT_NEAR(rt.transform().Position().y, 27, 1e-3f);
}

TEST_F(CanvasMathTest, ReparentingKeepsTheWorldPlacementOrTheAnchoredPositionAsAsked)
{
    RectTransform& a = MakeRect("a", Rect{0, 0, 200, 200});
    RectTransform& b = MakeRect("b", Rect{600, 300, 200, 200});
    RectTransform& c = MakeRect("c", Rect{50, 60, 10, 10}, &a);
    // Passing true keeps the place on screen, so the anchored position is worked out again from
    // the new parent's corner: 50 - 600 = -550 and 60 - 300 = -240.
    c.transform().SetParent(&b.transform(), true);
    ExpectRect(c.WorldRect(), Rect{50, 60, 10, 10}, "world kept");
    EXPECT_EQ(c.AnchoredPosition(), Vector2(-550, -240));

    RectTransform& d = MakeRect("d", Rect{50, 60, 10, 10}, &a);
    // Passing false keeps the anchored position, so the rect moves on screen to 600 + 50 and 300 +
    // 60.
    d.transform().SetParent(&b.transform(), false);
    EXPECT_EQ(d.AnchoredPosition(), Vector2(50, 60));
    ExpectRect(d.WorldRect(), Rect{650, 360, 10, 10}, "local kept");
}

TEST(CanvasScalerMath, ScaleFactorsForWindowsAndPhones)
{
    struct Case
    {
        const char* what;
        CanvasScaleMode mode;
        ScreenMatchMode match;
        float matchValue;
        Vector2 screen;
        float want;
    };
    // The reference is 1080 x 1920. For 1280 x 720 the ratios are 1.185 across and 0.375 down;
    // Expand takes the smaller and Shrink the larger. For 2160 x 1920 they are 2 and 1, and
    // half-way matching gives their geometric mean, 1.414, where a linear blend would give 1.5. A
    // screen with no width falls back to 1.
    const Case cases[] = {
        {"desktop window, expand", CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, {1280, 720}, 0.375f},
        {"full HD, expand", CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, {1920, 1080}, 0.5625f},
        {"reference phone", CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, {1080, 1920}, 1.0f},
        {"narrower than 9:16", CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, {540, 1920}, 0.5f},
        {"shrink", CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, {1280, 720}, 1280.0f / 1080.0f},
        {"match width", CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, {2160, 1920}, 2.0f},
        {"match height", CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1, {2160, 1920}, 1.0f},
        {"half-way blends in log space", CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f,
         {2160, 1920}, std::sqrt(2.0f)},
        {"constant pixel size", CanvasScaleMode::ConstantPixelSize, ScreenMatchMode::Expand, 0, {1280, 720}, 2.0f},
        {"degenerate screen", CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, {0, 720}, 1.0f},
    };
    Engine::World w;
    CanvasScaler* scaler = w.CreateGameObject("s")->AddComponent<CanvasScaler>();
    // This factor shows up in the constant pixel size case; the other cases must come out as if it
    // were not set.
    scaler->SetConstantScaleFactor(2.0f);
    for (const Case& c : cases)
    {
        scaler->SetScaleMode(c.mode);
        scaler->SetMatchMode(c.match);
        scaler->SetMatchWidthOrHeight(c.matchValue);
        EXPECT_NEAR(scaler->ScaleFactorFor(c.screen), c.want, 1e-5f) << c.what;
    }
}

TEST_F(CanvasMathTest, ThePortraitReferenceLayoutFitsTheLandscapeWindow)
{
    auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    EXPECT_EQ(scaler->ReferenceResolution(), Vector2(1080, 1920));
    // A panel the size of the whole reference screen, centred, as portrait layouts are authored.
    RectTransform& panel = RectTransform::Create("panel", Root());
    panel.SetSizeDelta(Vector2(1080, 1920));
    struct Case
    {
        Vector2 screen;
        Vector2 canvasSize;
    };
    // The canvas size is the screen divided by the scale factor. At 0.375, 720 pixels become 1920
    // units; at 0.5, the 540 x 1920 screen becomes 1080 x 3840.
    for (const Case& c : {Case{{1280, 720}, {1280 / 0.375f, 1920}}, Case{{1080, 1920}, {1080, 1920}},
                          Case{{540, 1920}, {1080, 3840}}})
    {
        world->GetService<Engine::InputState>().SetScreenSize(c.screen);
        canvas->UpdateLayout();
        EXPECT_NEAR(Root().Size().x, c.canvasSize.x, 1e-2f);
        EXPECT_NEAR(Root().Size().y, c.canvasSize.y, 1e-2f);
        const Rect r = panel.WorldRect();
        EXPECT_GE(r.x, -1e-3f);
        EXPECT_GE(r.y, -1e-3f);
        EXPECT_LE(r.x + r.width, c.screen.x + 1e-3f);
        EXPECT_LE(r.y + r.height, c.screen.y + 1e-3f);
        // The checks above would also pass for a panel that is too small. Requiring the larger of
        // the two ratios to be 1 means it fills the screen in at least one direction.
        EXPECT_NEAR(std::max(r.width / c.screen.x, r.height / c.screen.y), 1.0f, 1e-4f) << "touches two edges";
    }
    // Edge-anchored pieces reach the window's corners whatever its shape.
    RectTransform& corner = RectTransform::Create("corner", Root());
    corner.Place(Vector2(1, 1), Vector2(100, 100));
    // The loop left the screen at 540 x 1920, so the landscape size is set again. Its factor of
    // 0.375 turns the 100-unit piece into 37.5 pixels.
    world->GetService<Engine::InputState>().SetScreenSize(Vector2(1280, 720));
    canvas->UpdateLayout();
    ExpectRect(corner.WorldRect(), Rect{1280 - 37.5f, 720 - 37.5f, 37.5f, 37.5f}, "top-right corner");
}
