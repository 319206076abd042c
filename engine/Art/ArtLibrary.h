#pragma once
// Generated pictures in the asset registry: renders a recipe (or, headless, records only its
// size), keeps the texture in the world's TextureStore under the recipe's name, and registers a
// Sprite (the recipe's pixels per unit and 9-slice border, centred pivot) at the address the game
// loads it from with Assets::Load<Sprite>(address).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Art/ArtRecipe.h"
#include "engine/Assets/Assets.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/TextureStore.h"

namespace Engine
{

struct ArtOptions
{
    bool generatePixels = true; // off in headless runs: size only
};

class ArtLibrary
{
  public:
    static std::shared_ptr<Sprite> RegisterSprite(Assets& assets, TextureStore& textures,
                                                  const std::string& address, const ArtRecipe& recipe,
                                                  const ArtOptions& options = {});
    // Each recipe at address prefix + recipe name.
    static std::vector<std::shared_ptr<Sprite>> RegisterAll(Assets& assets, TextureStore& textures,
                                                            const std::string& addressPrefix,
                                                            const std::vector<ArtRecipe>& recipes,
                                                            const ArtOptions& options = {});
    // Registers the address with a loader that paints the recipe on its first load, into the
    // texture store of the world current then (none without a world).
    static void RegisterOnDemand(Assets& assets, const std::string& address, ArtRecipe recipe,
                                 const ArtOptions& options = {});
    // The recipes of a JSON file (see ArtRecipeJson); none, logged, when it cannot be read.
    static std::vector<ArtRecipe> LoadRecipes(const std::filesystem::path& file);
};

} // namespace Engine
