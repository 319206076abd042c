#include <gtest/gtest.h>

#include "engine/Render/Camera.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ShapeRenderer.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Render/TextureStore.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/engine/Render/RenderTestUtil.h"

using namespace Engine;
using EngineTest::Near;

namespace
{
const Color32 Background{20, 30, 40, 255};
const Color32 RedPx{255, 0, 0, 255};
const Color32 BluePx{0, 0, 255, 255};
const Color32 GreenPx{0, 255, 0, 255};
} // namespace

// 320 x 180 target; an orthographic camera 10 units high, so 18 pixels per unit, world origin at
// pixel (160, 90).
class SdlBackendTest : public EngineTest::WorldTest
{
protected:
    SdlBackendTest() : target(*world)
    {
        GameObject* go = world->CreateGameObject("Camera");
        go->transform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));
        camera = go->AddComponent<Camera>();
        camera->SetOrthographicSize(5.0f);
        camera->SetBackgroundColor(Colors::FromColor32(Background));
    }
    GameObject* Object(Vector2 at, int layer = 0)
    {
        GameObject* go = world->CreateGameObject("Thing");
        go->transform().SetPosition2D(at);
        go->SetLayer(layer);
        return go;
    }
    // A sprite of the image, 18 pixels per unit texel-to-pixel at this camera.
    std::shared_ptr<Sprite> SpriteOf(Image img, float ppu)
    {
        auto tex = world->GetService<TextureStore>().Register("t" + std::to_string(next++), std::move(img));
        tex->SetFilter(TextureFilter::Point);
        return Sprite::Create("s", tex, ppu);
    }
    Camera* camera = nullptr;
    void TearDown() override
    {
        target.Detach();
        WorldTest::TearDown();
    }
    EngineTest::SoftwareTarget target;
    int next = 0;
};

TEST_F(SdlBackendTest, SoftCircleIsFilledInsideCleanOutsideAndBlendedAtItsEdge)
{
    ASSERT_TRUE(target.Ready());
    // Half a pixel right of the origin, so the rim runs through the centre of pixel 196.
    auto* c = Object({0.5f / 18.0f, 0.0f})->AddComponent<ShapeRenderer>();
    c->SetRadius(2.0f); // 36 pixels
    c->SetColor(Colors::Red);
    Tick();
    EXPECT_TRUE(Near(target.Pixel(160, 90), RedPx));
    EXPECT_TRUE(Near(target.Pixel(160 + 30, 90), RedPx));
    EXPECT_TRUE(Near(target.Pixel(160 + 40, 90), Background));
    EXPECT_TRUE(Near(target.Pixel(160, 90 - 40), Background));
    // At the rim the pixel is a mix, neither the shape nor the background.
    const Color32 rim = target.Pixel(160 + 36, 90);
    EXPECT_FALSE(Near(rim, RedPx, 20));
    EXPECT_FALSE(Near(rim, Background, 20));
}

TEST_F(SdlBackendTest, RingAndLineCoverTheirBandsOnly)
{
    ASSERT_TRUE(target.Ready());
    auto* ring = Object({-4.0f, 0.0f})->AddComponent<ShapeRenderer>();
    ring->SetShape(ShapeKind::Ring);
    ring->SetRadius(2.0f);
    ring->SetThickness(0.5f);
    ring->SetColor(Colors::Green);
    auto* line = Object({3.0f, 0.0f})->AddComponent<ShapeRenderer>();
    line->SetShape(ShapeKind::Line);
    line->SetLine({-1.0f, 0.0f}, {1.0f, 0.0f});
    line->SetThickness(1.0f);
    line->SetColor(Colors::Blue);
    Tick();
    const int rx = 160 - 72;
    EXPECT_TRUE(Near(target.Pixel(rx, 90), Background));          // the hole
    EXPECT_TRUE(Near(target.Pixel(rx + 31, 90), GreenPx));         // in the band (27..36 px)
    EXPECT_TRUE(Near(target.Pixel(rx + 40, 90), Background));      // outside
    const int lx = 160 + 54;
    EXPECT_TRUE(Near(target.Pixel(lx, 90), BluePx));
    EXPECT_TRUE(Near(target.Pixel(lx + 24, 90), BluePx));          // inside the round cap
    EXPECT_TRUE(Near(target.Pixel(lx, 90 + 12), Background));      // beyond half the thickness
}

TEST_F(SdlBackendTest, SpritesShowTheirTexelsFlippedAndRotatedAsTheirTransform)
{
    ASSERT_TRUE(target.Ready());
    Image img(2, 1);
    img.SetPixel(0, 0, {255, 0, 0, 255});
    img.SetPixel(1, 0, {0, 0, 255, 255});
    auto sprite = SpriteOf(std::move(img), 0.5f); // each texel 2 units = 36 pixels
    auto* r = Object({0.0f, 0.0f})->AddComponent<SpriteRenderer>();
    r->SetSprite(sprite);
    Tick();
    EXPECT_TRUE(Near(target.Pixel(160 - 18, 90), RedPx));
    EXPECT_TRUE(Near(target.Pixel(160 + 18, 90), BluePx));
    EXPECT_TRUE(Near(target.Pixel(160 + 50, 90), Background));

    r->SetFlipX(true);
    Tick();
    EXPECT_TRUE(Near(target.Pixel(160 - 18, 90), BluePx));
    EXPECT_TRUE(Near(target.Pixel(160 + 18, 90), RedPx));

    r->SetFlipX(false);
    r->transform().SetRotation(Math::EulerZ(90.0f)); // the texture's right now points up
    Tick();
    EXPECT_TRUE(Near(target.Pixel(160, 90 + 18), BluePx));
    EXPECT_TRUE(Near(target.Pixel(160, 90 - 18), RedPx));

    r->transform().SetRotation(Math::EulerZ(30.0f)); // no axis-aligned shortcut: geometry path
    r->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    Tick();
    const Vector2 dir = Math::Rotate(Vector2(18.0f, 0.0f), 30.0f);
    EXPECT_TRUE(Near(target.Pixel(160 + static_cast<int>(dir.x), 90 + static_cast<int>(dir.y)), BluePx));
    EXPECT_TRUE(Near(target.Pixel(160 - static_cast<int>(dir.x), 90 - static_cast<int>(dir.y)), RedPx));
}

// At a scale of a fractional number of pixels per unit, neighbouring tiles of a tiled sprite still
// meet exactly: no column of the background shows between them, whether a tile is drawn from a
// pre-scaled copy (small) or scaled by the renderer (large).
TEST_F(SdlBackendTest, TiledSpritesLeaveNoSeamAtFractionalScales)
{
    ASSERT_TRUE(target.Ready());
    const struct
    {
        float pixelsPerUnit;
        float tileUnits;
        Vector2 area;
        float x;
        int halfSpan; // pixels either side of the centre that must be covered
    } cases[] = {{18.4f, 1.0f, {7.0f, 1.0f}, 0.0f, 62}, {91.3f, 2.0f, {4.0f, 1.0f}, 0.004f, 100}};
    for (const auto& c : cases)
    {
        camera->SetOrthographicSize(90.0f / c.pixelsPerUnit);
        Image img(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                img.SetPixel(x, y, {255, 0, 0, 255});
        GameObject* go = Object({c.x, 0.0f});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(SpriteOf(std::move(img), 4.0f / c.tileUnits));
        r->SetDrawMode(SpriteDrawMode::Tiled);
        r->SetSize(c.area);
        Tick();
        int seams = 0;
        for (int x = 160 - c.halfSpan; x <= 160 + c.halfSpan; ++x)
            seams += Near(target.Pixel(x, 90), RedPx) ? 0 : 1;
        EXPECT_EQ(seams, 0) << c.pixelsPerUnit << " pixels per unit";
        EXPECT_TRUE(Near(target.Pixel(160, 90 + 60), Background));
        DestroyImmediate(go);
    }
}

// A mesh wholly outside the camera's view sends no triangle to the renderer; the same mesh in
// view, or only partly in view, is drawn.
TEST_F(SdlBackendTest, MeshesOutsideTheViewSendNoTriangles)
{
    ASSERT_TRUE(target.Ready());
    target.Backend().SetMeshPictures(false); // the triangle path, which small meshes otherwise skip
    auto* r = Object({0.0f, 0.0f})->AddComponent<MeshRenderer>();
    r->SetMesh(Mesh::UvSphere(1.0f, 6, 8));
    r->SetSharedMaterial(std::make_shared<Material>("M"));
    const struct
    {
        Vector2 at;
        bool drawn;
    } cases[] = {{{0.0f, 0.0f}, true}, {{9.4f, 0.0f}, true}, {{12.0f, 0.0f}, false}, {{0.0f, -7.0f}, false}};
    for (const auto& c : cases)
    {
        r->transform().SetPosition2D(c.at);
        Tick();
        EXPECT_EQ(target.Backend().Stats().triangles > 0, c.drawn) << c.at.x << ", " << c.at.y;
    }
    // An edited mesh is judged by its new points.
    r->transform().SetPosition2D({0.0f, 0.0f});
    for (Vector3& p : r->GetMesh()->positions)
        p.x += 12.0f;
    r->GetMesh()->MarkChanged();
    Tick();
    EXPECT_EQ(target.Backend().Stats().triangles, 0u);
}

// An opaque picture drawn at full opacity covers what lies under it exactly; drawn see-through, or
// turned (the geometry path), it still blends with it.
TEST_F(SdlBackendTest, OpaqueSpritesCoverAndSeeThroughOnesStillBlend)
{
    ASSERT_TRUE(target.Ready());
    auto* under = Object({0.0f, 0.0f})->AddComponent<ShapeRenderer>();
    under->SetShape(ShapeKind::RoundedRect);
    under->SetSize(Vector2(8.0f, 8.0f));
    under->SetColor(Colors::FromColor32(RedPx));
    Image img(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            img.SetPixel(x, y, BluePx);
    auto* r = Object({0.0f, 0.0f})->AddComponent<SpriteRenderer>();
    r->SetSprite(SpriteOf(std::move(img), 1.0f)); // 4 units, 72 pixels
    r->SetSortingOrder(1);
    Tick();
    EXPECT_TRUE(Near(target.Pixel(160, 90), BluePx));
    for (const float degrees : {0.0f, 30.0f})
    {
        r->transform().SetRotation(Math::EulerZ(degrees));
        r->SetColor(Color(1.0f, 1.0f, 1.0f, 0.5f));
        Tick();
        const Color32 mixed = target.Pixel(160, 90);
        EXPECT_GT(mixed.r, 100) << degrees << " degrees: the red under it shows through";
        EXPECT_GT(mixed.b, 100) << degrees << " degrees";
    }
}

// Things skipped for lying outside the view are only those wholly outside it: a sprite, a circle,
// a ring and a line that reach just inside the right edge still show there.
TEST_F(SdlBackendTest, ItemsReachingIntoTheViewFromOutsideStillShow)
{
    ASSERT_TRUE(target.Ready());
    Image img(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            img.SetPixel(x, y, RedPx);
    auto sprite = SpriteOf(std::move(img), 1.0f); // 2 units
    for (int kind = 0; kind < 4; ++kind)
    {
        GameObject* go = Object({9.7f, 0.0f}); // the view ends at 8.89 units right of the centre
        if (kind == 0)
            go->AddComponent<SpriteRenderer>()->SetSprite(sprite);
        else
        {
            auto* shape = go->AddComponent<ShapeRenderer>();
            shape->SetColor(Colors::FromColor32(RedPx));
            shape->SetRadius(1.0f);
            shape->SetThickness(0.4f);
            if (kind == 2)
                shape->SetShape(ShapeKind::Ring);
            if (kind == 3)
            {
                shape->SetShape(ShapeKind::Line);
                shape->SetLine({-1.1f, 0.0f}, {0.0f, 0.0f});
            }
        }
        Tick();
        EXPECT_TRUE(Near(target.Pixel(318, 90), RedPx)) << "kind " << kind;
        DestroyImmediate(go);
        Tick();
        EXPECT_TRUE(Near(target.Pixel(318, 90), Background)) << "kind " << kind;
    }
}

TEST_F(SdlBackendTest, TintMultipliesAndChangedPixelsAreUploadedOnce)
{
    ASSERT_TRUE(target.Ready());
    auto sprite = SpriteOf(Image(4, 4, {255, 255, 255, 255}), 1.0f);
    auto* r = Object({0.0f, 0.0f})->AddComponent<SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetColor(Colors::Green);
    Tick();
    EXPECT_TRUE(Near(target.Pixel(160, 90), GreenPx));
    const auto uploads = target.Backend().TextureCache().Uploads();
    Tick(3);
    EXPECT_EQ(target.Backend().TextureCache().Uploads(), uploads);

    sprite->texture->EditImage().Fill({255, 0, 0, 255});
    sprite->texture->MarkChanged();
    r->SetColor(Colors::White);
    Tick();
    EXPECT_EQ(target.Backend().TextureCache().Uploads(), uploads + 1);
    EXPECT_TRUE(Near(target.Pixel(160, 90), RedPx));
}

TEST_F(SdlBackendTest, ScreenItemsUseBottomLeftPixelsAndTheirClip)
{
    ASSERT_TRUE(target.Ready());
    auto& rs = world->GetService<RenderSystem>();
    rs.Submit(DrawItem::MakeRoundedRect(Rect{10.0f, 10.0f, 40.0f, 20.0f}, 4.0f, Colors::Red));
    DrawItem clipped = DrawItem::MakeRoundedRect(Rect{100.0f, 10.0f, 60.0f, 60.0f}, 0.0f, Colors::Blue);
    clipped.clip = true;
    clipped.clipRect = Rect{100.0f, 10.0f, 30.0f, 60.0f};
    rs.Submit(clipped);
    Tick();
    EXPECT_TRUE(Near(target.Pixel(30, 20), RedPx));
    EXPECT_TRUE(Near(target.Pixel(30, 180 - 20), Background)); // not mirrored to the top
    EXPECT_TRUE(Near(target.Pixel(115, 40), BluePx));
    EXPECT_TRUE(Near(target.Pixel(145, 40), Background)); // cut by the clip
}

TEST_F(SdlBackendTest, CamerasDrawTheLayersTheySeeInTheirViewports)
{
    ASSERT_TRUE(target.Ready());
    camera->SetCullingMask(~(1u << 3));
    GameObject* go = world->CreateGameObject("Overlay Camera");
    go->transform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));
    auto* second = go->AddComponent<Camera>();
    second->SetOrthographicSize(5.0f);
    second->SetViewport(Rect{0.5f, 0.0f, 0.5f, 1.0f});
    second->SetCullingMask(1u << 3);
    second->SetClearsColor(false);
    second->SetDepth(1);
    auto* c = Object({0.0f, 0.0f}, 3)->AddComponent<ShapeRenderer>();
    c->SetRadius(1.0f);
    c->SetColor(Colors::Red);
    Tick();
    EXPECT_TRUE(Near(target.Pixel(160, 90), Background)); // the main camera does not see layer 3
    EXPECT_TRUE(Near(target.Pixel(240, 90), RedPx));      // the centre of the right half
}

TEST_F(SdlBackendTest, MeshesArePainterSortedLitAndWearTheirFace)
{
    ASSERT_TRUE(target.Ready());
    // Two quads facing the camera: the far one (red) listed after the near one (blue).
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-2, -2, 1}, {2, -2, 1}, {2, 2, 1}, {-2, 2, 1}};
    mesh->colors = {Colors::Blue, Colors::Blue, Colors::Blue, Colors::Blue,
                    Colors::Red,  Colors::Red,  Colors::Red,  Colors::Red};
    mesh->indices = {0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6};
    auto* r = Object({0.0f, 0.0f})->AddComponent<MeshRenderer>();
    r->SetMesh(mesh);
    r->SetLit(false);
    r->SetSharedMaterial(std::make_shared<Material>());
    Tick();
    EXPECT_TRUE(Near(target.Pixel(160, 90), BluePx));
    EXPECT_TRUE(Near(target.Pixel(160 + 27, 90), RedPx)); // only the far quad reaches 1.5 units

    // A lit sphere: its middle faces the viewer and is brighter than its rim.
    r->SetMesh(Mesh::UvSphere(3.0f, 16, 24));
    r->SetLit(true);
    r->GetMaterial()->SetMainColor(Colors::Green);
    Tick();
    const Color32 middle = target.Pixel(160, 90);
    const Color32 rim = target.Pixel(160 + 50, 90);
    EXPECT_GT(middle.g, 150);
    EXPECT_LT(middle.r, 10);
    EXPECT_GT(middle.g, rim.g);

    // A face texture (opaque red here) is painted over the skin where its coordinates land.
    r->GetMaterial()->SetTexture("_Face", world->GetService<TextureStore>().Register("face", Image(8, 8, {255, 0, 0, 255})));
    Tick();
    const Color32 faced = target.Pixel(160, 90);
    EXPECT_GT(faced.r, 150);
    EXPECT_LT(faced.g, 10);
}

// A small mesh is rasterised once into a picture (when its look lasts past the first frame) and
// then copied: the copy shows the pixels its triangles would, wherever it moves; a new turn or an
// edited mesh makes a new picture, and a tinted (blinking) material goes as triangles every frame.
TEST_F(SdlBackendTest, SmallMeshesDrawFromPicturesThatMatchTheirTriangles)
{
    ASSERT_TRUE(target.Ready());
    auto* r = Object({0.0f, 0.0f})->AddComponent<MeshRenderer>();
    r->SetMesh(Mesh::UvSphere(1.5f, 8, 16)); // 27 pixels of radius
    auto material = std::make_shared<Material>("M");
    material->SetMainColor(Colors::Green);
    r->SetSharedMaterial(material);
    std::vector<Color32> triangles;
    // A grid over the sphere and around it, leaving out the pixels within 1.5 of its outline: a
    // picture is drawn at a size step that may move the outline by a third of a pixel (and so may
    // move a seam between two triangles by a pixel).
    auto sample = [&](int dx) {
        std::vector<Color32> px;
        for (int y = -30; y <= 30; y += 3)
            for (int x = -30; x <= 30; x += 3)
                if (std::fabs(std::hypot(x + 0.5f, y + 0.5f) - 27.0f) > 1.5f)
                    px.push_back(target.Pixel(160 + x + dx, 90 + y));
        return px;
    };
    auto mismatches = [](const std::vector<Color32>& a, const std::vector<Color32>& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            n += Near(a[i], b[i], 24) ? 0 : 1;
        return n;
    };
    target.Backend().SetMeshPictures(false);
    Tick();
    triangles = sample(0);
    ASSERT_GT(target.Backend().Stats().triangles, 0u);

    target.Backend().SetMeshPictures(true);
    Tick();
    const SdlMeshImpostors& pictures = target.Backend().MeshPictures();
    EXPECT_EQ(pictures.Made(), 0u) << "a look seen once may be passing: triangles";
    EXPECT_GT(target.Backend().Stats().triangles, 0u);
    Tick();
    EXPECT_EQ(pictures.Made(), 1u);
    EXPECT_EQ(target.Backend().Stats().triangles, 0u);
    EXPECT_LE(mismatches(sample(0), triangles), 2);
    EXPECT_GT(target.Pixel(160, 90).g, 100); // the middle is the sphere's green

    // Moved by whole and by fractional pixels: the same picture, in the new place.
    r->transform().SetPosition2D({2.0f, 0.0f}); // 36 pixels right
    Tick();
    EXPECT_EQ(pictures.Made(), 1u);
    EXPECT_EQ(target.Backend().Stats().triangles, 0u);
    EXPECT_LE(mismatches(sample(36), triangles), 2);
    EXPECT_TRUE(Near(target.Pixel(160, 90), Background));

    // Turned a quarter about the view axis: a picture of its own.
    r->transform().SetRotation(Quaternion(Vector3(0.0f, 0.0f, Math::Pi * 0.5f)));
    Tick(2);
    EXPECT_EQ(pictures.Made(), 2u);

    // Blinking: triangles every frame, no picture per shade.
    material->SetColor("_AddColor", Color(0.5f, 0.0f, 0.0f, 1.0f));
    Tick();
    EXPECT_GT(target.Backend().Stats().triangles, 0u);
    EXPECT_EQ(pictures.Made(), 2u);
    EXPECT_GT(target.Pixel(160 + 36, 90).r, 100);

    // Back at rest, an edited mesh is drawn from its new points.
    material->SetColor("_AddColor", Color(0.0f, 0.0f, 0.0f, 1.0f));
    for (Vector3& p : r->GetMesh()->positions)
        p *= 0.5f;
    r->GetMesh()->MarkChanged();
    Tick(2);
    EXPECT_EQ(pictures.Made(), 3u);
    EXPECT_TRUE(Near(target.Pixel(160 + 36 + 20, 90), Background)); // beyond the halved radius
    EXPECT_GT(target.Pixel(160 + 36, 90).g, 100);

    // Grown by a tenth for a frame (a punch): the picture stretched stands in, no new one, no
    // triangles, and the outline reaches out with it (13.5 pixels of radius become 14.85).
    r->transform().SetLocalScale(Vector3(1.1f));
    Tick();
    EXPECT_EQ(pictures.Made(), 3u);
    EXPECT_EQ(target.Backend().Stats().triangles, 0u);
    EXPECT_GT(target.Pixel(160 + 36 + 14, 90).g, 60);
    EXPECT_TRUE(Near(target.Pixel(160 + 36 + 17, 90), Background));
}

// A soft circle lasting past its first frame is drawn from one white picture tinted per copy: the
// same pixels as its triangles (its soft rim within a few steps: the picture's rim is rasterised at
// a quarter-pixel size), and one picture for two circles of one size in two colours.
TEST_F(SdlBackendTest, CirclesOfOneSizeShareATintedPictureThatMatchesTheirTriangles)
{
    ASSERT_TRUE(target.Ready());
    auto* a = Object({-3.0f, 0.0f})->AddComponent<ShapeRenderer>();
    a->SetRadius(1.5f); // 27 pixels, the last 5.4 of them fading
    a->SetSoftness(0.3f);
    a->SetColor(Color(1.0f, 0.0f, 0.0f, 0.6f));
    auto* b = Object({3.0f, 0.0f})->AddComponent<ShapeRenderer>();
    b->SetRadius(1.5f);
    b->SetSoftness(0.3f);
    b->SetColor(Colors::Green);
    struct Sample
    {
        Color32 px;
        bool rim;
    };
    auto sample = [&](int cx) {
        std::vector<Sample> out;
        for (int y = -34; y <= 34; y += 2)
            for (int x = -34; x <= 34; x += 2)
            {
                const float d = std::hypot(x + 0.5f, y + 0.5f);
                out.push_back({target.Pixel(cx + x, 90 + y), d > 27.0f - 5.4f - 1.5f && d < 27.0f + 1.5f});
            }
        return out;
    };
    target.Backend().SetMeshPictures(false);
    Tick();
    const std::vector<Sample> red = sample(160 - 54), green = sample(160 + 54);
    target.Backend().SetMeshPictures(true);
    Tick(2);
    EXPECT_EQ(target.Backend().ShapePictures().Made(), 1u);
    EXPECT_EQ(target.Backend().Stats().triangles, 0u);
    const std::vector<Sample> red2 = sample(160 - 54), green2 = sample(160 + 54);
    for (std::size_t i = 0; i < red.size(); ++i)
    {
        const int tolerance = red[i].rim ? 48 : 12;
        EXPECT_TRUE(Near(red[i].px, red2[i].px, tolerance)) << i;
        EXPECT_TRUE(Near(green[i].px, green2[i].px, tolerance)) << i;
    }
    EXPECT_TRUE(Near(target.Pixel(160 + 54, 90), GreenPx));
    EXPECT_GT(target.Pixel(160 - 54, 90).r, 150);
    EXPECT_LT(target.Pixel(160 - 54, 90).g, 40);
}

// A large opaque picture (a floor tile) drawn scaled goes down from one pre-scaled copy, point
// sampled like the renderer's own stretch; the copy is kept while drawn and dropped soon after.
TEST_F(SdlBackendTest, LargeOpaqueSpritesDrawFromOnePointSampledCopyWhileInUse)
{
    ASSERT_TRUE(target.Ready());
    Image img(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            img.SetPixel(x, y, (x + y) % 2 == 0 ? RedPx : BluePx);
    auto* r = Object({0.0f, 0.0f})->AddComponent<SpriteRenderer>();
    r->SetSprite(SpriteOf(std::move(img), 0.8f)); // 10 units: 180 pixels, texels of 22.5
    Tick();
    const auto uploads = target.Backend().TextureCache().Uploads();
    Tick(3);
    EXPECT_EQ(target.Backend().TextureCache().Uploads(), uploads) << "the same copy every frame";
    // Texel (0, 0) at the top-left is red, its neighbours blue, sampled in the middle of texels.
    const int left = 160 - 90, top = 90 + 90;
    EXPECT_TRUE(Near(target.Pixel(left + 11, top - 11), RedPx));
    EXPECT_TRUE(Near(target.Pixel(left + 33, top - 11), BluePx));
    EXPECT_TRUE(Near(target.Pixel(left + 33, top - 33), RedPx));
    EXPECT_TRUE(Near(target.Pixel(left + 180 - 11, top - 180 + 11), RedPx));

    r->gameObject().SetActive(false);
    Tick(4);
    r->gameObject().SetActive(true);
    Tick();
    EXPECT_EQ(target.Backend().TextureCache().Uploads(), uploads + 1) << "dropped while unused, made again";
}
