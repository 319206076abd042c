/*
 * Reads art recipes from JSON and checks both the values and the exact log lines. Single recipes
 * go through ParseList by way of a helper that expects one result, and a LogCapture around each
 * case shows whether the reader complained. Bad members must fall back to their defaults without
 * losing the recipe around them. The last test takes the recipe files under the asset root through
 * loading, sanitising, writing back, parsing again and rendering, so an edit to those files can
 * fail it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/Art/ArtLibrary.h"
#include "engine/Art/ArtPainter.h"
#include "engine/Art/ArtRecipeJson.h"
#include "engine/Core/Log.h"
#include "engine/Platform/Paths.h"

using namespace Engine;

namespace
{

// A bare recipe object counts as a list of one. The name "art.json" is only a label that reappears
// in the log lines the tests look for. On an empty list the expectation fails but does not stop
// the test, so a default recipe is returned instead of calling front() on nothing.
ArtRecipe ParseOne(const std::string& text)
{
    auto list = ArtRecipeJson::ParseList(text, "art.json");
    EXPECT_EQ(list.size(), 1u) << text;
    return list.empty() ? ArtRecipe{} : list.front();
}

std::vector<std::filesystem::path> ArtFiles()
{
    std::vector<std::filesystem::path> files;
    // Recipe lists sit at the top of the art folder; sub-folders hold the game's own catalogues
    // (cosmetics), which the game's loader validates in their own shape.
    const auto dir = Paths::AssetRoot() / "Art";
    // Iterating over a missing folder would throw; the check turns that into an empty list, which
    // the calling test reports with the path.
    if (std::filesystem::is_directory(dir))
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().extension() == ".json")
                files.push_back(e.path());
    return files;
}

TEST(ArtRecipeJsonTest, ReadsShapesPaintsAndShorthands)
{
    LogCapture log;
    const ArtRecipe r = ParseOne(R"({"name": "T_Boost", "width": 128, "height": 96, "border": [4, 5, 6, 7],
        "layers": [
          {"shape": "circle", "center": [0.5, 0.4], "radius": 0.3, "paint": "#FF000080", "shadow": true},
          {"shape": "icon", "icon": "magnet", "paint": {"kind": "radial", "color": "#112233", "color2": "#445566",
                                                        "from": [0.2, 0.3], "radius": 0.7},
           "accent": "#FFFFFF", "outline": 0.02, "outlineColor": "#000000", "rotation": 30},
          {"shape": "polygon", "points": [[0, -1], [1, 1], [-1, 1]], "shadow": {"offset": [0.1, 0.2], "enabled": false}}]})");
    // The text after << is evaluated only when the expectation fails, and then there is a first
    // line to show. On success front() is not called on the empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    EXPECT_EQ(r.name, "T_Boost");
    EXPECT_EQ(r.width, 128);
    EXPECT_EQ(r.height, 96);
    EXPECT_EQ(r.border, Vector4(4, 5, 6, 7));
    ASSERT_EQ(r.layers.size(), 3u);
    EXPECT_EQ(r.layers[0].shape, ArtShape::Circle);
    EXPECT_EQ(r.layers[0].center, Vector2(0.5f, 0.4f));
    // A paint written as a plain colour string is short for a solid paint of that colour; the last
    // two hex digits, 80, give alpha 128.
    EXPECT_EQ(r.layers[0].paint.kind, ArtPaintKind::Solid);
    EXPECT_EQ(Colors::ToColor32(r.layers[0].paint.color), (Color32{255, 0, 0, 128}));
    EXPECT_TRUE(r.layers[0].shadow.enabled);
    EXPECT_EQ(r.layers[1].icon, ArtIcon::Magnet);
    EXPECT_EQ(r.layers[1].paint.kind, ArtPaintKind::Radial);
    EXPECT_EQ(Colors::ToColor32(r.layers[1].paint.color2), (Color32{0x44, 0x55, 0x66, 255}));
    EXPECT_FLOAT_EQ(r.layers[1].rotation, 30.0f);
    EXPECT_EQ(r.layers[2].points.size(), 3u);
    // "enabled": false switches off a shadow given as an object, yet its offset is still read and
    // kept.
    EXPECT_FALSE(r.layers[2].shadow.enabled);
    EXPECT_EQ(r.layers[2].shadow.offset, Vector2(0.1f, 0.2f));
}

TEST(ArtRecipeJsonTest, BadMembersAreLoggedAndKeepTheirDefaults)
{
    // Each case is one recipe with a single bad member and the full line it must log. The line
    // names the member by its path, such as layers[0].paint.color.
    struct Case
    {
        const char* json;
        const char* logLine;
    };
    const Case cases[] = {
        {R"({"layers": [{"shape": "hexagon"}]})",
         "[Art] art.json: layers[0].shape must be one of fill, circle, ring, roundedRect, line, polygon, "
         "regularPolygon, star, glow, icon, using the default"},
        {R"({"layers": [{"paint": "#GG0000"}]})",
         "[Art] art.json: layers[0].paint must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", using the default"},
        {R"({"layers": [{"paint": {"color": 7}}]})", "[Art] art.json: layers[0].paint.color must be a colour "
                                                     "\"#RRGGBB\" or \"#RRGGBBAA\", using the default"},
        {R"({"layers": [{"center": [1]}]})",
         "[Art] art.json: layers[0].center must be [x, y], using the default"},
        {R"({"layers": [{"shadow": 5}]})",
         "[Art] art.json: layers[0].shadow must be an object (a shadow or true/false), ignored"},
        {R"({"layers": [{"radius": "big"}]})",
         "[Art] art.json: layers[0].radius must be a number, using the default"},
        {R"({"layers": [{"sides": 2.5}]})",
         "[Art] art.json: layers[0].sides must be an integer, using the default"},
        {R"({"layers": [{"colour": "#FFFFFF"}]})", "[Art] art.json: unknown member 'layers[0].colour'"},
        {R"({"border": [1, 2]})",
         "[Art] art.json: border must be [left, bottom, right, top], using the default"},
        {R"({"width": "wide"})", "[Art] art.json: width must be an integer, using the default"},
    };
    const ArtLayer defaults;
    for (const Case& c : cases)
    {
        LogCapture log;
        const ArtRecipe r = ParseOne(c.json);
        EXPECT_TRUE(log.Contains(c.logLine))
            << c.json << "\n  got: " << (log.Lines().empty() ? "" : log.Lines()[0].text);
        EXPECT_EQ(r.width, ArtRecipe{}.width);
        EXPECT_EQ(r.border, Vector4(0.0f));
        // A reader that logged the problem but still stored part of the bad value would fail here.
        // The border and width cases have no layers, so for them the loop does nothing.
        for (const ArtLayer& l : r.layers)
        {
            EXPECT_EQ(l.shape, defaults.shape);
            EXPECT_EQ(l.paint, defaults.paint);
            EXPECT_EQ(l.center, defaults.center);
            EXPECT_EQ(l.shadow, defaults.shadow);
            EXPECT_EQ(l.radius, defaults.radius);
            EXPECT_EQ(l.sides, defaults.sides);
        }
    }
}

TEST(ArtRecipeJsonTest, LayersThatAreNotObjectsAreSkippedAndMalformedFilesGiveNothing)
{
    {
        LogCapture log;
        // Entries of the wrong type are dropped one by one, and the recipe that held them
        // survives.
        EXPECT_TRUE(ParseOne(R"({"layers": [3, "circle", null]})").layers.empty());
        // Layers are numbered by their place in the file, counting from 0, so the string "circle"
        // is layers[1].
        EXPECT_EQ(log.Count("[Art] art.json: layers[1] must be an object (a layer), ignored"), 1u);
    }
    // The texts are an empty file, a truncated object, a valid value that is no recipe, and a
    // recipe list of the wrong type.
    for (const char* text : {"", "{", "true", R"({"recipes": "none"})"})
    {
        LogCapture log;
        const auto list = ArtRecipeJson::ParseList(text, "bad.json");
        EXPECT_EQ(log.ErrorCount(), 1u) << text;
        // Either no recipe or one with nothing but defaults is accepted, so that no half-read
        // values get through.
        EXPECT_TRUE(list.empty() || list[0] == ArtRecipe{}) << text;
    }
}

TEST(ArtRecipeJsonTest, StarterRecipesRoundTripAndRenderCleanly)
{
    const auto files = ArtFiles();
    ASSERT_FALSE(files.empty()) << "no recipes under " << (Paths::AssetRoot() / "Art");
    for (const auto& file : files)
    {
        // The capture spans all the work on one file, so the check at the end also covers messages
        // from parsing the written text and from rendering.
        LogCapture log;
        const auto recipes = ArtLibrary::LoadRecipes(file);
        ASSERT_FALSE(recipes.empty()) << file;
        for (const ArtRecipe& r : recipes)
        {
            SCOPED_TRACE(r.name);
            ArtRecipe sane = r;
            // True means that nothing had to be repaired. The copy is needed because Sanitize
            // changes its argument, while the round trip compares against the recipe as loaded.
            EXPECT_TRUE(ArtPainter::Sanitize(sane));
            const std::string text = ArtRecipeJson::ToJson(r).dump();
            // A recipe field that is compared but not written, or not read back, fails here once a
            // file gives it a value other than its default.
            EXPECT_EQ(ParseOne(text), r);
            const Image img = ArtPainter::Render(r);
            EXPECT_EQ(img.Width(), r.width);
            EXPECT_TRUE(std::any_of(img.Pixels().begin(), img.Pixels().end(),
                                    [](Color32 p) { return p.a > 0; })); // something is drawn
        }
        EXPECT_TRUE(log.Lines().empty()) << file << ": " << log.Lines().front().text;
    }
}

} // namespace
