// Sound recipes are shipped data the game reads at start-up: any bytes must parse into recipes
// whose clips respect the synthesiser's bounds, with every sample inside [-1, 1].

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/Audio/SynthRecipeJson.h"
#include "engine/Audio/Synthesizer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const Engine::SynthRecipe& recipe : Engine::SynthRecipeJson::ParseList(text, "fuzz"))
    {
        const float length = Engine::Synthesizer::LengthOf(recipe);
        if (!(length >= 0.0f) || length > Engine::Synthesizer::MaxLength)
            std::abort();
        Engine::SynthOptions options;
        // Short clips are rendered in full (cheap); long ones as metadata, as headless runs do.
        options.generateSamples = length <= 0.25f;
        options.sampleRate = 8000;
        auto clip = Engine::Synthesizer::Generate(recipe, options);
        if (!clip)
            continue;
        for (float s : clip->FloatSamples())
            if (!(std::fabs(s) <= 1.0f))
                std::abort();
    }
    return 0;
}
