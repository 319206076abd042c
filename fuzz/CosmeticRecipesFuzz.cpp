// Fuzz target for the cosmetics' recipes (Art/Cosmetics/Skins.json, Hats.json, Hands.json,
// Faces.json): any bytes read as each of the four files (depth-limited JSON, then each list's
// reader looks for its own list), then turned into meshes and icon recipes as the game does at load,
// and one icon of each kind painted.
// Properties checked on every input:
//   - every recipe kept has a catalogue number as its identifier, at most once per list, and values
//     within the ranges the mesh builder accepts (colours in [0, 1], at most MaxSolids solids, each
//     solid's sizes, sides and bands in range); hats and hands keep only recipes with solids; faces
//     are named "T_Face_" ... "_<number>", each number once;
//   - every mesh built from them is valid (whole triangles, indices in range), non-empty and finite;
//   - every icon recipe is a square of IconSize named as asked, within the painter's limits, and the
//     painted icon has that size.

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Art/ArtPainter.h"
#include "engine/Assets/Json.h"
#include "engine/Render/Mesh.h"
#include "fuzz/FuzzSupport.h"
#include "game/Configs/CosmeticIconPainter.h"
#include "game/Configs/CosmeticMeshBuilder.h"
#include "game/Configs/CosmeticRecipes.h"
#include "game/Configs/Pawn3dSkinsSO.h"
#include "game/General/Constants/Constants.h"

namespace
{
using Fuzz::Require;
using Nemora::CosmeticIconPainter;
using Nemora::CosmeticMeshBuilder;
using Nemora::CosmeticRecipes;
using Inv = Nemora::Constants::Inv;

bool InUnit(const Engine::Color& c)
{
    for (float v : {c.r, c.g, c.b, c.a})
        if (!(v >= 0.0f && v <= 1.0f))
            return false;
    return true;
}

bool Within(Engine::Vector3 v, float lo, float hi)
{
    return v.x >= lo && v.x <= hi && v.y >= lo && v.y <= hi && v.z >= lo && v.z <= hi;
}

void CheckSolids(const std::vector<Nemora::MeshPrimitive>& solids)
{
    Require(solids.size() <= static_cast<std::size_t>(CosmeticRecipes::MaxSolids),
            "at most MaxSolids solids");
    for (const Nemora::MeshPrimitive& p : solids)
    {
        Require(Within(p.Center, -3.0f, 3.0f) && Within(p.Rotation, -360.0f, 360.0f),
                "a solid's placement in range");
        Require(Within(p.Radii, 0.01f, 2.0f), "an ellipsoid's radii in range");
        Require(p.Bottom >= 0.0f && p.Bottom <= 2.0f && p.Top >= 0.0f && p.Top <= 2.0f && p.Height > 0.0f &&
                    p.Height <= 3.0f && p.Sides >= 3 && p.Sides <= 48,
                "a frustum's sizes in range");
        Require(p.Ring > 0.0f && p.Ring <= 2.0f && p.Tube > 0.0f && p.Tube <= 1.0f,
                "a torus's sizes in range");
        Require(p.Bands >= 1 && p.Bands <= 16, "bands in range");
        Require(InUnit(p.Color) && InUnit(p.Color2), "a solid's colours in range");
    }
}

template <class Recipe> void CheckIds(const std::vector<Recipe>& list, int maxId)
{
    std::set<std::string> seen;
    for (const Recipe& r : list)
    {
        Require(CosmeticRecipes::IsCatalogueId(r.UID, maxId), "a recipe's identifier is a catalogue number");
        Require(seen.insert(r.UID).second, "a catalogue number has one recipe");
    }
}

void CheckMesh(const std::shared_ptr<Engine::Mesh>& mesh)
{
    Require(mesh && mesh->IsValid() && mesh->TriangleCount() > 0, "a mesh is valid and not empty");
    for (const Engine::Vector3& p : mesh->positions)
        Require(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z), "a mesh's points are finite");
}

void CheckIcon(const Engine::ArtRecipe& icon, const std::string& name, bool paint)
{
    Require(icon.name == name, "an icon is named as asked");
    Require(icon.width == CosmeticIconPainter::IconSize && icon.height == CosmeticIconPainter::IconSize,
            "an icon is a square of IconSize");
    Require(icon.layers.size() <= Engine::ArtPainter::MaxLayers, "an icon within the painter's layer limit");
    for (const Engine::ArtLayer& layer : icon.layers)
        Require(layer.points.size() <= Engine::ArtPainter::MaxPoints,
                "an icon within the painter's point limit");
    if (!paint)
        return;
    const Engine::Image image = Engine::ArtPainter::Render(icon);
    Require(image.Width() == icon.width && image.Height() == icon.height, "a painted icon has its size");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<nlohmann::json> json = Engine::ParseJson(Fuzz::Text(data, size), "cosmetics");
    if (!json)
        return 0;

    const auto skins = CosmeticRecipes::ReadSkins(*json, CosmeticRecipes::SkinsFile, Inv::SKINS_MAX_ID);
    CheckIds(skins, Inv::SKINS_MAX_ID);
    for (const Nemora::SkinRecipe& skin : skins)
    {
        Require(InUnit(skin.Main) && InUnit(skin.Second) && InUnit(skin.Belly) && InUnit(skin.Accent),
                "a skin's colours in range");
        Require(skin.PatternWidth > 0.0f && skin.PatternWidth <= 1.0f, "a skin's pattern width in range");
        CheckSolids(skin.Extras);
        CheckMesh(CosmeticMeshBuilder::Head(skin));
        CheckMesh(CosmeticMeshBuilder::Body(skin));
        if (auto tail = CosmeticMeshBuilder::Tail(skin))
            CheckMesh(tail);
        else
            Require(skin.Tail == Nemora::ETailShape::None, "only a skin without a tail has no tail mesh");
        CheckIcon(CosmeticIconPainter::SkinIcon(skin, "T_Icon_Skin"), "T_Icon_Skin", &skin == &skins.front());
    }

    const std::pair<const char*, int> partLists[] = {{"Hats", Inv::HATS_MAX_ID},
                                                     {"Hands", Inv::HANDS_MAX_ID}};
    for (const auto& [listName, maxId] : partLists)
    {
        const auto parts = CosmeticRecipes::ReadParts(*json, listName, listName, maxId);
        CheckIds(parts, maxId);
        for (const Nemora::PartRecipe& part : parts)
        {
            Require(!part.Parts.empty(), "a hat or a pair of hands has solids");
            CheckSolids(part.Parts);
            CheckMesh(CosmeticMeshBuilder::Part(part, "SM_Part_" + part.UID));
            CheckIcon(CosmeticIconPainter::PartIcon(part, "T_Icon_Part"), "T_Icon_Part",
                      &part == &parts.front());
        }
    }

    const auto faces = CosmeticRecipes::ReadFaces(*json, CosmeticRecipes::FacesFile, Inv::FACES_MAX_ID);
    std::set<std::string> names;
    for (const Engine::ArtRecipe& face : faces)
    {
        // The skin art finds a face by the text after the last '_' of its name.
        const std::string key = Nemora::Pawn3dSkinsSO::AdjustName(face.name);
        Require(face.name.rfind("T_Face_", 0) == 0 && CosmeticRecipes::IsCatalogueId(key, Inv::FACES_MAX_ID),
                "a face is named T_Face_..._<number>");
        Require(names.insert(key).second, "a face's number is used once");
        CheckIcon(CosmeticIconPainter::FaceIcon(face, "T_Icon_Face"), "T_Icon_Face", &face == &faces.front());
    }
    return 0;
}
