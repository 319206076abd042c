#pragma once
// Designs the cosmetics browser's tile icons as picture recipes of the art library, from the same
// recipes the meshes come from, so an icon always shows the item the worm wears: a skin as a short
// worm seen from above in its colours and pattern, a hat or a pair of hands as the silhouettes of its
// solids seen from the front (shaded, outlined, drawn back to front), a face on a plain head.
//
// Contract: every recipe made is square (IconSize), named after its address key, within the
// painter's limits (at most 64 layers of at most 64 points), and fits its art inside the canvas.

#include <string>

#include "engine/Art/ArtRecipe.h"
#include "game/Configs/PartRecipe.h"
#include "game/Configs/SkinRecipe.h"

namespace Nemora
{

class CosmeticIconPainter
{
  public:
    static constexpr int IconSize = 128;

    static Engine::ArtRecipe SkinIcon(const SkinRecipe& skin, std::string name);
    static Engine::ArtRecipe PartIcon(const PartRecipe& part, std::string name);
    static Engine::ArtRecipe FaceIcon(const Engine::ArtRecipe& face, std::string name);
};

} // namespace Nemora
