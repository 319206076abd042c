#include "VFX/ArenaArt.h"

#include <memory>

#include "Art/ArtLibrary.h"
#include "Assets/Assets.h"
#include "Core/World.h"
#include "Playground/PlaygroundEnvironment.h"
#include "Render/TextureStore.h"

namespace Nemora
{

std::string ArenaArt::AddressOf(const std::string& RecipeName)
{
    if (RecipeName.starts_with("T_BGTile_"))
        return std::string(PlaygroundEnvironment::BGAtlasAddress) + "[" + RecipeName + "]";
    return "Assets/Nemora/Art/Playground/VFX/" + RecipeName + ".png";
}

void ArenaArt::Register(Engine::Assets& Assets, bool bGeneratePixels)
{
    for (const Engine::ArtRecipe& recipe : Engine::ArtLibrary::LoadRecipes(Assets.Root() / RecipesFile))
    {
        const std::string address = AddressOf(recipe.name);
        if (Assets.Exists(address))
            continue;
        Assets.Register<Engine::Sprite>(address,
                                        [recipe, bGeneratePixels]() -> std::shared_ptr<Engine::Sprite>
                                        {
                                            Engine::World* world = Engine::World::Current();
                                            if (world == nullptr)
                                                return nullptr;
                                            // The library registers the sprite too; a scratch registry keeps
                                            // that away from the entry being loaded.
                                            Engine::Assets scratch;
                                            return Engine::ArtLibrary::RegisterSprite(
                                                scratch, world->GetService<Engine::TextureStore>(),
                                                recipe.name, recipe, Engine::ArtOptions{bGeneratePixels});
                                        });
    }
}

} // namespace Nemora
