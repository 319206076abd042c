#pragma once
// The starter sounds of a casual arcade game, as recipes, and the step that generates clips from
// recipes and registers them in the asset registry at their names:
//   "S_CollectSound"   a short bright pop          "S_PowerUpPickup"  a rising, wobbling chirp
//   "S_WormDestroyed"  a noisy crunch with a thump "S_Click"          a UI tick
//   "S_Scream_Start", "S_Scream_Loop", "S_Scream_Release"   a cartoon scream: a wobbly,
//                      voice-like tone that rises, holds (seamless loop) and falls away
//   "Music_Loop"       a cheerful 8-bar loop (150 bpm, 12.8 s), seamless at the loop point
// ScreamRecipes makes further scream triples (one per skin, say) at other pitches and wobbles.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/SynthRecipe.h"
#include "engine/Audio/Synthesizer.h"

namespace Engine
{

class SynthLibrary
{
  public:
    static std::vector<SynthRecipe> StarterRecipes();
    static SynthRecipe CollectSound();
    static SynthRecipe PowerUpPickup();
    static SynthRecipe WormDestroyed();
    static SynthRecipe Click();
    // baseName + "_Start", "_Loop", "_Release". pitch scales the voice (1: the default worm);
    // wobble scales the vibrato depth; the seed varies the breath noise.
    static std::vector<SynthRecipe> ScreamRecipes(const std::string& baseName, float pitch = 1.0f,
                                                  float wobble = 1.0f, std::uint32_t seed = 1);
    static SynthRecipe MusicLoop(std::string name = "Music_Loop");

    // Generates the clip (metadata only when options say so) and registers it at the recipe's name.
    static std::shared_ptr<AudioClip> RegisterGenerated(Assets& assets, const SynthRecipe& recipe,
                                                        const SynthOptions& options = {});
    static std::vector<std::shared_ptr<AudioClip>>
    RegisterAll(Assets& assets, const std::vector<SynthRecipe>& recipes, const SynthOptions& options = {});
};

} // namespace Engine
