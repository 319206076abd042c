#pragma once
// Renders an ArtRecipe into an RGBA8 Image: each layer in order, first its drop shadow (the
// shape, outline included, blurred and offset), then its outline (the shape grown by the outline
// width, beneath the fill), then the shape's parts filled with the paint or the accents, all
// anti-aliased from exact signed distances and composited source-over. Deterministic: the same
// recipe gives the same bytes. Recipes are sanitised first: each value out of range is logged and
// replaced (see Sanitize), so no recipe can crash the painter or make it allocate without bound.

#include "engine/Art/ArtCanvas.h"
#include "engine/Art/ArtRecipe.h"
#include "engine/Render/Image.h"

namespace Engine
{

class ArtPainter
{
  public:
    static constexpr int MaxSize = 2048;
    static constexpr std::size_t MaxLayers = 64;
    static constexpr std::size_t MaxPoints = 64;

    static Image Render(const ArtRecipe& recipe);
    // One layer, assumed sane (Sanitize), onto the canvas.
    static void PaintLayer(ArtCanvas& canvas, const ArtLayer& layer);
    // Brings every value into range, logging each replacement with the recipe's name and the
    // field's path; false when anything was replaced.
    static bool Sanitize(ArtRecipe& recipe);
};

} // namespace Engine
