/*
 * Fills one world's asset store with the game's content in a single pass, before anything is
 * loaded from it by address.
 */
#include "General/GameContent.h"

#include "Audio/SynthLibrary.h"
#include "Configs/ConfigAssets.h"
#include "Core/World.h"
#include "General/Locale/Locale.h"
#include "Playground/Pawn/PawnTemplates.h"
#include "UI/Playground/PlaygroundHud.h"

namespace Nemora
{

void RegisterGameContent(Engine::World& world, const GameContentOptions& options)
{
    Engine::Assets& assets = world.GetAssets();
    Corvant::Locale::RegisterBuiltInLanguageFiles(assets);
    // The pixel switch governs both the configuration art and the match screen, while the sample
    // switch reaches only the synthesiser, so either kind can be skipped alone.
    RegisterConfigAssets(assets, ConfigArtOptions{options.generatePixels});
    RegisterPawnTemplates(assets);
    PlaygroundHud::RegisterTemplates(assets, options.generatePixels);
    Engine::SynthOptions synth;
    synth.generateSamples = options.generateSamples;
    Engine::SynthLibrary::RegisterAll(assets, Engine::SynthLibrary::StarterRecipes(), synth);
}

} // namespace Nemora
