#pragma once
// Where the configuration, the nickname table and the cosmetics' art live in the asset registry, and
// the one step that registers them all (the app and the tests call it once per world, after setting
// the registry's root to the assets folder):
//   the holder template "Assets/Nemora/Prefabs/Configs.prefab" (a Configs that takes its assets on
//   creation); the records parsed from Configs/*.json and Names/RandomNames.json; the cosmetic
//   recipes and the skin art built from them; the framework's loot-box, daily-task and trophy-road
//   configurations, read with their own readers (a file that does not read is logged and gives an empty
//   configuration) (meshes generated at load, face textures painted); the boost icons
//   "Assets/Nemora/Art/Playground/Boosts/T_<impl>.png"; and the cosmetics browser's icons
//   "Assets/Nemora/_VORTLE/ART/Icons/<Type>/Atlas.spriteatlas[<id>]".
//
// Contract: registration reads nothing; every asset is made on its first load and kept. A file that
// is missing or broken is logged when first loaded and its safe values are used (see each record).
// With generatePixels off (headless runs) pictures are made with their size only.

#include <string>

namespace Engine
{
class Assets;
}

namespace Nemora
{

struct ConfigArtOptions
{
    bool generatePixels = true;
};

class ConfigAssets
{
  public:
    static constexpr const char* ConfigsPrefab = "Assets/Nemora/Prefabs/Configs.prefab";
    static constexpr const char* GeneralConfigAddress = "Assets/Nemora/Configs/GeneralConfig.asset";
    static constexpr const char* PlaygroundConfigAddress = "Assets/Nemora/Configs/PlaygroundConfig.asset";
    static constexpr const char* EffectsConfigAddress = "Assets/Nemora/Configs/EffectsConfig.asset";
    static constexpr const char* HotDealsAddress = "Assets/Nemora/Configs/HotDealsSettings.asset";
    static constexpr const char* PawnSkinsAddress = "Assets/Nemora/Configs/Pawn3dSkins.asset";
    static constexpr const char* LootBoxConfigAddress = "Assets/Nemora/Configs/LootBoxConfig.asset";
    static constexpr const char* TaskConfigAddress = "Assets/Nemora/Configs/TaskConfig.asset";
    static constexpr const char* TrophyRoadConfigAddress = "Assets/Nemora/Configs/TrophyRoadConfig.asset";
    static constexpr const char* CosmeticRecipesAddress = "Assets/Nemora/Art/Cosmetics/Recipes";

    static constexpr const char* GeneralConfigFile = "Configs/GeneralConfig.json";
    static constexpr const char* PlaygroundConfigFile = "Configs/PlaygroundConfig.json";
    static constexpr const char* EffectsConfigFile = "Configs/EffectsConfig.json";
    static constexpr const char* HotDealsFile = "Configs/HotDealsSettings.json";
    static constexpr const char* LootBoxConfigFile = "Configs/LootBoxConfig.json";
    static constexpr const char* TaskConfigFile = "Configs/TaskConfig.json";
    static constexpr const char* TrophyRoadConfigFile = "Configs/TrophyRoadConfig.json";
    static constexpr const char* RandomNamesFile = "Names/RandomNames.json";
    static constexpr const char* BoostIconsFile = "Art/Cosmetics/BoostIcons.json";

    // "Assets/Nemora/Art/Playground/Boosts/T_" + implementation identifier + ".png"
    static std::string BoostIconAddress(const std::string& implUID);
    // "Assets/Nemora/_VORTLE/ART/Icons/" + type + "/Atlas.spriteatlas[" + uid + "]"
    static std::string CosmeticIconAddress(const std::string& type, const std::string& uid);

    static void Register(Engine::Assets& assets, const ConfigArtOptions& options = {});
};

// Shorthand for ConfigAssets::Register.
void RegisterConfigAssets(Engine::Assets& assets, const ConfigArtOptions& options = {});

} // namespace Nemora
