#pragma once
// Picture recipes as JSON (outside input: nothing in it can crash the game). A recipe:
//   {"name": "T_SPEED_MF", "width": 128, "height": 128, "pixelsPerUnit": 100,
//    "border": [left, bottom, right, top],
//    "layers": [{"shape": "fill|circle|ring|roundedRect|line|polygon|regularPolygon|star|glow|icon",
//                "icon": "lightning|magnet|eye|shield|snowflake|star|plus|arrow|heart|coin",
//                "center": [x, y], "radius": r, "size": [w, h], "thickness": t, "cornerRadius": c,
//                "rotation": degrees, "sides": n, "innerRatio": k, "from": [x, y], "to": [x, y],
//                "points": [[x, y], ...],
//                "paint": "#RRGGBB[AA]" or {"kind": "solid|linear|radial|stripes|dots",
//                          "color", "color2", "from", "to", "radius", "angle", "width",
//                          "spacing", "dotRadius"},
//                "accent": colour, "accent2": colour, "outline": w, "outlineColor": colour,
//                "shadow": true or {"enabled", "offset", "blur", "color"}, "opacity": a}]}
// Units as in ArtRecipe. Every member is optional. A member of the wrong type, an unknown member
// or name is logged (naming the source and the member's path) and takes its default; ranges are
// then checked by ArtPainter::Sanitize, which logs and replaces too.

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Art/ArtRecipe.h"

namespace Engine
{

class ArtRecipeJson
{
  public:
    static ArtRecipe FromJson(const nlohmann::json& json, std::string_view what);
    // A file: one recipe object, an array of them, or {"recipes": [...]}. Malformed text is logged
    // and gives no recipes.
    static std::vector<ArtRecipe> ParseList(std::string_view text, std::string_view what);
    // Every member written; FromJson(ToJson(r)) == r for colours on whole bytes.
    static nlohmann::ordered_json ToJson(const ArtRecipe& recipe);
};

} // namespace Engine
