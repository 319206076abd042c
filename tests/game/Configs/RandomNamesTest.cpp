/*
 * Checks what counts as a nickname, how a table is read from JSON and how names are drawn from it.
 * Reading drops bad and repeated entries with a message, and a table left with no names takes the
 * built-in ones. GetName therefore has something to return even when the file is gone, and the
 * draws are scripted where the exact name matters.
 */
#include <gtest/gtest.h>

#include "game/Configs/RandomNames.h"
#include "tests/game/Configs/ConfigTestUtil.h"

namespace
{
using Nemora::RandomNames;
using NemoraTest::Json;

class RandomNamesTest : public NemoraTest::ConfigTest
{
};

TEST_F(RandomNamesTest, NicknameRule)
{
    // The shortest good name has 2 characters and the longest 22; the lists below hold one of 1
    // and one of 23. Each good name has at most one of the signs '%', '.', '@' and the curly
    // apostrophe, and the bad ones built from them have two.
    for (const char* good : {"Al", "Noodle_King", "Sir-Wiggles", "100%Wiggle", "Mr.Noodle", "Worm@Home",
                             "Bob\u2019sWorm", "TheVeryHungryNoodle123", "x1"})
        EXPECT_TRUE(RandomNames::IsValidName(good)) << good;
    for (const char* bad : {"", "A", "has space", "Two..Dots", "100%@Worm", "TheVeryHungryNoodle1234",
                            "Tab\tName", "Caf\u00e9", "semi;colon", "Bob\u2019s\u2019Worm"})
        EXPECT_FALSE(RandomNames::IsValidName(bad)) << bad;
}

TEST_F(RandomNamesTest, BadAndRepeatedEntriesAreLoggedAndLeftOut)
{
    const auto table = RandomNames::FromJson(
        Json(R"({"Names": ["Wiggles", "bad name", 7, "Wiggles", "Slinky"]})"), "Names.json");
    // The surviving names keep their order, and the messages count positions in the list as
    // written, so "Slinky" is second here though it stood at index 4.
    EXPECT_EQ(table->Names, (std::vector<std::string>{"Wiggles", "Slinky"}));
    EXPECT_TRUE(log.ContainsSubstring("Names.json: Names[1]: not a nickname"));
    EXPECT_TRUE(log.ContainsSubstring("Names.json: Names[2]: not a nickname"));
    EXPECT_TRUE(log.ContainsSubstring("Names.json: Names[3]: repeats \"Wiggles\""));
}

TEST_F(RandomNamesTest, AnEmptyOrBrokenTableFallsBackToTheBuiltInNames)
{
    // The second table isn't empty as written, but neither of its entries is a nickname, so it
    // ends up with none and falls back too.
    for (const char* text : {R"({"Names": []})", R"({"Names": [" ", ""]})", R"({"Other": 1})", "[]"})
    {
        log.Clear();
        const auto table = RandomNames::FromJson(nlohmann::json::parse(text), "Names.json");
        EXPECT_EQ(table->Names, RandomNames::BuiltIn()) << text;
        EXPECT_GT(log.ErrorCount() + log.Texts(Engine::LogLevel::Warning).size(), 0u) << text;
    }
}

TEST_F(RandomNamesTest, GetNameDrawsUniformlyFromTheShippedTableAndIsNeverEmpty)
{
    const auto table = RandomNames::Table();
    ASSERT_EQ(table->Names.size(), RandomNames::ExpectedCount);
    // The table holds 469 names, so 468 is the last index. The third value, 473, lies past the end
    // and must give the last name again.
    world->GetRandom().ScriptInts({0, 468, 468 + 5});
    EXPECT_EQ(RandomNames::GetName(), table->Names.front());
    EXPECT_EQ(RandomNames::GetName(), table->Names.back());
    EXPECT_EQ(RandomNames::GetName(), table->Names.back()) << "scripted values are clamped into [0, 469)";
    for (int i = 0; i < 200; ++i)
        EXPECT_FALSE(RandomNames::GetName().empty());
}

TEST_F(RandomNamesTest, AMissingFileIsReportedOnceAndTheBuiltInNamesServe)
{
    // Comes before the removal, so that the file is missing from the copy and the tests that read
    // the shipped table aren't affected.
    UseScratchCopy();
    Remove("Names/RandomNames.json");
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(RandomNames::GetName().empty());
    // Five draws must leave one message, so a missing file isn't reported again each time a name
    // is wanted.
    EXPECT_EQ(log.Count("[Configs] No nickname table at 'Assets/Nemora/Names/RandomNames.json'; using the "
                        "built-in names"),
              1u);
}

} // namespace
