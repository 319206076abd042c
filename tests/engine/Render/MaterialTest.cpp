/*
 * Checks materials, textures and images, from named properties up to what a renderer hands to the
 * back end. A MeshRenderer starts out on a shared material and gets its own instance when
 * GetMaterial is first called, and the sharing tests follow edits on both sides of that split. The
 * store and image tests cover replacing pixels in place, access outside the bounds, blending and
 * PNG files.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/Render/MeshRenderer.h"
#include "engine/Render/NullRenderBackend.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/TextureStore.h"
#include "tests/engine/EngineTestUtil.h"

using namespace Engine;

TEST(Material, NamedPropertiesAndTheMainAliases)
{
    Material m("Skin");
    auto face = std::make_shared<Texture>("face", Image(2, 2));
    // "_Color" and "_MainTex" are the names behind MainColor and MainTexture, so setting one by
    // name shows through the accessor. A missing colour reads as Clear and a missing texture as
    // null, so HasColor is what tells an absent colour from a stored Clear.
    m.SetColor("_AddColor", Color(0.2f, 0.0f, 0.0f, 0.0f));
    m.SetColor("_Color", Color(0.5f, 0.5f, 0.5f, 1.0f));
    m.SetTexture("_Face", face);
    EXPECT_EQ(m.GetColor("_AddColor"), Color(0.2f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(m.MainColor(), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(m.GetTexture("_Face"), face);
    EXPECT_FALSE(m.HasColor("_Tint"));
    EXPECT_EQ(m.GetColor("_Tint"), Colors::Clear);
    EXPECT_EQ(m.GetTexture("_Missing"), nullptr);
    m.SetTexture("_MainTex", face);
    EXPECT_EQ(m.MainTexture(), face);
}

class MaterialSharingTest : public EngineTest::WorldTest
{
protected:
    // The shared material may be null, in which case the renderer has none until GetMaterial
    // creates one.
    MeshRenderer* MakeRenderer(const std::shared_ptr<Material>& shared)
    {
        auto* r = world->CreateGameObject("R")->AddComponent<MeshRenderer>();
        r->SetMesh(Mesh::Quad());
        r->SetSharedMaterial(shared);
        return r;
    }
};

TEST_F(MaterialSharingTest, InstancesSeparateOneRendererFromTheSharedMaterial)
{
    auto shared = std::make_shared<Material>("Skin");
    shared->SetMainColor(Colors::Red);
    MeshRenderer* a = MakeRenderer(shared);
    MeshRenderer* b = MakeRenderer(shared);
    EXPECT_EQ(a->SharedMaterial(), b->SharedMaterial());

    // Editing the shared material reaches every renderer that holds it.
    shared->SetColor("_AddColor", Colors::White);
    EXPECT_EQ(b->SharedMaterial()->GetColor("_AddColor"), Colors::White);

    // Asking for a's own material makes an instance once; edits to it stay with a.
    const std::shared_ptr<Material> inst = a->GetMaterial();
    EXPECT_EQ(a->GetMaterial(), inst);
    EXPECT_TRUE(inst->IsInstance());
    EXPECT_EQ(inst->Name(), "Skin (Instance)");
    EXPECT_EQ(inst->GetColor("_AddColor"), Colors::White); // a copy of what the shared one had
    inst->SetMainColor(Colors::Blue);
    EXPECT_EQ(shared->MainColor(), Colors::Red);
    EXPECT_EQ(b->SharedMaterial()->MainColor(), Colors::Red);

    // What is drawn follows: a with its instance, b with the shared material.
    world->GetService<RenderSystem>().SetDrawing(true);
    Tick();
    const auto& items = world->GetService<RenderSystem>().BackendAs<NullRenderBackend>()->LastItems();
    ASSERT_EQ(items.size(), 2u);
    // Both renderers have equal sort keys, so a comes first because it was created first.
    EXPECT_EQ(items[0].material->MainColor(), Colors::Blue);
    EXPECT_EQ(items[1].material, shared);

    // Setting a shared material again drops the instance.
    a->SetSharedMaterial(shared);
    EXPECT_FALSE(a->HasMaterialInstance());
    EXPECT_EQ(a->SharedMaterial(), shared);
}

TEST_F(MaterialSharingTest, AnInstanceWithoutASharedMaterialIsAFreshOne)
{
    auto* r = MakeRenderer(nullptr);
    EXPECT_EQ(r->SharedMaterial(), nullptr);
    ASSERT_NE(r->GetMaterial(), nullptr);
    EXPECT_TRUE(r->GetMaterial()->IsInstance());
    // A fresh material has a white main colour, unlike other unset colours, which read as Clear.
    EXPECT_EQ(r->GetMaterial()->MainColor(), Colors::White);
}

TEST(TextureStore, RegisteringANameAgainReplacesPixelsInPlace)
{
    TextureStore store;
    auto t = store.Register("skin", Image(4, 4, {255, 0, 0, 255}));
    const auto v = t->Version();
    auto again = store.Register("skin", Image(8, 2, {0, 255, 0, 255}));
    // The same object comes back, so holders of the old pointer see the new pixels. The raised
    // version tells them that the content has changed.
    EXPECT_EQ(again, t);
    EXPECT_GT(t->Version(), v);
    EXPECT_EQ(t->Width(), 8);
    // Pixel (7, 1) is the last one of the 8x2 image and lies outside the old 4x4 one, so it shows
    // that the size was replaced too.
    EXPECT_EQ(t->GetImage().GetPixel(7, 1), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(store.Find("none"), nullptr);
    EXPECT_TRUE(store.Remove("skin"));
    EXPECT_EQ(store.Count(), 0u);

    auto meta = store.RegisterSize("headless", 64, 32);
    EXPECT_FALSE(meta->HasPixels());
    EXPECT_EQ(meta->Width(), 64);
}

TEST(Image, ReadsAndWritesInsideAndIgnoresOutside)
{
    Image img(3, 2);
    img.SetPixel(2, 1, {1, 2, 3, 4});
    // Valid x runs from 0 to 2. In a row-by-row buffer, an unchecked write at (3, 0) would land on
    // (0, 1), which is why every pixel is searched for the 9 below.
    img.SetPixel(3, 0, {9, 9, 9, 9});
    img.SetPixel(-1, 0, {9, 9, 9, 9});
    EXPECT_EQ(img.GetPixel(2, 1), (Color32{1, 2, 3, 4}));
    EXPECT_EQ(img.GetPixel(5, 5), Color32{});
    for (const Color32& c : img.Pixels())
        EXPECT_NE(c.r, 9);
    // Half-covering white over opaque black gives mid grey, still opaque.
    img.SetPixel(0, 0, {0, 0, 0, 255});
    img.BlendPixel(0, 0, Color(1.0f, 1.0f, 1.0f, 0.5f));
    // Half of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(img.GetPixel(0, 0), (Color32{128, 128, 128, 255}));
}

TEST(Image, PngRoundTripAndBadFiles)
{
    LogCapture log;
    // The process id keeps test runs that happen at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("nemora_img_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Image img(5, 3, {10, 20, 30, 255});
    // Marks one corner with its own colour and alpha, so a flipped image or a lost alpha channel
    // would show in the comparison.
    img.SetPixel(4, 2, {200, 100, 50, 128});
    ASSERT_TRUE(img.SavePng(dir / "a.png"));
    const Image back = Image::LoadPng(dir / "a.png");
    ASSERT_EQ(back.Width(), 5);
    ASSERT_EQ(back.Height(), 3);
    EXPECT_EQ(back.Pixels(), img.Pixels());

    EXPECT_TRUE(Image::LoadPng(dir / "missing.png").Empty());
    EXPECT_FALSE(Image().SavePng(dir / "empty.png"));
    // One error comes from loading the missing file and one from saving the empty image. The
    // successful round trip must log none.
    EXPECT_EQ(log.ErrorCount(), 2u);
    std::filesystem::remove_all(dir);
}
