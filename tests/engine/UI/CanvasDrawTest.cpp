/*
 * Checks what a canvas submits for drawing, and in two tests the pixels that come out. Most tests
 * build images, call Draw to collect the items of one Submit, and inspect their kind, place, size,
 * texture coordinates, clip or colour. The pixel tests instead attach a SoftwareTarget to the
 * world, Tick, and read colours back. Screen positions have y growing upwards from the bottom-left
 * corner, whereas texture v grows downwards, which matters when reading the expected values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Render/Sprite.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectMask2D.h"
#include "tests/engine/Render/RenderTestUtil.h"
#include "tests/engine/UI/UITestUtil.h"

using namespace Engine;
using namespace Engine::UI;

namespace
{

class CanvasDrawTest : public EngineTest::UITest
{
protected:
    // The list is new on each call, so the result reflects the settings of that moment and needs
    // no Tick.
    std::vector<DrawItem> Draw()
    {
        DrawList list;
        canvas->Submit(list);
        return list.Items();
    }
    static Vector2 Origin(const DrawItem& d)
    {
        // With w = 1 the translation in the model matrix applies, so the local origin maps to the
        // item's bottom-left corner on screen.
        const Vector4 p = d.model * Vector4(0, 0, 0, 1);
        return Vector2(p.x, p.y);
    }
    static float TriangleArea(const DrawItem& d)
    {
        float area = 0.0f;
        // Testing i + 2 < size also copes with an empty list, where size - 2 would wrap round
        // because the type is unsigned.
        for (std::size_t i = 0; i + 2 < d.indices.size(); i += 3)
        {
            const Vector2 a = d.vertices[d.indices[i]].position;
            const Vector2 b = d.vertices[d.indices[i + 1]].position;
            const Vector2 c = d.vertices[d.indices[i + 2]].position;
            // Half the cross product of two edges is the triangle's area. fabs makes winding
            // irrelevant, so clockwise and anticlockwise fills both add up, but overlapping
            // triangles would be counted twice.
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }
    std::shared_ptr<Sprite> MakeSprite(int w, int h)
    {
        auto tex = std::make_shared<Texture>("t", w, h);
        return Sprite::Create("s", tex);
    }
};

} // namespace

TEST_F(CanvasDrawTest, TreeDrawsInHierarchyOrderAtItsRects)
{
    auto& back = MakeImage("back", Rect{10, 20, 300, 200});
    // The child's position is relative to its parent, so it lands at (10 + 5, 20 + 5). It also
    // draws straight after its parent and before the next sibling.
    MakeImage("child", Rect{5, 5, 50, 50}, &RectOf(back));
    MakeImage("front", Rect{400, 20, 100, 100});
    auto& hidden = MakeImage("hidden", Rect{0, 0, 10, 10});
    hidden.gameObject().SetActive(false);
    auto& off = MakeImage("off", Rect{0, 0, 10, 10});
    off.SetEnabled(false);
    const auto items = Draw();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].kind, DrawKind::RoundedRect) << "no sprite: a plain rectangle";
    EXPECT_EQ(Origin(items[0]), Vector2(10, 20));
    EXPECT_EQ(items[0].size, Vector2(300, 200));
    EXPECT_EQ(Origin(items[1]), Vector2(15, 25));
    EXPECT_EQ(Origin(items[2]), Vector2(400, 20));
    for (const DrawItem& d : items)
        EXPECT_EQ(d.space, DrawSpace::Screen);

    canvas->SetSortingOrder(7);
    EXPECT_EQ(Draw()[0].order, 7);
}

TEST_F(CanvasDrawTest, CanvasGroupsMultiplyAlphaAndMasksClip)
{
    RectTransform& group = MakeRect("group", Rect{0, 0, 400, 400});
    auto* cg = group.gameObject().AddComponent<CanvasGroup>();
    cg->SetAlpha(0.5f);
    RectTransform& inner = MakeRect("inner", Rect{0, 0, 400, 400}, &group);
    inner.gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto& img = MakeImage("img", Rect{0, 0, 10, 10}, &inner);
    img.SetAlpha(0.8f);
    // The image's own alpha and both nested groups multiply: 0.8 x 0.5 x 0.5 = 0.2.
    EXPECT_FLOAT_EQ(Draw()[0].color.a, 0.2f);

    inner.gameObject().AddComponent<RectMask2D>();
    // Growing the image well beyond the mask shows that the clip rectangle comes from the mask,
    // 400 x 400, and not from the image.
    RectOf(img).SetSizeDelta(Vector2(1000, 1000));
    const DrawItem d = Draw()[0];
    EXPECT_TRUE(d.clip);
    EXPECT_EQ(d.clipRect, (Rect{0, 0, 400, 400}));

    cg->SetAlpha(0.0f);
    EXPECT_TRUE(Draw().empty()) << "nothing to draw at zero alpha";
}

TEST_F(CanvasDrawTest, LinearFillsCropTheQuadAndTheSprite)
{
    auto& img = MakeImage("bar", Rect{100, 100, 200, 40});
    img.SetSprite(MakeSprite(64, 16));
    img.SetType(ImageType::Filled);
    img.SetFillAmount(0.25f);
    struct Case
    {
        FillMethod method;
        FillOrigin origin;
        Vector2 origin2, size;
        Vector4 uv;
    };
    // A quarter of the 200 x 40 bar is 50 wide or 10 high. Filling from the right starts at x =
    // 100 + 150 = 250, and from the top at y = 100 + 30 = 130. Since v grows downwards, the bottom
    // quarter of the sprite is v from 0.75 to 1.
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, {100, 100}, {50, 40}, {0, 0, 0.25f, 1}},
        {FillMethod::Horizontal, FillOrigin::Right, {250, 100}, {50, 40}, {0.75f, 0, 1, 1}},
        {FillMethod::Vertical, FillOrigin::Bottom, {100, 100}, {200, 10}, {0, 0.75f, 1, 1}},
        {FillMethod::Vertical, FillOrigin::Top, {100, 130}, {200, 10}, {0, 0, 1, 0.25f}},
    };
    for (const Case& c : cases)
    {
        img.SetFillMethod(c.method);
        img.SetFillOrigin(c.origin);
        const auto items = Draw();
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].kind, DrawKind::Sprite);
        EXPECT_EQ(Origin(items[0]), c.origin2);
        EXPECT_EQ(items[0].size, c.size);
        EXPECT_EQ(items[0].uv, c.uv);
    }
    img.SetFillAmount(0.0f);
    EXPECT_TRUE(Draw().empty());
}

TEST_F(CanvasDrawTest, RadialFillCoversThatShareOfTheSquare)
{
    auto& img = MakeImage("clock", Rect{0, 0, 100, 100});
    img.SetType(ImageType::Filled);
    img.SetFillMethod(FillMethod::Radial360);
    img.SetFillOrigin(FillOrigin::Top);
    // Each amount is a multiple of one eighth. On a square, equal angles cover equal areas only in
    // steps of 45 degrees, so an amount such as 0.1 would not match f x 10000. For example, 0.625
    // is five eighths, or 6250.
    for (float f : {0.125f, 0.25f, 0.5f, 0.625f, 1.0f})
    {
        img.SetFillAmount(f);
        const auto items = Draw();
        ASSERT_EQ(items.size(), 1u);
        ASSERT_EQ(items[0].kind, DrawKind::Geometry);
        EXPECT_NEAR(TriangleArea(items[0]), f * 100.0f * 100.0f, 1e-1f) << f;
        for (const Vertex2D& v : items[0].vertices)
        {
            EXPECT_GE(v.position.x, -1e-3f);
            EXPECT_LE(v.position.x, 100.0f + 1e-3f);
            EXPECT_GE(v.position.y, -1e-3f);
            EXPECT_LE(v.position.y, 100.0f + 1e-3f);
        }
    }
    // Clockwise from the top, an eighth ends at the top-right corner.
    img.SetFillAmount(0.125f);
    EXPECT_NEAR(Draw()[0].vertices.back().position.x, 100.0f, 1e-3f);
    EXPECT_NEAR(Draw()[0].vertices.back().position.y, 100.0f, 1e-3f);
    // The other way round, an eighth ends at the top-left corner, hence x = 0.
    img.SetFillClockwise(false);
    EXPECT_NEAR(Draw()[0].vertices.back().position.x, 0.0f, 1e-3f);
}

TEST_F(CanvasDrawTest, PreserveAspectAndSlicedBorders)
{
    auto& img = MakeImage("pic", Rect{0, 0, 200, 200});
    img.SetSprite(MakeSprite(100, 50));
    img.SetPreserveAspect(true);
    RectOf(img).SetPivot(Vector2(0.5f)); // centred within the rect
    // The pivot has just moved to the middle, so the position moves with it to keep the rect at 0
    // to 200 on both axes.
    RectOf(img).SetAnchoredPosition(Vector2(100, 100));
    auto items = Draw();
    ASSERT_EQ(items.size(), 1u);
    // The sprite is twice as wide as it is high, so it fills the width of 200 at a height of 100,
    // leaving 50 free below and above.
    EXPECT_EQ(items[0].size, Vector2(200, 100));
    EXPECT_EQ(Origin(items[0]), Vector2(0, 50));

    img.SetPreserveAspect(false);
    // Ten pixels of border on every side cut the image into 3 x 3 pieces. The middle one, item 4,
    // measures 200 - 20 = 180 each way. Its texture coordinates start at 10 / 100 = 0.1 across and
    // 10 / 50 = 0.2 down.
    img.GetSprite()->border = Vector4(10, 10, 10, 10);
    img.SetType(ImageType::Sliced);
    items = Draw();
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[0].size, Vector2(10, 10)) << "corners keep the border size";
    EXPECT_EQ(items[4].size, Vector2(180, 180));
    EXPECT_EQ(items[4].uv, Vector4(0.1f, 0.2f, 0.9f, 0.8f));
}

TEST_F(CanvasDrawTest, TheRendererDrawsTheCanvasOnScreen)
{
    EngineTest::SoftwareTarget target(*world, 320, 180);
    ASSERT_TRUE(target.Ready());
    auto& img = MakeImage("red", Rect{40, 30, 100, 60});
    img.SetColor(Colors::Red);
    Tick();
    // The image covers x 40 to 140 and y 30 to 90. The first probe is its centre and the second
    // lies to its right. The third, y = 120, mirrors 60 on a screen 180 high, so a picture drawn
    // upside down would fail too.
    EXPECT_TRUE(EngineTest::Near(target.Pixel(90, 60), Color32{255, 0, 0, 255}));
    EXPECT_FALSE(EngineTest::Near(target.Pixel(200, 60), Color32{255, 0, 0, 255}));
    EXPECT_FALSE(EngineTest::Near(target.Pixel(90, 120), Color32{255, 0, 0, 255}));
}

// The back end refuses a whole textured triangle list when one texture coordinate is outside
// [0, 1], so the rounding in the rim points of a radial fill must never leak past the sprite.
TEST_F(CanvasDrawTest, RadialFillTextureCoordinatesStayInsideTheSprite)
{
    // Whole and fractional rects are mixed because rounding of the rim points depends on position
    // and size.
    const Rect rects[] = {{360, 452, 48, 48}, {17.3f, 29.7f, 48.6f, 31.1f}, {0, 0, 100, 100}};
    for (const Rect& r : rects)
    {
        auto& img = MakeImage("gauge", r);
        img.SetSprite(MakeSprite(128, 128));
        img.SetType(ImageType::Filled);
        img.SetFillMethod(FillMethod::Radial360);
        for (FillOrigin origin : {FillOrigin::Top, FillOrigin::Bottom, FillOrigin::Left, FillOrigin::Right})
            for (float f = 0.05f; f < 1.0f; f += 0.05f)
            {
                img.SetFillOrigin(origin);
                img.SetFillAmount(f);
                const auto items = Draw();
                // at(0) throws if nothing was drawn, where plain indexing would read past an empty
                // list.
                for (const Vertex2D& v : items.at(0).vertices)
                {
                    EXPECT_TRUE(v.uv.x >= 0.0f && v.uv.x <= 1.0f && v.uv.y >= 0.0f && v.uv.y <= 1.0f)
                        << "uv " << v.uv.x << ", " << v.uv.y << " at fill " << f;
                }
            }
        // Switching the finished gauge off keeps item 0 of the next Draw for the next rect's
        // image.
        img.gameObject().SetActive(false);
    }
}

// Half a turn of a textured radial fill shows the texture over exactly its half of the rect,
// whichever side it starts from, at a rect whose edges fall between pixels.
TEST_F(CanvasDrawTest, TexturedRadialFillDrawsItsHalfOfTheTexture)
{
    EngineTest::SoftwareTarget target(*world, 320, 180);
    ASSERT_TRUE(target.Ready());
    const Color32 paint{40, 200, 90, 255};
    // A single colour throughout means a probe compares equal wherever in the texture it is
    // sampled.
    auto texture = std::make_shared<Texture>("paint", Engine::Image(16, 16, paint));
    const Rect r{40.3f, 30.7f, 97.3f, 97.3f};
    auto& img = MakeImage("gauge", r);
    img.SetSprite(Sprite::Create("paint", texture));
    img.SetType(ImageType::Filled);
    img.SetFillMethod(FillMethod::Radial360);
    img.SetFillAmount(0.5f);

    // Clockwise, half a turn from each origin fills one half of the rect (fractions x0, y0, x1, y1).
    struct Case
    {
        FillOrigin origin;
        Vector4 filled, empty;
    };
    const Case cases[] = {
        {FillOrigin::Top, {0.5f, 0, 1, 1}, {0, 0, 0.5f, 1}},
        {FillOrigin::Bottom, {0, 0, 0.5f, 1}, {0.5f, 0, 1, 1}},
        {FillOrigin::Right, {0, 0, 1, 0.5f}, {0, 0.5f, 1, 1}},
        {FillOrigin::Left, {0, 0.5f, 1, 1}, {0, 0, 1, 0.5f}},
    };
    for (const Case& c : cases)
    {
        img.SetFillOrigin(c.origin);
        Tick();
        // A grid of probes in each half, kept off the seam and the rim.
        auto probes = [&](const Vector4& half, bool wantPaint) {
            // Five steps each way, 0.1 to 0.9, give 25 probes per half. The closest to the seam is
            // a tenth of a half away, which is nearly 5 pixels on this rect.
            for (float fx = 0.1f; fx < 0.95f; fx += 0.2f)
                for (float fy = 0.1f; fy < 0.95f; fy += 0.2f)
                {
                    // Maps a fraction of the half to a screen pixel. For the half filled from Top,
                    // fx = 0.1 gives 40.3 + 97.3 x 0.55 = 93.8, cut to pixel 93.
                    const int x = static_cast<int>(r.x + r.width * (half.x + (half.z - half.x) * fx));
                    const int y = static_cast<int>(r.y + r.height * (half.y + (half.w - half.y) * fy));
                    EXPECT_EQ(EngineTest::Near(target.Pixel(x, y), paint), wantPaint)
                        << "origin " << static_cast<int>(c.origin) << " at " << x << ", " << y;
                }
        };
        probes(c.filled, true);
        probes(c.empty, false);
    }
}
