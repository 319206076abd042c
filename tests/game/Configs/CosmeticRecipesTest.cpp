/*
 * Follows cosmetic recipes from JSON to art. CosmeticRecipes reads skins, parts, faces and single
 * solids, logging what is wrong and then dropping or repairing it; CosmeticMeshBuilder turns
 * recipes into meshes and colours, and CosmeticIconPainter turns a skin into an icon recipe. The
 * tests feed JSON built in memory or recipes filled by hand, so no configuration holder or asset
 * root is involved. The highest catalogue number is passed to the readers, which lets a test use a
 * range as small as 1 to 3.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/Art/ArtPainter.h"
#include "game/Configs/ConfigReader.h"
#include "game/Configs/CosmeticIconPainter.h"
#include "game/Configs/CosmeticMeshBuilder.h"
#include "game/Configs/CosmeticRecipes.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/game/Configs/ConfigTestUtil.h"

namespace
{
using Nemora::CosmeticMeshBuilder;
using Nemora::CosmeticRecipes;
using Nemora::MeshPrimitive;
using Nemora::SkinRecipe;
using NemoraTest::Json;

class CosmeticRecipesTest : public EngineTest::WorldTest
{
};

// Puts a good skin "1" at index 0 and the optional extra one at index 1, which is why the expected
// messages speak of Skins[1]. Null leaves the good skin alone.
nlohmann::json SkinsWith(const char* extra)
{
    // The braces make this an array of one. Without them it would be the skin object itself, and
    // push_back on an object throws.
    nlohmann::json list = {Json(R"({"UID": "1", "Main": "#112233", "Second": "#445566", "Belly": "#FFFFFF",
                                    "Accent": "#000000", "Pattern": "Spine", "Head": "Round", "Tail": "Taper"})")};
    if (extra)
        list.push_back(nlohmann::json::parse(extra));
    return {{"Skins", list}};
}

TEST_F(CosmeticRecipesTest, BadSkinRecipesAreLoggedAndLeftOutOrRepaired)
{
    struct Case
    {
        const char* recipe;
        const char* logged;
        // Counts the good skin too: 1 means the tested recipe was dropped, 2 that it was repaired
        // and kept.
        std::size_t kept;
    };
    // A bad identifier costs the whole recipe, since there is no number to file it under; other
    // faults are repaired. With the limit at 3, "4" is out of range, "02" is refused although it
    // reads as 2, and a bare number 2 is refused because the identifier must be text.
    const Case cases[] = {
        {R"({"UID": "0", "Main": "#FFFFFF"})", "Skins[1].UID: must be a number from 1 to 3, got \"0\"", 1},
        {R"({"UID": "4", "Main": "#FFFFFF"})", "Skins[1].UID: must be a number from 1 to 3", 1},
        {R"({"UID": "02", "Main": "#FFFFFF"})", "Skins[1].UID: must be a number from 1 to 3", 1},
        {R"({"UID": 2, "Main": "#FFFFFF"})", "Skins[1].UID: expected a non-empty text", 1},
        {R"({"UID": "1", "Main": "#FFFFFF"})", "Skins[1].UID: repeats \"1\"", 1},
        {R"({"UID": "2", "Main": "red"})",
         "Skins[1].Main: expected \"#RRGGBB\" or \"#RRGGBBAA\", got \"red\"", 2},
        {R"({"UID": "2", "Main": "#12345G"})", "Skins[1].Main: expected", 2},
        {R"({"UID": "2", "Pattern": "Plaid"})", "Skins[1].Pattern: expected one of Solid, Spine", 2},
        {R"({"UID": "2", "Head": 3})", "Skins[1].Head: expected one of Round, Long, Wide, Bean", 2},
        {R"({"UID": "2", "PatternWidth": 4})", "Skins[1].PatternWidth: must lie in (0, 1]", 2},
        {R"({"UID": "2", "Extras": [{"Shape": "Ellipsoid", "Center": [0, 0, 0], "Radii": [-1, 1, 1], "Color": "#FFFFFF"}]})",
         "Skins[1].Extras[0].Radii: expected [x, y, z] with each in [0.01, 2]", 2},
        {R"({"UID": "2", "Extras": [{"Shape": "Cube", "Center": [0, 0, 0], "Color": "#FFFFFF"}]})",
         "Skins[1].Extras[0].Shape: expected one of Ellipsoid, Frustum, Torus", 2},
        {R"({"UID": "2", "Extras": [{"Shape": "Frustum", "Center": [0, 0, 9], "Bottom": 1, "Top": 1, "Height": 0, "Color": "#FFFFFF"}]})",
         "Skins[1].Extras[0].Center", 2},
    };
    for (const Case& c : cases)
    {
        // Several cases expect the same opening words, so a line left from the case before could
        // satisfy the next one.
        log.Clear();
        const auto skins = CosmeticRecipes::ReadSkins(SkinsWith(c.recipe), "Skins.json", 3);
        EXPECT_TRUE(log.ContainsSubstring(c.logged)) << c.recipe;
        EXPECT_EQ(skins.size(), c.kept) << c.recipe;
        // The good skin must stay first and unchanged. In the repeated "1" case this shows that
        // the later white recipe does not replace it.
        EXPECT_EQ(skins.front().Main, Engine::Colors::FromHex("#112233"))
            << "the good recipe is read: " << c.recipe;
    }
}

TEST_F(CosmeticRecipesTest, CatalogueNumbersWithoutARecipeAreLogged)
{
    // Only the log matters here. Of the numbers 1 to 3 just "1" has a recipe, so 2 and 3 are
    // reported.
    CosmeticRecipes::ReadSkins(SkinsWith(nullptr), "Skins.json", 3);
    EXPECT_TRUE(log.ContainsSubstring("Skins.json: Skins: no recipe for skin \"2\"; it has no art"));
    EXPECT_TRUE(log.ContainsSubstring("no recipe for skin \"3\""));
    EXPECT_FALSE(log.ContainsSubstring("no recipe for skin \"1\""));
}

TEST_F(CosmeticRecipesTest, PartsWithoutSolidsOrWithTooManyAreHandled)
{
    nlohmann::json solids = nlohmann::json::array();
    // Three over the limit of 24 gives the 27 named in the expected message.
    for (int i = 0; i < CosmeticRecipes::MaxSolids + 3; ++i)
        solids.push_back(Json(
            R"({"Shape": "Ellipsoid", "Center": [0, 0, 0], "Radii": [0.1, 0.1, 0.1], "Color": "#FFFFFF"})"));
    // Three hats with one trait each: an empty part list, too many parts, and no part list.
    // Messages count from 0, so Hats[0] is the hat with identifier "1".
    const nlohmann::json hats = {{"Hats",
                                  {{{"UID", "1"}, {"Parts", nlohmann::json::array()}},
                                   {{"UID", "2"}, {"Parts", solids}},
                                   {{"UID", "3"}}}}};
    const auto parts = CosmeticRecipes::ReadParts(hats, "Hats.json", "Hats", 3);
    EXPECT_TRUE(log.ContainsSubstring("Hats[0].Parts: holds no solid; using nothing (recipe left out)"));
    EXPECT_TRUE(log.ContainsSubstring("Hats[1].Parts: holds 27 solids, more than 24"));
    EXPECT_TRUE(log.ContainsSubstring("Hats[2].Parts: missing"));
    // Only hat "2" is left: too many solids are cut down to the limit, while having none drops the
    // recipe. The size must hold before parts[0] is read.
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].UID, "2");
    EXPECT_EQ(parts[0].Parts.size(), static_cast<std::size_t>(CosmeticRecipes::MaxSolids));
}

TEST_F(CosmeticRecipesTest, FacesMustBeNamedAfterTheirNumber)
{
    // With the highest number at 2 only the first recipe survives: "Smile" has the wrong form, the
    // third repeats a name and 9 is out of range. That leaves face 2 without a recipe, which is
    // logged as well.
    const auto faces = CosmeticRecipes::ReadFaces(
        Json(
            R"({"recipes": [{"name": "T_Face_1"}, {"name": "Smile"}, {"name": "T_Face_1"}, {"name": "T_Face_9"}]})"),
        "Faces.json", 2);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_TRUE(
        log.ContainsSubstring("Faces.json: recipes[1].name: must be \"T_Face_<1 to 2>\", got \"Smile\""));
    EXPECT_TRUE(log.ContainsSubstring("recipes[2].name: repeats \"T_Face_1\""));
    EXPECT_TRUE(log.ContainsSubstring("recipes[3].name: must be"));
    EXPECT_TRUE(log.ContainsSubstring("no recipe for face \"2\""));
}

TEST_F(CosmeticRecipesTest, SolidsFaceOutwardsAndUpIsTowardsTheViewer)
{
    for (const char* shape : {"Ellipsoid", "Frustum", "Torus"})
        for (bool mirrored : {false, true})
        {
            // One object carries the measures for all three shapes. The solid is tilted and off
            // centre, so the check does not rest on a symmetric placement at the origin.
            const nlohmann::json j = {{"Shape", shape},
                                      {"Center", {0.3, 0.1, 0.2}},
                                      {"Rotation", {20, -35, 10}},
                                      {"Radii", {0.3, 0.2, 0.25}},
                                      {"Bottom", 0.3},
                                      {"Top", 0.1},
                                      {"Height", 0.5},
                                      {"Ring", 0.3},
                                      {"Tube", 0.1},
                                      {"Color", "#FF0000"}};
            const MeshPrimitive p = CosmeticRecipes::ReadSolid(Nemora::ConfigReader(j, "test"));
            Engine::Mesh mesh;
            // Mirroring turns the winding of a triangle around, so the builder has to reverse the
            // corner order of a mirrored solid or its faces would point inwards.
            CosmeticMeshBuilder::AppendPrimitive(mesh, p, mirrored);
            mesh.RecalculateNormals();
            ASSERT_TRUE(mesh.IsValid()) << shape;
            // Adds the signed volumes of the tetrahedra between the origin and each triangle. For
            // a closed mesh the sum is positive when the triangles wind outwards, wherever the
            // solid lies. The corners (1,0,0), (0,1,0), (0,0,1) give +1/6; swapping two of them
            // gives -1/6.
            double volume = 0.0;
            // Written as t + 2 < size because size - 2 would wrap around for an empty mesh. An
            // empty mesh then sums to 0 and fails the check below.
            for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
            {
                const auto& a = mesh.positions[mesh.indices[t]];
                const auto& b = mesh.positions[mesh.indices[t + 1]];
                const auto& c = mesh.positions[mesh.indices[t + 2]];
                volume += glm::dot(a, glm::cross(b, c)) / 6.0;
            }
            EXPECT_GT(volume, 0.0) << shape << (mirrored ? " mirrored" : "");
        }
    // A frustum standing on the origin rises towards the viewer: negative z in the mesh.
    MeshPrimitive column;
    column.Shape = Nemora::EPrimitiveShape::Frustum;
    column.Height = 1.0f;
    Engine::Mesh mesh;
    CosmeticMeshBuilder::AppendPrimitive(mesh, column);
    float lowest = 0.0f;
    for (const auto& v : mesh.positions)
        lowest = std::min(lowest, v.z);
    // The frustum stands on its centre point rather than around it: height 1 reaches z = -1, where
    // a centred one would stop at -0.5.
    EXPECT_NEAR(lowest, -1.0f, 1e-5f);
}

TEST_F(CosmeticRecipesTest, MirroredPartsAreSymmetric)
{
    Nemora::PartRecipe hands;
    hands.Mirror = true;
    MeshPrimitive mitt;
    // Only the right-hand mitt is given; the one at x = -0.6 has to come from Mirror.
    mitt.Center = {0.6f, 0.1f, 0.0f};
    hands.Parts = {mitt};
    const auto mesh = CosmeticMeshBuilder::Part(hands, "SM_Hands_1");
    // Both start at 0, so without the mirrored copy minX would stay there and the comparison would
    // fail.
    float minX = 0.0f, maxX = 0.0f;
    for (const auto& v : mesh->positions)
    {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
    }
    EXPECT_NEAR(minX, -maxX, 1e-5f);
    // Also rules out an empty mesh, for which both limits would be 0 and pass as symmetric.
    EXPECT_GT(maxX, 0.8f);
}

TEST_F(CosmeticRecipesTest, SkinColoursFollowThePattern)
{
    // Starts from a complete recipe and gives the three colours distinct values, so each answer
    // shows which one was chosen.
    SkinRecipe s = CosmeticRecipes::SafeSkin();
    s.Main = Engine::Colors::Red;
    s.Second = Engine::Colors::Blue;
    s.Belly = Engine::Colors::White;
    // Directions in recipe space, where z points up towards the viewer, unlike the mesh with its
    // negated z.
    const Engine::Vector3 top(0, 0, 1), left(-1, 0, 0), right(1, 0, 0), below(0, 0, -1);
    s.Pattern = Nemora::ESkinPattern::Spine;
    EXPECT_EQ(CosmeticMeshBuilder::SkinColour(s, top), Engine::Colors::Blue);
    EXPECT_EQ(CosmeticMeshBuilder::SkinColour(s, left), Engine::Colors::Red);
    s.Pattern = Nemora::ESkinPattern::Split;
    EXPECT_EQ(CosmeticMeshBuilder::SkinColour(s, right), Engine::Colors::Blue);
    EXPECT_EQ(CosmeticMeshBuilder::SkinColour(s, left), Engine::Colors::Red);
    // Looking straight down, the belly colour wins over both halves of the split.
    EXPECT_EQ(CosmeticMeshBuilder::SkinColour(s, below), Engine::Colors::White) << "the belly underneath";
}

TEST_F(CosmeticRecipesTest, IconRecipesNeedNoRepairByThePainter)
{
    SkinRecipe s = CosmeticRecipes::SafeSkin();
    for (auto tail : {Nemora::ETailShape::None, Nemora::ETailShape::Bulb, Nemora::ETailShape::Spike})
        for (auto pattern :
             {Nemora::ESkinPattern::Spots, Nemora::ESkinPattern::Twin, Nemora::ESkinPattern::Rim})
        {
            s.Tail = tail;
            s.Pattern = pattern;
            Engine::ArtRecipe icon = Nemora::CosmeticIconPainter::SkinIcon(s, "icon");
            EXPECT_TRUE(Engine::ArtPainter::Sanitize(icon));
            EXPECT_EQ(icon.width, Nemora::CosmeticIconPainter::IconSize);
        }
    // The log is not cleared inside the loops, so an error from any of the nine combinations shows
    // up here.
    EXPECT_EQ(log.ErrorCount(), 0u);
}

} // namespace
