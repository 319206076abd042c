/*
 * Turns the JSON lists of skins, hats, hands and faces into recipe records and looks them up by
 * UID. Load passes each file it could load to ReadSkins, ReadParts or ReadFaces; the first two
 * walk their list with ForEachRecipe and read its solids through ReadSolids and ReadSolid. A
 * record whose number is bad or repeated is dropped, numbers that no record claims are logged, and
 * reading goes on. Load makes sure of at least one skin, while the other lists may stay empty. The
 * Find methods return pointers into these lists, or null.
 */
#include "game/Configs/CosmeticRecipes.h"

#include <set>

#include "engine/Art/ArtRecipeJson.h"
#include "engine/Assets/Assets.h"
#include "engine/Core/Log.h"
#include "game/Configs/ConfigReader.h"
#include "game/Configs/Pawn3dSkinsSO.h"
#include "game/General/Constants/Constants.h"

namespace Nemora
{

namespace
{
constexpr std::array<std::pair<const char*, EPrimitiveShape>, 3> ShapeNames = {
    {{"Ellipsoid", EPrimitiveShape::Ellipsoid},
     {"Frustum", EPrimitiveShape::Frustum},
     {"Torus", EPrimitiveShape::Torus}}};
constexpr std::array<std::pair<const char*, EPrimitivePaint>, 3> PaintNames = {
    {{"Solid", EPrimitivePaint::Solid},
     {"Bands", EPrimitivePaint::Bands},
     {"Gradient", EPrimitivePaint::Gradient}}};
// A new pattern needs a row here and a case in CosmeticMeshBuilder::SkinColour. With the row alone
// it would be coloured like Solid.
constexpr std::array<std::pair<const char*, ESkinPattern>, 9> PatternNames = {
    {{"Solid", ESkinPattern::Solid},
     {"Spine", ESkinPattern::Spine},
     {"Twin", ESkinPattern::Twin},
     {"Scales", ESkinPattern::Scales},
     {"Spots", ESkinPattern::Spots},
     {"Rim", ESkinPattern::Rim},
     {"Split", ESkinPattern::Split},
     {"Checker", ESkinPattern::Checker},
     {"Gradient", ESkinPattern::Gradient}}};
constexpr std::array<std::pair<const char*, EHeadShape>, 4> HeadNames = {{{"Round", EHeadShape::Round},
                                                                          {"Long", EHeadShape::Long},
                                                                          {"Wide", EHeadShape::Wide},
                                                                          {"Bean", EHeadShape::Bean}}};
constexpr std::array<std::pair<const char*, ETailShape>, 5> TailNames = {{{"None", ETailShape::None},
                                                                          {"Taper", ETailShape::Taper},
                                                                          {"Spike", ETailShape::Spike},
                                                                          {"Fin", ETailShape::Fin},
                                                                          {"Bulb", ETailShape::Bulb}}};

// Walks the recipe list `listName`: calls read(elementReader, uid) for every element whose UID is a
// new catalogue number, then logs the numbers left without a recipe.
template <class Read>
void ForEachRecipe(const nlohmann::json& json, const std::string& file, const char* listName, int maxId,
                   const char* kind, Read read)
{
    const ConfigReader r(json, file);
    // Holds the UIDs claimed so far. A UID goes in before read runs, so a recipe that read then
    // drops, such as a hat without solids, still counts: it is not logged as missing, and a later
    // one with its number is refused as a repeat.
    std::set<std::string> seen;
    if (const nlohmann::json* list = r.Array(listName))
        for (std::size_t i = 0; i < list->size(); ++i)
        {
            const ConfigReader e = r.Element((*list)[i], listName, i);
            if (!e.IsObject())
                continue;
            const auto uid = e.RequiredText("UID", "nothing (recipe left out)");
            if (!uid)
                continue;
            if (!CosmeticRecipes::IsCatalogueId(*uid, maxId))
                e.Problem("UID", fmt::format("must be a number from 1 to {}, got \"{}\"", maxId, *uid),
                          "nothing (recipe left out)");
            else if (!seen.insert(*uid).second)
                e.Problem("UID", "repeats \"" + *uid + "\"", "the first recipe of that number");
            else
                read(e, *uid);
        }
    // This runs even when the list is absent, and then logs every number. Comparing with
    // std::to_string works because IsCatalogueId refuses leading zeros, which leaves "7" as the
    // one spelling of 7.
    for (int id = 1; id <= maxId; ++id)
        if (seen.count(std::to_string(id)) == 0)
            Engine::Log::Error(fmt::format("[Configs] {}: {}: no recipe for {} \"{}\"; it has no art", file,
                                           listName, kind, id));
}

std::vector<MeshPrimitive> ReadSolids(const ConfigReader& r, const char* member, bool required)
{
    std::vector<MeshPrimitive> solids;
    if (const nlohmann::json* list = r.Array(member, required))
    {
        if (list->size() > static_cast<std::size_t>(CosmeticRecipes::MaxSolids))
            r.Problem(member,
                      fmt::format("holds {} solids, more than {}", list->size(), CosmeticRecipes::MaxSolids),
                      fmt::format("the first {}", CosmeticRecipes::MaxSolids));
        // The limit counts places in the list, not solids accepted, so an element that is not an
        // object uses up a place. The solids keep the order of the file.
        for (std::size_t i = 0; i < list->size() && i < static_cast<std::size_t>(CosmeticRecipes::MaxSolids);
             ++i)
        {
            const ConfigReader s = r.Element((*list)[i], member, i);
            if (s.IsObject())
                solids.push_back(CosmeticRecipes::ReadSolid(s));
        }
    }
    return solids;
}
} // namespace

bool CosmeticRecipes::IsCatalogueId(const std::string& uid, int maxId)
{
    // The length and digit tests come before std::stoi so that it cannot throw: three digits fit
    // an int, and signs, blanks and letters are turned away. Numbers above 999 fail whatever maxId
    // is. With a maxId of 20, "20" passes while "21", "0", "020" and "2a" fail.
    if (uid.empty() || uid.size() > 3 || uid[0] == '0')
        return false;
    for (char c : uid)
        if (c < '0' || c > '9')
            return false;
    const int n = std::stoi(uid);
    return n >= 1 && n <= maxId;
}

MeshPrimitive CosmeticRecipes::ReadSolid(const ConfigReader& r)
{
    MeshPrimitive p;
    p.Shape = r.Choice("Shape", p.Shape, ShapeNames);
    // Only the members of its shape are read, so a recipe says no more than it means.
    const auto optional = [&](const char* member) { return r.Has(member); };
    p.Center = r.Vec3("Center", p.Center, -3.0f, 3.0f);
    if (optional("Rotation"))
        p.Rotation = r.Vec3("Rotation", p.Rotation, -360.0f, 360.0f);
    switch (p.Shape)
    {
    case EPrimitiveShape::Ellipsoid:
        // The lower limit keeps the ellipsoid from being flat; without a volume, FaceOutwards
        // could not tell its outside.
        p.Radii = r.Vec3("Radii", p.Radii, 0.01f, 2.0f);
        break;
    case EPrimitiveShape::Frustum:
        // Either radius may be 0, which brings that end to a point and makes a cone.
        p.Bottom = r.Float("Bottom", p.Bottom, 0.0f, 2.0f);
        p.Top = r.Float("Top", p.Top, 0.0f, 2.0f);
        p.Height = r.Float("Height", p.Height, 0.0f, 3.0f, true);
        // CosmeticMeshBuilder::AppendPrimitive clamps Sides and Bands to these same ranges.
        // Raising a limit here alone would let a recipe ask for more than gets drawn: 64 sides
        // would still come out as 48.
        if (optional("Sides"))
            p.Sides = r.Int("Sides", p.Sides, 3, 48);
        break;
    case EPrimitiveShape::Torus:
        p.Ring = r.Float("Ring", p.Ring, 0.0f, 2.0f, true);
        p.Tube = r.Float("Tube", p.Tube, 0.0f, 1.0f, true);
        break;
    }
    p.Color = r.Colour("Color", p.Color);
    if (optional("Paint"))
        p.Paint = r.Choice("Paint", p.Paint, PaintNames);
    // Color is the fallback for the second colour, so it has to be read first.
    if (p.Paint != EPrimitivePaint::Solid)
        p.Color2 = r.Colour("Color2", p.Color);
    if (p.Paint == EPrimitivePaint::Bands)
        p.Bands = r.Int("Bands", p.Bands, 1, 16);
    return p;
}

SkinRecipe CosmeticRecipes::SafeSkin()
{
    // Used in two places: Load adds this skin when none could be read, and ReadSkins starts each
    // skin from it, so its colours are the fallbacks. Pattern, head, tail and extras stay at the
    // defaults of SkinRecipe.
    SkinRecipe s;
    s.UID = Constants::Default::DefaultSkin;
    s.Name = "Plain";
    s.Main = Engine::Colors::FromBytes(240, 190, 120);
    s.Second = Engine::Colors::FromBytes(214, 150, 90);
    s.Belly = Engine::Colors::FromBytes(252, 232, 200);
    s.Accent = Engine::Colors::FromBytes(120, 70, 40);
    return s;
}

std::vector<SkinRecipe> CosmeticRecipes::ReadSkins(const nlohmann::json& json, const std::string& file,
                                                   int maxId)
{
    std::vector<SkinRecipe> skins;
    ForEachRecipe(json, file, "Skins", maxId, "skin",
                  [&](const ConfigReader& e, const std::string& uid)
                  {
                      // Once its UID is accepted a skin is kept, whatever its other members hold.
                      // The copied UID must be replaced, or every skin would answer to the default
                      // one and FindSkin would return the first.
                      SkinRecipe s = SafeSkin();
                      s.UID = uid;
                      s.Name = e.String("Name", "Skin " + uid);
                      s.Main = e.Colour("Main", s.Main);
                      s.Second = e.Colour("Second", s.Second);
                      s.Belly = e.Colour("Belly", s.Belly);
                      s.Accent = e.Colour("Accent", s.Accent);
                      s.Pattern = e.Choice("Pattern", s.Pattern, PatternNames);
                      if (e.Has("PatternWidth"))
                          s.PatternWidth = e.Float("PatternWidth", s.PatternWidth, 0.0f, 1.0f, true);
                      s.Head = e.Choice("Head", s.Head, HeadNames);
                      s.Tail = e.Choice("Tail", s.Tail, TailNames);
                      s.Extras = ReadSolids(e, "Extras", false);
                      skins.push_back(std::move(s));
                  });
    return skins;
}

std::vector<PartRecipe> CosmeticRecipes::ReadParts(const nlohmann::json& json, const std::string& file,
                                                   const char* listName, int maxId)
{
    std::vector<PartRecipe> parts;
    ForEachRecipe(json, file, listName, maxId, "item",
                  [&](const ConfigReader& e, const std::string& uid)
                  {
                      PartRecipe p;
                      p.UID = uid;
                      p.Name = e.String("Name", uid);
                      if (e.Has("Mirror"))
                          p.Mirror = e.Bool("Mirror", false);
                      p.Parts = ReadSolids(e, "Parts", true);
                      // A part is nothing but its solids, so without one there is no geometry to
                      // build and it is dropped. A skin without extras is kept, since it still has
                      // its head and body.
                      if (p.Parts.empty())
                      {
                          e.Problem("Parts", "holds no solid", "nothing (recipe left out)");
                          return;
                      }
                      parts.push_back(std::move(p));
                  });
    return parts;
}

std::vector<Engine::ArtRecipe> CosmeticRecipes::ReadFaces(const nlohmann::json& json, const std::string& file,
                                                          int maxId)
{
    std::vector<Engine::ArtRecipe> faces;
    const ConfigReader r(json, file);
    std::set<std::string> seen;
    if (const nlohmann::json* list = r.Array("recipes"))
        for (std::size_t i = 0; i < list->size(); ++i)
        {
            Engine::ArtRecipe recipe = Engine::ArtRecipeJson::FromJson((*list)[i], file);
            // A face's number comes from its recipe's name through AdjustName, not from a UID
            // member, so this loop repeats the steps of ForEachRecipe with that key. The key is a
            // separate string and outlives the move of the recipe.
            const std::string key = Pawn3dSkinsSO::AdjustName(recipe.name);
            const std::string member = fmt::format("recipes[{}].name", i);
            // Searching backwards from position 0 can match at the start alone, so this is a
            // prefix test. The name must pass it as well as yield a catalogue number.
            if (recipe.name.rfind("T_Face_", 0) != 0 || !IsCatalogueId(key, maxId))
                r.Problem(member, fmt::format("must be \"T_Face_<1 to {}>\", got \"{}\"", maxId, recipe.name),
                          "nothing (recipe left out)");
            else if (!seen.insert(key).second)
                r.Problem(member, "repeats \"" + recipe.name + "\"", "the first recipe of that name");
            else
                faces.push_back(std::move(recipe));
        }
    for (int id = 1; id <= maxId; ++id)
        if (seen.count(std::to_string(id)) == 0)
            Engine::Log::Error(
                fmt::format("[Configs] {}: recipes: no recipe for face \"{}\"; it has no art", file, id));
    return faces;
}

std::shared_ptr<CosmeticRecipes> CosmeticRecipes::Load(const Engine::Assets& assets)
{
    auto recipes = std::make_shared<CosmeticRecipes>();
    // The four files are independent: one that cannot be loaded leaves its list empty and the next
    // is still read. Its numbers are not logged one by one then, because the reader is never
    // called.
    if (auto json = assets.LoadJsonFile(SkinsFile))
        recipes->Skins = ReadSkins(*json, SkinsFile, Constants::Inv::SKINS_MAX_ID);
    // Users of the result can count on one skin being there. The stand-by skin has the default
    // UID, so FindSkin still returns null for other numbers and callers must handle that.
    if (recipes->Skins.empty())
    {
        Engine::Log::Error(fmt::format("[Configs] {}: no usable skin; using one plain skin", SkinsFile));
        recipes->Skins.push_back(SafeSkin());
    }
    if (auto json = assets.LoadJsonFile(HatsFile))
        recipes->Hats = ReadParts(*json, HatsFile, "Hats", Constants::Inv::HATS_MAX_ID);
    if (auto json = assets.LoadJsonFile(HandsFile))
        recipes->Hands = ReadParts(*json, HandsFile, "Hands", Constants::Inv::HANDS_MAX_ID);
    if (auto json = assets.LoadJsonFile(FacesFile))
        recipes->Faces = ReadFaces(*json, FacesFile, Constants::Inv::FACES_MAX_ID);
    return recipes;
}

namespace
{
// The first match is the only one, since ForEachRecipe refuses repeats. The pointer leads into the
// vector, so it holds while the owning CosmeticRecipes lives and the list is not changed.
template <class Recipe> const Recipe* FindByUid(const std::vector<Recipe>& list, const std::string& uid)
{
    for (const Recipe& r : list)
        if (r.UID == uid)
            return &r;
    return nullptr;
}
} // namespace

const SkinRecipe* CosmeticRecipes::FindSkin(const std::string& uid) const
{
    return FindByUid(Skins, uid);
}
const PartRecipe* CosmeticRecipes::FindHat(const std::string& uid) const
{
    return FindByUid(Hats, uid);
}
const PartRecipe* CosmeticRecipes::FindHands(const std::string& uid) const
{
    return FindByUid(Hands, uid);
}

// The name is reduced with AdjustName exactly as in ReadFaces. If the two differed, a face
// accepted there could not be found here.
const Engine::ArtRecipe* CosmeticRecipes::FindFace(const std::string& uid) const
{
    for (const Engine::ArtRecipe& f : Faces)
        if (Pawn3dSkinsSO::AdjustName(f.name) == uid)
            return &f;
    return nullptr;
}

} // namespace Nemora
