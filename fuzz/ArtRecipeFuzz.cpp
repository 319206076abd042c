// Picture recipes are shipped data the game reads at start-up: any bytes must parse into recipes
// that render without crashing, into images of the size the sanitised recipe states.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/Art/ArtPainter.h"
#include "engine/Art/ArtRecipeJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (Engine::ArtRecipe recipe : Engine::ArtRecipeJson::ParseList(text, "fuzz"))
    {
        Engine::ArtPainter::Sanitize(recipe);
        // Keep each run quick: large canvases are fine for the parser, costly for the painter.
        if (recipe.width * recipe.height > 128 * 128)
            continue;
        const Engine::Image image = Engine::ArtPainter::Render(recipe);
        if (image.Width() != recipe.width || image.Height() != recipe.height)
            std::abort();
    }
    return 0;
}
