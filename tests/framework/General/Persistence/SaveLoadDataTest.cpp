/*
 * Checks how text registered with the world's asset service comes back, first as raw text and then
 * parsed into a small record. A name that is not registered and an empty text both give no value
 * and leave the log empty, while text that is present but unusable gives no value and logs one
 * error.
 */
#include <gtest/gtest.h>

#include "engine/Assets/Assets.h"
#include "framework/General/Persistence/SaveLoadData.h"
#include "tests/engine/EngineTestUtil.h"

using Corvant::SaveLoadData;

namespace
{
struct Phrase
{
    std::string Text;
    int Count = 0;
};
// Stops at the first failure: `&&` skips Count once Text has failed, so `error` describes the
// earliest problem.
bool FromJson(const nlohmann::ordered_json& j, Phrase& out, std::string& error)
{
    if (!j.is_object())
    {
        error = "expected an object";
        return false;
    }
    return Corvant::ReadJsonMember(j, "Text", out.Text, error) &&
           Corvant::ReadJsonMember(j, "Count", out.Count, error);
}

class SaveLoadDataTest : public EngineTest::WorldTest
{
};
} // namespace

TEST_F(SaveLoadDataTest, TextResourceIsReadAndAMissingOneIsSilentlyNone)
{
    world->GetService<Engine::Assets>().RegisterText("Locale_xx", "{\"Text\":\"hi\",\"Count\":2}");
    EXPECT_EQ(SaveLoadData::LoadTextFileFromRes("Locale_xx"), "{\"Text\":\"hi\",\"Count\":2}");
    EXPECT_FALSE(SaveLoadData::LoadTextFileFromRes("Locale_zz"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveLoadDataTest, ObjectResourceParsesIntoTheRecord)
{
    world->GetService<Engine::Assets>().RegisterText("Locale_xx", "{\"Text\":\"hi\",\"Count\":2}");
    const auto p = SaveLoadData::LoadObjectFromJSONRes<Phrase>("Locale_xx");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Text, "hi");
    EXPECT_EQ(p->Count, 2);
}

TEST_F(SaveLoadDataTest, MissingOrEmptyResourceIsNoneWithoutLogAndBadTextIsNoneWithOneError)
{
    world->GetService<Engine::Assets>().RegisterText("Empty", "");
    EXPECT_FALSE(SaveLoadData::LoadObjectFromJSONRes<Phrase>("Missing"));
    EXPECT_FALSE(SaveLoadData::LoadObjectFromJSONRes<Phrase>("Empty"));
    EXPECT_TRUE(log.Lines().empty());

    // The three texts fail at different stages: one is cut off and does not parse, one has a
    // number where Text needs a string, and one is valid JSON but not an object.
    for (const char* bad : {"{\"Text\":", "{\"Text\":5}", "[]"})
    {
        log.Clear();
        world->GetService<Engine::Assets>().RegisterText("Bad", bad);
        EXPECT_FALSE(SaveLoadData::LoadObjectFromJSONRes<Phrase>("Bad")) << bad;
        EXPECT_EQ(log.ErrorCount(), 1u) << bad;
    }
}
