#pragma once
// How a paint colours a pixel: solid, linear and radial gradients, stripes and dots. Positions are
// canvas fractions and lengths fractions of the shorter side, as everywhere in ArtRecipe.
// Colours blend premultiplied, so a gradient towards transparent does not darken on the way;
// stripe and dot edges are anti-aliased.

#include "engine/Art/ArtRecipe.h"

namespace Engine
{

class ArtFill
{
  public:
    // The paint's straight colour at a pixel centre (canvas pixels) of a width x height canvas.
    static Color Sample(const ArtPaint& paint, Vector2 pixelCentre, int width, int height);
    // Premultiplied blend of a and b (t clamped), as a straight colour.
    static Color Mix(const Color& a, const Color& b, float t);
};

} // namespace Engine
