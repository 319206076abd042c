/*
 * Registers sprites painted from recipes with a test world's assets, loads them back by address
 * and checks that size, border and texture agree with the recipe. The tests share one small recipe
 * and use the asset and texture services of the fixture's own world. One test paints pixels, one
 * registers sizes alone, and one reads a recipe file that is not there.
 */
#include <gtest/gtest.h>

#include "engine/Art/ArtLibrary.h"
#include "engine/Assets/Assets.h"
#include "tests/engine/EngineTestUtil.h"

using namespace Engine;

namespace
{

class ArtLibraryTest : public EngineTest::WorldTest
{
  protected:
    // At 20 pixels per unit the 40 x 20 canvas is a sprite of 2 x 1 units, the size both
    // registering tests expect.
    static ArtRecipe Badge()
    {
        ArtRecipe r;
        r.name = "T_SPEED_MF";
        r.width = 40;
        r.height = 20;
        r.pixelsPerUnit = 20.0f;
        r.border = Vector4(1, 2, 3, 4);
        ArtLayer l;
        l.shape = ArtShape::Icon;
        l.icon = ArtIcon::Lightning;
        r.layers.push_back(l);
        return r;
    }
    TextureStore& Textures() { return world->GetService<TextureStore>(); }
};

TEST_F(ArtLibraryTest, RegisteredSpriteLoadsFromItsAddressWithThePaintedTexture)
{
    const std::string address = "Assets/Nemora/Boosts/T_SPEED_MF.png";
    ArtLibrary::RegisterSprite(world->GetService<Engine::Assets>(), Textures(), address, Badge());
    auto sprite = world->GetService<Engine::Assets>().Load<Sprite>(address);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name, "T_SPEED_MF");
    EXPECT_EQ(sprite->rect, (RectInt{0, 0, 40, 20}));
    EXPECT_EQ(sprite->Size(), Vector2(2.0f, 1.0f));
    EXPECT_EQ(sprite->border, Vector4(1, 2, 3, 4));
    auto texture = Textures().Find("T_SPEED_MF");
    // The store finds the texture by the recipe's name, not by the sprite's address, and it must
    // be the very object the sprite holds.
    ASSERT_EQ(texture, sprite->texture);
    ASSERT_TRUE(texture->HasPixels());
    // (20, 10) is the middle of the canvas, which the lightning icon has to cover.
    EXPECT_GT(texture->GetImage().GetPixel(20, 10).a, 200);
}

TEST_F(ArtLibraryTest, HeadlessRegistersTheSizeWithoutPixels)
{
    ArtOptions headless;
    headless.generatePixels = false;
    // RegisterAll forms each address from the prefix and the recipe's name, here "Art/" +
    // "T_SPEED_MF", with no extension.
    const auto sprites = ArtLibrary::RegisterAll(world->GetService<Engine::Assets>(), Textures(), "Art/", {Badge()}, headless);
    ASSERT_EQ(sprites.size(), 1u);
    auto sprite = world->GetService<Engine::Assets>().Load<Sprite>("Art/T_SPEED_MF");
    ASSERT_EQ(sprite, sprites[0]);
    EXPECT_FALSE(sprite->texture->HasPixels());
    EXPECT_EQ(sprite->texture->Width(), 40);
    EXPECT_EQ(sprite->texture->Height(), 20);
    EXPECT_EQ(sprite->Size(), Vector2(2.0f, 1.0f));
}

TEST_F(ArtLibraryTest, AnUnreadableRecipeFileIsLoggedAndGivesNone)
{
    EXPECT_TRUE(ArtLibrary::LoadRecipes("/nonexistent/art.json").empty());
    EXPECT_EQ(log.ErrorCount(), 1u);
}

} // namespace
