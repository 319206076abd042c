#pragma once
// The match's generated pictures, painted from the recipes in assets/Art/Arena.json: the background
// tiles (a recipe "T_BGTile_<id>" at the environment's atlas address "…T_BG_Atlas.spriteatlas[
// T_BGTile_<id>]"), the border's stripe tile and the effect sprites (soft glow, sparkle, frost),
// each other recipe at "Assets/Nemora/Art/Playground/VFX/<name>.png".
//
// Contract: Register reads the recipe file once to learn its names and registers one entry per
// recipe; each picture is painted on its first load and kept (with generatePixels off, as in
// headless runs, only its size is recorded). A missing or broken file is logged and registers
// nothing, so the arena falls back to its plain look.
#include <string>

namespace Engine
{
class Assets;
}

namespace Nemora
{

class ArenaArt
{
  public:
    static constexpr const char* RecipesFile = "Art/Arena.json";
    static constexpr const char* BorderTile = "T_Border";
    static constexpr const char* Glow = "VFX_Glow";
    static constexpr const char* Sparkle = "VFX_Sparkle";
    static constexpr const char* Frost = "VFX_Frost";

    // Where the picture of a recipe name lives.
    static std::string AddressOf(const std::string& RecipeName);
    static void Register(Engine::Assets& Assets, bool bGeneratePixels);
};

} // namespace Nemora
