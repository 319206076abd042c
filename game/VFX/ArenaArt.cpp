/*
 * Turns each recipe's name into an asset address and registers its picture there for painting on
 * demand.
 */
#include "game/VFX/ArenaArt.h"

#include <memory>

#include "engine/Art/ArtLibrary.h"
#include "engine/Assets/Assets.h"
#include "game/Playground/PlaygroundEnvironment.h"

namespace Nemora
{

std::string ArenaArt::AddressOf(const std::string& RecipeName)
{
    // "T_BGTile_Meadow" becomes the atlas address followed by "[T_BGTile_Meadow]".
    if (RecipeName.starts_with("T_BGTile_"))
        return std::string(PlaygroundEnvironment::BGAtlasAddress) + "[" + RecipeName + "]";
    return "Assets/Nemora/Art/Playground/VFX/" + RecipeName + ".png";
}

void ArenaArt::Register(Engine::Assets& Assets, bool bGeneratePixels)
{
    for (const Engine::ArtRecipe& recipe : Engine::ArtLibrary::LoadRecipes(Assets.Root() / RecipesFile))
    {
        const std::string address = AddressOf(recipe.name);
        // An asset already present at the address wins over the recipe.
        if (Assets.Exists(address))
            continue;
        Engine::ArtLibrary::RegisterOnDemand(Assets, address, recipe, Engine::ArtOptions{bGeneratePixels});
    }
}

} // namespace Nemora
