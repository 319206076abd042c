/*
 * A recipe becomes a sprite here: a sanitised copy is painted, or only its size recorded, the
 * texture goes into the store, and the sprite made from it is registered under an address.
 * RegisterAll repeats this for a list, while RegisterOnDemand postpones it until the asset is
 * loaded. The texture is keyed by the recipe's name, not by the address.
 */
#include "engine/Art/ArtLibrary.h"

#include "engine/Art/ArtPainter.h"
#include "engine/Art/ArtRecipeJson.h"
#include "engine/Assets/Json.h"
#include "engine/Core/World.h"

namespace Engine
{

void ArtLibrary::RegisterOnDemand(Assets& assets, const std::string& address, ArtRecipe recipe,
                                  const ArtOptions& options)
{
    // The loader owns its recipe and options, so it may run long after this call returns. The
    // world is looked up inside it, because the texture store belongs to whichever world is
    // current at that time.
    assets.Register<Sprite>(address, [recipe = std::move(recipe), options]() -> std::shared_ptr<Sprite> {
        World* world = World::Current();
        if (world == nullptr)
            return nullptr;
        // RegisterSprite registers the sprite too; a scratch registry keeps that away from the
        // entry being loaded.
        Assets scratch;
        return RegisterSprite(scratch, world->GetService<TextureStore>(), recipe.name, recipe, options);
    });
}

std::shared_ptr<Sprite> ArtLibrary::RegisterSprite(Assets& assets, TextureStore& textures,
                                                   const std::string& address, const ArtRecipe& recipe,
                                                   const ArtOptions& options)
{
    // Sanitised here as well as in Render, because name, size, border and pixels per unit are used
    // directly below, even when no pixels are painted.
    ArtRecipe r = recipe;
    ArtPainter::Sanitize(r);
    std::shared_ptr<Texture> texture = options.generatePixels
                                           ? textures.Register(r.name, ArtPainter::Render(r))
                                           : textures.RegisterSize(r.name, r.width, r.height);
    std::shared_ptr<Sprite> sprite = Sprite::Create(r.name, texture, r.pixelsPerUnit);
    sprite->border = r.border;
    assets.RegisterValue<Sprite>(address, sprite);
    return sprite;
}

std::vector<std::shared_ptr<Sprite>> ArtLibrary::RegisterAll(Assets& assets, TextureStore& textures,
                                                             const std::string& addressPrefix,
                                                             const std::vector<ArtRecipe>& recipes,
                                                             const ArtOptions& options)
{
    std::vector<std::shared_ptr<Sprite>> sprites;
    sprites.reserve(recipes.size());
    for (const ArtRecipe& r : recipes)
        sprites.push_back(RegisterSprite(assets, textures, addressPrefix + r.name, r, options));
    return sprites;
}

std::vector<ArtRecipe> ArtLibrary::LoadRecipes(const std::filesystem::path& file)
{
    auto text = ReadTextFile(file);
    if (!text)
        return {};
    return ArtRecipeJson::ParseList(*text, file.filename().string());
}

} // namespace Engine
