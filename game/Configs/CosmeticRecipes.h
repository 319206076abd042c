#pragma once
// The recipes of every cosmetic's art, read from four files under the asset root: skins (colours,
// pattern, head, tail), hats and hands (solids), and faces (pictures in the art library's recipe
// format, named "T_Face_<id>"). The skin art asset and the cosmetic icons are generated from them.
//
// Contract: every recipe kept has an identifier that is the decimal text of a catalogue number
// (skins 1-30, faces 1-8, hats 1-10, hands 1-8), each at most once, and values within the ranges the
// mesh builder and the painter accept. A bad member is logged (file and member named) and takes a
// safe value; a recipe without a usable identifier, or repeating one, is logged and left out; a
// catalogue number without a recipe is logged. A file that cannot be read gives the built-in safe
// set for skins (one plain skin "1") and nothing for the others.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Art/ArtRecipe.h"
#include "game/Configs/PartRecipe.h"
#include "game/Configs/SkinRecipe.h"

namespace Engine
{
class Assets;
}

namespace Nemora
{

class ConfigReader;

class CosmeticRecipes
{
  public:
    static constexpr const char* SkinsFile = "Art/Cosmetics/Skins.json";
    static constexpr const char* HatsFile = "Art/Cosmetics/Hats.json";
    static constexpr const char* HandsFile = "Art/Cosmetics/Hands.json";
    static constexpr const char* FacesFile = "Art/Cosmetics/Faces.json";
    static constexpr int MaxSolids = 24;

    std::vector<SkinRecipe> Skins;
    std::vector<PartRecipe> Hats;
    std::vector<PartRecipe> Hands;
    std::vector<Engine::ArtRecipe> Faces;

    const SkinRecipe* FindSkin(const std::string& uid) const;
    const PartRecipe* FindHat(const std::string& uid) const;
    const PartRecipe* FindHands(const std::string& uid) const;
    const Engine::ArtRecipe* FindFace(const std::string& uid) const;

    // Reads the four files through the registry's root.
    static std::shared_ptr<CosmeticRecipes> Load(const Engine::Assets& assets);
    // {"Skins": [{"UID", "Name", "Main", "Second", "Belly", "Accent", "Pattern", "PatternWidth", "Head",
    //   "Tail", "Extras": [solid, ...]}, ...]}
    static std::vector<SkinRecipe> ReadSkins(const nlohmann::json& json, const std::string& file, int maxId);
    // {"<listName>": [{"UID", "Name", "Mirror", "Parts": [solid, ...]}, ...]}
    static std::vector<PartRecipe> ReadParts(const nlohmann::json& json, const std::string& file,
                                             const char* listName, int maxId);
    // {"recipes": [art recipe, ...]}
    static std::vector<Engine::ArtRecipe> ReadFaces(const nlohmann::json& json, const std::string& file,
                                                    int maxId);
    // A solid: {"Shape", "Center", "Rotation", "Radii", "Bottom", "Top", "Height", "Sides", "Ring",
    //   "Tube", "Color", "Color2", "Paint", "Bands"}.
    static MeshPrimitive ReadSolid(const ConfigReader& r);
    static SkinRecipe SafeSkin();
    // True for "1".."maxId" written without leading zeros.
    static bool IsCatalogueId(const std::string& uid, int maxId);
};

} // namespace Nemora
