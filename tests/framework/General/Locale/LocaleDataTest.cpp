#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/General/Locale/LocaleData.h"

namespace
{
using Corvant::LocaleData;
using nlohmann::ordered_json;

// The text must be well-formed JSON: parse throws on a syntax error, and only a refusal by
// FromJson comes back as nullopt with problem filled.
std::optional<LocaleData> Read(const char* text, std::string& problem)
{
    LocaleData d;
    if (!Corvant::FromJson(ordered_json::parse(text), d, problem))
        return std::nullopt;
    return d;
}

TEST(LocaleData, NewRecordHasNullCodeAndNoEntries)
{
    LocaleData d;
    EXPECT_TRUE(d.LanguageCode.empty());
    EXPECT_TRUE(d.Data.empty());
    EXPECT_EQ(LocaleData("ru").LanguageCode, "ru");
}

TEST(LocaleData, FileNameDependsOnFormat)
{
    const LocaleData d("ru");
    EXPECT_EQ(d.GetFileName(true), "Locale_ru.json");
    EXPECT_EQ(d.GetFileName(false), "Locale_ru.bytes");
}

TEST(LocaleData, ReadsEntriesInFileOrderKeepingNullSlots)
{
    std::string problem;
    const auto d = Read(R"({"LanguageCode":"en","Extra":1,"Data":[
        {"SID":"SID_A","LString":"x"}, null, {"SID":"SID_A","LString":null}, {"LString":"z"}]})",
                        problem);
    ASSERT_TRUE(d.has_value()) << problem;
    EXPECT_EQ(d->LanguageCode, "en");
    // Four slots for four elements: the null one and the repeated SID_A both stay, so index 3 is
    // still the entry without a SID.
    ASSERT_EQ(d->Data.size(), 4u);
    EXPECT_EQ(d->Data[0]->SID, "SID_A");
    EXPECT_EQ(d->Data[0]->LString, "x");
    EXPECT_FALSE(d->Data[1].has_value());
    EXPECT_EQ(d->Data[2]->LString, "");
    EXPECT_EQ(d->Data[3]->SID, "");
}

TEST(LocaleData, MissingOrNullMembersReadAsEmpty)
{
    for (const char* text : {R"({})", R"({"LanguageCode":null,"Data":null})"})
    {
        std::string problem;
        const auto d = Read(text, problem);
        ASSERT_TRUE(d.has_value()) << text;
        EXPECT_TRUE(d->LanguageCode.empty());
        EXPECT_TRUE(d->Data.empty());
    }
}

TEST(LocaleData, MembersOfTheWrongTypeMakeTheFileUnreadable)
{
    // The message is put together from the outside in, with zero-based indexes: the 7 after one
    // good entry is reported as "Data[1]".
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"([1,2])", "expected an object"},
        {R"("en")", "expected an object"},
        {R"({"LanguageCode":5})", "LanguageCode: expected a string or null"},
        {R"({"LanguageCode":"en","Data":{"SID":"A"}})", "Data: expected an array"},
        {R"({"LanguageCode":"en","Data":[{"SID":"A","LString":"a"},7]})", "Data[1]: expected an object"},
        {R"({"LanguageCode":"en","Data":[{"SID":1,"LString":"a"}]})",
         "Data[0]: SID: expected a string or null"},
        {R"({"LanguageCode":"en","Data":[{"SID":"A","LString":["a"]}]})",
         "Data[0]: LString: expected a string or null"},
    };
    for (const auto& [text, expected] : cases)
    {
        std::string problem;
        EXPECT_FALSE(Read(text, problem).has_value()) << text;
        EXPECT_EQ(problem, expected) << text;
    }
}

} // namespace
