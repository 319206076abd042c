/*
 * Registers what the game loads by address and, for runs that skip the boot, sets up the root
 * manager. Registration goes through the world's one asset service, with the options deciding
 * whether pixels and samples are generated.
 */
#include "game/GameContent.h"

#include "engine/Assets/Assets.h"
#include "engine/Audio/SynthLibrary.h"
#include "engine/Core/World.h"
#include "framework/General/Locale/Locale.h"
#include "game/Configs/ConfigAssets.h"
#include "game/General/Constants/Constants.h"
#include "game/General/NGame.h"
#include "game/General/ServiceObjects.h"
#include "game/Playground/Pawn/PawnTemplates.h"
#include "game/UI/Playground/PlaygroundHud.h"

namespace Nemora
{

void RegisterGameContent(Engine::World& world, const GameContentOptions& options)
{
    Engine::Assets& assets = world.GetService<Engine::Assets>();
    Corvant::Locale::RegisterBuiltInLanguageFiles(assets);
    RegisterConfigAssets(assets, ConfigArtOptions{options.generatePixels});
    RegisterPawnTemplates(assets);
    PlaygroundHud::RegisterTemplates(assets, options.generatePixels);
    Engine::SynthOptions synth;
    synth.generateSamples = options.generateSamples;
    Engine::SynthLibrary::RegisterAll(assets, Engine::SynthLibrary::StarterRecipes(), synth);
}

bool StartRootManager(Engine::World& world, const std::string& startScene)
{
    // The scene is tested before anything is created, so a false answer leaves the world
    // untouched.
    if (startScene != Constants::Scenes::MIREFIELD && startScene != Constants::Scenes::LOBBY)
        return false;
    NGame::CreateWithProfile(world)->LoadProfile();
    ServiceObjects::BuildAnalytics(world);
    // The false switches off the consent step, whereas the boot scene passes true.
    ServiceObjects::BuildAdvertisements(world, false);
    return true;
}

} // namespace Nemora
