/*
 * Checks how shapes become triangles and how sprites become draw items, without looking at a
 * pixel. The tessellator tests hand single draw items to ShapeTessellator and measure the
 * distances of the vertices it returns. The sprite tests set up one SpriteRenderer, run a frame
 * and read back the items that reached a NullRenderBackend. Expected values follow from the
 * sprite's pixel size, its pixels per unit and its border, so changing the fixture's sprite
 * changes the numbers in its tests.
 */
#include <gtest/gtest.h>

#include "engine/Assets/Assets.h"
#include "engine/Render/NullRenderBackend.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/ShapeTessellator.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextureStore.h"
#include "tests/engine/EngineTestUtil.h"

using namespace Engine;

namespace
{
// Distances from a centre over a vertex list. The minimum starts huge and the maxima at zero, so
// the first vertex replaces them; an empty list leaves 1e9 and 0.
struct Extent
{
    float minRadius = 1e9f;
    float maxRadius = 0.0f;
    float maxOpaqueRadius = 0.0f;
};

// Looks at vertices only, not at the edges between them. A vertex counts as fully coloured above
// 0.99 alpha, so the transparent end of a fade raises maxRadius but not maxOpaqueRadius.
Extent Measure(const std::vector<Vertex2D>& v, Vector2 centre = Vector2(0.0f))
{
    Extent e;
    for (const Vertex2D& p : v)
    {
        const float r = glm::length(p.position - centre);
        e.minRadius = std::min(e.minRadius, r);
        e.maxRadius = std::max(e.maxRadius, r);
        if (p.color.a > 0.99f)
            e.maxOpaqueRadius = std::max(e.maxOpaqueRadius, r);
    }
    return e;
}
} // namespace

// The outer edge lies half a pixel past the radius in both cases: 2 + 0.05 = 2.05. Softness moves
// only the inner end of the fade: 2 - 0.05 = 1.95 without it, 2 - 0.5 - 0.05 = 1.45 with 0.5.
TEST(ShapeTessellator, EdgesFadeOverHalfAPixelEachSideOrTheSoftness)
{
    struct Case
    {
        float softness;
        float expectedOpaque; // outermost fully coloured vertex
    };
    const float pixel = 0.1f;
    for (const Case c : {Case{0.0f, 1.95f}, Case{0.5f, 1.45f}})
    {
        ShapeTessellator t;
        std::vector<Vertex2D> v;
        std::vector<std::uint32_t> idx;
        DrawItem d = DrawItem::MakeCircle(Vector2(0.0f), 2.0f, Colors::Red);
        d.softness = c.softness;
        ASSERT_TRUE(t.Tessellate(d, pixel, v, idx));
        // The indices must form whole triangles and stay inside the vertex list, or a renderer
        // would read past its end.
        ASSERT_EQ(idx.size() % 3, 0u);
        for (std::uint32_t i : idx)
            ASSERT_LT(i, v.size());
        const Extent e = Measure(v);
        EXPECT_NEAR(e.maxRadius, 2.05f, 1e-4f);
        EXPECT_NEAR(e.maxOpaqueRadius, c.expectedOpaque, 1e-4f);
        EXPECT_NEAR(e.minRadius, 0.0f, 1e-4f); // the fan's centre
    }
}

TEST(ShapeTessellator, RingLeavesItsHoleAndCapsuleReachesPastItsEnds)
{
    ShapeTessellator t;
    std::vector<Vertex2D> v;
    std::vector<std::uint32_t> idx;
    // The thickness is taken inwards from the radius: the band runs from 2 to 3, and half a pixel
    // of fade on each side gives 1.95 and 3.05.
    ASSERT_TRUE(t.Tessellate(DrawItem::MakeRing(Vector2(0.0f), 3.0f, 1.0f, Colors::White), 0.1f, v, idx));
    const Extent ring = Measure(v);
    EXPECT_NEAR(ring.minRadius, 1.95f, 1e-4f);
    EXPECT_NEAR(ring.maxRadius, 3.05f, 1e-4f);

    // Emptied so that the extents below are those of the line alone, not of the ring before it.
    v.clear();
    idx.clear();
    ASSERT_TRUE(t.Tessellate(DrawItem::MakeLine({-2.0f, 0.0f}, {2.0f, 0.0f}, 1.0f, Colors::White), 0.1f, v, idx));
    float minX = 1e9f, maxX = -1e9f, maxY = 0.0f;
    for (const Vertex2D& p : v)
    {
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
        maxY = std::max(maxY, std::fabs(p.position.y));
    }
    // Half the length, the round cap's radius and half a pixel: 2 + 0.5 + 0.05 = 2.55. Across the
    // line only the last two count, 0.55.
    EXPECT_NEAR(minX, -2.55f, 1e-3f);
    EXPECT_NEAR(maxX, 2.55f, 1e-3f);
    EXPECT_NEAR(maxY, 0.55f, 1e-3f);
}

// The three calls share their buffers, so the empty checks at the end catch a vertex or index left
// behind by any of them, even one that returned false.
TEST(ShapeTessellator, NothingForShapesWithoutAreaOrItemsThatAreNotShapes)
{
    ShapeTessellator t;
    std::vector<Vertex2D> v;
    std::vector<std::uint32_t> idx;
    EXPECT_FALSE(t.Tessellate(DrawItem::MakeCircle(Vector2(0.0f), 0.0f, Colors::White), 0.1f, v, idx));
    EXPECT_FALSE(t.Tessellate(DrawItem::MakeRoundedRect(Rect{0, 0, 0, 5}, 1.0f, Colors::White), 0.1f, v, idx));
    EXPECT_FALSE(t.Tessellate(DrawItem::MakeText("x", Vector2(0.0f), TextStyle{}, Colors::White), 0.1f, v, idx));
    EXPECT_TRUE(v.empty());
    EXPECT_TRUE(idx.empty());
}

// One sprite with unequal left and right borders (10 and 20 pixels), so a mix-up of the two sides
// shows in the sliced test.
class SpriteModesTest : public EngineTest::WorldTest
{
protected:
    SpriteModesTest()
    {
        world->GetService<RenderSystem>().SetDrawing(true);
        auto tex = std::make_shared<Texture>("t", Image(100, 50));
        sprite = Sprite::Create("s", tex, RectInt{0, 0, 100, 50}, Vector2(0.5f), 100.0f); // 1 x 0.5 units
        sprite->border = Vector4(10.0f, 10.0f, 20.0f, 10.0f);
        renderer = world->CreateGameObject("S")->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprite);
    }
    // Runs a frame first, so what a test set on the renderer beforehand is in the list. The world
    // must be running on a NullRenderBackend, as the cast result is used unchecked.
    const std::vector<DrawItem>& Items()
    {
        Tick();
        return world->GetService<RenderSystem>().BackendAs<NullRenderBackend>()->LastItems();
    }
    std::shared_ptr<Sprite> sprite;
    SpriteRenderer* renderer = nullptr;
};

// 100 x 50 pixels at 100 per unit give 1 x 0.5 units. The flip travels as a flag and leaves the
// size positive.
TEST_F(SpriteModesTest, SimpleDrawsTheSpriteAtItsOwnSizeAndPivot)
{
    renderer->SetFlipX(true);
    const auto& items = Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].size, Vector2(1.0f, 0.5f));
    EXPECT_EQ(items[0].pivot, Vector2(0.5f));
    EXPECT_TRUE(items[0].flipX);
}

// Pieces come row by row from the bottom left, so the first is the bottom-left tile and the last
// the top-right one.
TEST_F(SpriteModesTest, TiledCoversTheAreaCuttingTheLastRowAndColumn)
{
    renderer->SetDrawMode(SpriteDrawMode::Tiled);
    renderer->SetSize(Vector2(2.5f, 0.75f)); // 3 columns (the last half), 2 rows (the last half)
    const auto& items = Items();
    ASSERT_EQ(items.size(), 6u);
    float area = 0.0f;
    for (const DrawItem& d : items)
        area += d.size.x * d.size.y;
    // With the count fixed at six, the sum shows that the cut pieces add up to the requested area
    // rather than to whole tiles.
    EXPECT_NEAR(area, 2.5f * 0.75f, 1e-5f);
    const DrawItem& corner = items.back(); // top-right piece: half wide, half high
    EXPECT_EQ(corner.size, Vector2(0.5f, 0.25f));
    // V grows downwards in the image, so a tile cut at its top keeps the lower half, 0.5 to 1.
    EXPECT_EQ(corner.uv, Vector4(0.0f, 0.5f, 0.5f, 1.0f));
    // The area is centred on the object by the sprite's pivot.
    EXPECT_NEAR(items.front().model[3][0], -1.25f, 1e-5f);
    // model[3] is the translation column of a glm matrix; half of 0.75 below the object is -0.375.
    EXPECT_NEAR(items.front().model[3][1], -0.375f, 1e-5f);
}

// Nine pieces, again row by row from the bottom left: 0 and 2 are the bottom corners, 4 the
// middle. Corners keep 100 pixels per unit whatever the size, and the middle takes the rest: 3 -
// (0.1 + 0.2) = 2.7 wide, 2 - (0.1 + 0.1) = 1.8 high.
TEST_F(SpriteModesTest, SlicedKeepsItsBordersAtTheirOwnScale)
{
    renderer->SetDrawMode(SpriteDrawMode::Sliced);
    renderer->SetSize(Vector2(3.0f, 2.0f));
    const auto& items = Items();
    ASSERT_EQ(items.size(), 9u);
    EXPECT_NEAR(items[0].size.x, 0.1f, 1e-6f); // bottom-left corner: 10 x 10 px
    EXPECT_NEAR(items[0].size.y, 0.1f, 1e-6f);
    EXPECT_NEAR(items[2].size.x, 0.2f, 1e-6f); // bottom-right: 20 px wide
    EXPECT_NEAR(items[2].size.y, 0.1f, 1e-6f);
    EXPECT_NEAR(items[4].size.x, 3.0f - 0.3f, 1e-5f); // the stretched middle
    EXPECT_NEAR(items[4].size.y, 2.0f - 0.2f, 1e-5f);
    EXPECT_NEAR(items[0].uv.w, 1.0f, 1e-6f); // the bottom row shows the image's last rows
    // The bottom border is 10 of 50 rows, so its V starts at 1 - 10/50 = 0.8.
    EXPECT_NEAR(items[0].uv.y, 0.8f, 1e-6f);
}

TEST_F(SpriteModesTest, SpritesAreAssetsByAddressWithTheirSizeAndTextureCoordinates)
{
    auto tex = world->GetService<TextureStore>().Register("atlas", Image(200, 100));
    world->GetService<Engine::Assets>().RegisterValue<Sprite>("Assets/Atlas.spriteatlas[7]",
                                             Sprite::Create("seven", tex, RectInt{50, 25, 100, 50}, Vector2(0.5f), 50.0f));
    auto s = world->GetService<Engine::Assets>().Load<Sprite>("Assets/Atlas.spriteatlas[7]");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, "seven");
    // 100 x 50 pixels at 50 per unit.
    EXPECT_EQ(s->Size(), Vector2(2.0f, 1.0f));
    // Left, top, right and bottom as fractions of the 200 x 100 texture: 50/200, 25/100, 150/200
    // and 75/100.
    EXPECT_EQ(s->UvRect(), Vector4(0.25f, 0.25f, 0.75f, 0.75f));
    EXPECT_EQ(world->GetService<Engine::Assets>().Load<Sprite>("Assets/Missing.png"), nullptr);
    // Exactly one error: the missing address logs it, and the load that succeeded logged none.
    EXPECT_EQ(log.ErrorCount(), 1u);
}
