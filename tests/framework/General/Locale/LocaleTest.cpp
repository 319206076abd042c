#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/Assets/Json.h"
#include "engine/Prefs/Prefs.h"
#include "framework/General/Locale/Locale.h"
#include "framework/General/Persistence/Persistence.h"
#include "framework/Utils/TimerFormat.h"
#include "tests/engine/EngineTestUtil.h"

namespace
{
using Corvant::Constants;
using Corvant::Locale;
using Corvant::Persistence;
using Corvant::TimerFormat;

// The language files of the source tree (a shared definition of this path would be nicer).
std::filesystem::path SourceAssets()
{
    // This source file sits four directories below the root of the tree, so the path goes four
    // steps up from its folder and then into assets. lexically_normal folds the dots away without
    // touching the disk.
    return (std::filesystem::path(__FILE__).parent_path() / "../../../../assets").lexically_normal();
}

const std::vector<std::string> DefaultPostfixes = {"d", "h", "m", "s"};

class LocaleTest : public EngineTest::WorldTest
{
  protected:
    LocaleTest()
    {
        world->GetService<Engine::Assets>().SetRoot(SourceAssets());
        Locale::RegisterBuiltInLanguageFiles(world->GetService<Engine::Assets>());
    }

    // A language service on its own object, as the root manager holds it, started like the boot does.
    Locale* StartLocale(std::string deviceLanguage = "en")
    {
        locale = world->CreateGameObject("Locale")->AddComponent<Locale>();
        locale->DeviceLanguageSource = [deviceLanguage] { return deviceLanguage; };
        locale->Init();
        locale->OnInitDone.Add([this](bool loaded) { initResults.push_back(loaded); });
        return locale;
    }
    void StartAndFinish(std::string deviceLanguage = "en")
    {
        StartLocale(std::move(deviceLanguage));
        Tick(3);
        ASSERT_EQ(initResults.size(), 1u) << "OnInitDone must be raised exactly once";
    }
    void SetFile(const std::string& code, std::string text)
    {
        world->GetService<Engine::Assets>().RegisterText(Locale::ResourceName(code), std::move(text));
    }
    void RemoveFile(const std::string& code)
    {
        // A fresh registry without that language: the build lacks its file.
        world->GetService<Engine::Assets>() = Engine::Assets();
        world->GetService<Engine::Assets>().SetRoot(SourceAssets());
        if (code != "en")
            world->GetService<Engine::Assets>().RegisterTextFile("Locale_en", "Locale/Locale_en.json");
        if (code != "ru")
            world->GetService<Engine::Assets>().RegisterTextFile("Locale_ru", "Locale/Locale_ru.json");
    }
    std::vector<std::string> Errors() const { return log.Texts(Engine::LogLevel::Error); }

    Locale* locale = nullptr;
    std::vector<bool> initResults;
};

TEST_F(LocaleTest, FirstRunSavesTheLanguageFromTheDevice)
{
    const std::map<std::string, std::pair<int, std::string>> cases = {
        {"ru", {1, "Русский"}}, {"en", {0, "English"}}, {"de", {0, "English"}}, {"", {0, "English"}}};
    for (const auto& [device, expected] : cases)
    {
        world->GetService<Engine::Prefs>().DeleteAll();
        initResults.clear();
        StartAndFinish(device);
        EXPECT_EQ(world->GetService<Engine::Prefs>().GetInt("Lang", -1), expected.first) << device;
        EXPECT_EQ(Locale::GetText("SID_LANGUAGE_NAME"), expected.second) << device;
        EXPECT_EQ(static_cast<int>(locale->CurrentLanguage()), expected.first) << device;
        EXPECT_TRUE(initResults[0]);
    }
}

TEST_F(LocaleTest, SavedLanguageWinsOverTheDevice)
{
    Persistence::SetLang(Constants::Lang::en);
    StartAndFinish("ru");
    EXPECT_EQ(Locale::GetText("SID_LANGUAGE_NAME"), "English");
    EXPECT_EQ(world->GetService<Engine::Prefs>().GetInt("Lang", -1), 0);
}

TEST_F(LocaleTest, TextsArriveOneFrameAfterInitAndNotBefore)
{
    StartLocale("ru");
    // Until the file is in, no service is registered and GetText gives the identifier back as it
    // came. After the frame the same padded identifier is trimmed and found.
    EXPECT_EQ(Locale::I(), nullptr);
    EXPECT_EQ(Locale::GetText("  SID_LANGUAGE_NAME "), "  SID_LANGUAGE_NAME "); // unchanged, untrimmed
    EXPECT_TRUE(initResults.empty());
    Tick();
    ASSERT_EQ(initResults, std::vector<bool>{true});
    EXPECT_EQ(Locale::I(), locale);
    EXPECT_EQ(Locale::Get(), locale);
    EXPECT_EQ(Locale::GetText("  SID_LANGUAGE_NAME "), "Русский");
}

TEST_F(LocaleTest, MissingRussianFileFallsBackToEnglishAndKeepsTheSavedChoice)
{
    RemoveFile("ru");
    Persistence::SetLang(Constants::Lang::ru);
    StartAndFinish();
    EXPECT_EQ(Errors(), (std::vector<std::string>{"[ERROR] Can't load Language Data with Lang = ru",
                                                  "Can't load locale ru. Try to load English"}));
    EXPECT_EQ(Locale::GetText("SID_LANGUAGE_NAME"), "English");
    EXPECT_EQ(locale->CurrentLanguage(), Constants::Lang::en);
    EXPECT_TRUE(initResults[0]);
    EXPECT_EQ(world->GetService<Engine::Prefs>().GetInt("Lang", -1), 1);
}

// A file that is there but unusable counts as not loaded, so English takes over and the boot,
// which waits for OnInitDone, goes on.
TEST_F(LocaleTest, UnusableRussianFileFallsBackToEnglish)
{
    struct Case
    {
        std::string text;
        std::string reasonLine; // a line that must contain this, besides the loader's own
    };
    const std::vector<Case> cases = {
        {"{\"LanguageCode\":\"ru\",", "[ERROR] Unable to parse resource 'Locale_ru'"},
        {std::string(200, '[') + std::string(200, ']'), "[ERROR] Unable to parse resource 'Locale_ru'"},
        {R"({"LanguageCode":"ru","Data":5})",
         "[ERROR] Unable to parse resource 'Locale_ru': Data: expected an array"},
        {R"({"LanguageCode":"ru","Data":[{"SID":"SID_A","LString":3}]})",
         "[ERROR] Unable to parse resource 'Locale_ru': Data[0]: LString: expected a string or null"},
        {R"({"LanguageCode":"fr","Data":[{"SID":"SID_LANGUAGE_NAME","LString":"Français"}]})",
         "[ERROR] Language Data Locale_ru names no known language: \"fr\""},
        {R"({"LanguageCode":"RU","Data":[{"SID":"SID_LANGUAGE_NAME","LString":"Русский"}]})",
         "[ERROR] Language Data Locale_ru names no known language: \"RU\""},
        {R"({"Data":[{"SID":"SID_LANGUAGE_NAME","LString":"Русский"}]})",
         "[ERROR] Language Data Locale_ru names no known language: \"\""},
        {"", "[ERROR] Can't load Language Data with Lang = ru"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.substr(0, 60));
        log.Clear();
        initResults.clear();
        SetFile("ru", c.text);
        Persistence::SetLang(Constants::Lang::ru);
        StartAndFinish();
        EXPECT_TRUE(initResults[0]);
        EXPECT_EQ(Locale::GetText("SID_LANGUAGE_NAME"), "English");
        EXPECT_EQ(locale->CurrentLanguage(), Constants::Lang::en);
        EXPECT_TRUE(log.Contains("[ERROR] Can't load Language Data with Lang = ru"));
        EXPECT_TRUE(log.Contains("Can't load locale ru. Try to load English"));
        EXPECT_TRUE(log.ContainsSubstring(c.reasonLine));
        EXPECT_EQ(world->GetService<Engine::Prefs>().GetInt("Lang", -1), 1);
    }
}

TEST_F(LocaleTest, NoUsableFileStillRegistersAndReportsFalse)
{
    SetFile("ru", "not json");
    SetFile("en", R"({"LanguageCode":"xx"})");
    Persistence::SetLang(Constants::Lang::ru);
    StartAndFinish();
    EXPECT_FALSE(initResults[0]);
    // The service registers even without texts. GetText then trims the identifier and returns it,
    // unlike before registration, when it comes back unchanged.
    EXPECT_EQ(Locale::I(), locale);
    EXPECT_EQ(locale->CurrentLocaleDictionary(), nullptr);
    EXPECT_EQ(Locale::GetText("  SID_LANGUAGE_NAME\t"), "SID_LANGUAGE_NAME");
    EXPECT_EQ(TimerFormat::TimeIds(), DefaultPostfixes);
    EXPECT_TRUE(log.Contains("[ERROR] Can't load Language Data with Lang = en"));
}

TEST_F(LocaleTest, MissingEnglishFileIsNotRetried)
{
    RemoveFile("en");
    StartAndFinish("en");
    EXPECT_FALSE(initResults[0]);
    // A single error: English is itself the fallback, so no second attempt is announced.
    EXPECT_EQ(Errors(), std::vector<std::string>{"[ERROR] Can't load Language Data with Lang = en"});
}

TEST_F(LocaleTest, DictionaryKeepsTheFirstTextOfAnIdentifierAsWritten)
{
    // Six elements make three entries: the second SID_A, the empty SID and the null are skipped,
    // while " SID_B" keeps its blank and SID_NULL gets an empty text.
    SetFile("en", R"({"LanguageCode":"en","Data":[
        {"SID":"SID_A","LString":"x"}, {"SID":"SID_A","LString":"y"}, {"SID":"","LString":"z"},
        null, {"SID":" SID_B","LString":"w"}, {"SID":"SID_NULL","LString":null}]})");
    StartAndFinish();
    const Locale::Dictionary* d = locale->CurrentLocaleDictionary();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->size(), 3u);
    EXPECT_EQ(d->count(""), 0u);
    EXPECT_EQ(d->count(" SID_B"), 1u);

    // GetText trims only the identifier asked for. One that is missing comes back trimmed, but one
    // that is found with an empty text gives that empty text.
    const std::map<std::string, std::string> lookups = {
        {"SID_A", "x"},
        {"  SID_A\t", "x"},
        {"\xC2\xA0SID_A\xE3\x80\x80", "x"}, // no-break space and ideographic space around it
        {" SID_B", "SID_B"},                // stored with its blank, so never found
        {"SID_NULL", ""},
        {"SID_MISSING", "SID_MISSING"},
        {" SID_MISSING \n", "SID_MISSING"},
        {"", ""},
    };
    for (const auto& [sid, text] : lookups)
        EXPECT_EQ(Locale::GetText(sid), text) << sid;
    EXPECT_EQ(log.ErrorCount(), 0u); // a missing text is not an error
}

TEST_F(LocaleTest, FileWithoutEntriesLoadsButHasNoDictionary)
{
    SetFile("ru", R"({"LanguageCode":"ru","Data":[]})");
    Persistence::SetLang(Constants::Lang::ru);
    StartAndFinish();
    EXPECT_TRUE(initResults[0]);
    EXPECT_EQ(locale->CurrentLanguage(), Constants::Lang::ru);
    EXPECT_EQ(locale->CurrentLocaleDictionary(), nullptr);
    EXPECT_EQ(Locale::GetText("SID_LANGUAGE_NAME"), "SID_LANGUAGE_NAME");
}

TEST_F(LocaleTest, TimeFormatTextSetsTheDurationUnits)
{
    struct Case
    {
        std::string format; // empty: the file has no such text
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"д,ч,м,с", {"д", "ч", "м", "с"}},
        {"d, h, m, s", {"d", " h", " m", " s"}}, // parts are not trimmed
        {"a,b,c", DefaultPostfixes},             // fewer than four parts: unchanged
        {"1,2,3,4,5", {"1", "2", "3", "4", "5"}},
        {"", DefaultPostfixes},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        // The units are static and outlive a Locale, so the result of the former case must be
        // cleared, or "a,b,c" would find " h" and " m" still in place instead of the defaults.
        TimerFormat::SetTimePostfixes(DefaultPostfixes);
        initResults.clear();
        // The format goes into the JSON unescaped, so a case must not hold a quote or a backslash.
        // For "a,b,c" the entry reads {"SID":"SID_TIME_FORMAT","LString":"a,b,c"}.
        const std::string entry =
            c.format.empty() ? "" : R"({"SID":"SID_TIME_FORMAT","LString":")" + c.format + "\"}";
        SetFile("en", R"({"LanguageCode":"en","Data":[)" + entry + "]}");
        StartAndFinish();
        EXPECT_EQ(TimerFormat::TimeIds(), c.expected);
    }
}

TEST_F(LocaleTest, ChangeLanguageReplacesTextsAndSavesTheChoice)
{
    StartAndFinish("en");
    int changes = 0;
    locale->OnLanguageChangedEvent.Add([&changes] { ++changes; });

    locale->ChangeLanguage(Constants::Lang::ru);
    EXPECT_EQ(changes, 0); // the file loads on a later frame
    Tick(2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Locale::GetText("SID_LANGUAGE_NAME"), "Русский");
    EXPECT_EQ(locale->CurrentLanguage(), Constants::Lang::ru);
    EXPECT_EQ(world->GetService<Engine::Prefs>().GetInt("Lang", -1), 1);
    EXPECT_EQ(TimerFormat::TimeIds(), (std::vector<std::string>{"д", "ч", "м", "с"}));
}

TEST_F(LocaleTest, FailedChangeLanguageChangesNothing)
{
    StartAndFinish("en");
    int changes = 0;
    locale->OnLanguageChangedEvent.Add([&changes] { ++changes; });
    SetFile("ru", R"({"LanguageCode":"ru","Data":"broken"})");
    locale->ChangeLanguage(Constants::Lang::ru);
    locale->ChangeLanguage(Constants::Lang::NUM);
    Tick(2);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Locale::GetText("SID_LANGUAGE_NAME"), "English");
    EXPECT_EQ(world->GetService<Engine::Prefs>().GetInt("Lang", -1), 0);
    EXPECT_TRUE(log.Contains("[ERROR] Can't load Language Data with Lang = ru"));
    EXPECT_TRUE(log.Contains("[ERROR] Can't load Language Data with Lang = "));
}

TEST_F(LocaleTest, ChangeToAFileWithoutEntriesKeepsTheTexts)
{
    StartAndFinish("en");
    SetFile("ru", R"({"LanguageCode":"ru"})");
    locale->ChangeLanguage(Constants::Lang::ru);
    Tick(2);
    // The language moves on to Russian, but without entries the English dictionary stays in use. A
    // start with such a file differs: there is nothing to keep, so GetText returns identifiers.
    EXPECT_EQ(locale->CurrentLanguage(), Constants::Lang::ru);
    EXPECT_EQ(Locale::GetText("SID_LANGUAGE_NAME"), "English");
}

TEST_F(LocaleTest, ServiceGoneWithItsObject)
{
    StartAndFinish("ru");
    // The service unregisters within Destroy, with no frame between; GetText is then back to
    // returning its argument untrimmed.
    world->Destroy(&locale->gameObject());
    EXPECT_EQ(Locale::I(), nullptr);
    EXPECT_EQ(Locale::GetText(" SID_LANGUAGE_NAME"), " SID_LANGUAGE_NAME");
}

TEST(LocaleTrim, RemovesAsciiAndUnicodeSpaceAtBothEndsOnly)
{
    // Trimming goes by whole UTF-8 characters and not by single bytes. In these literals a hex
    // escape swallows each hex digit right after it, so the text that follows one must not begin
    // with 0 to 9 or A to F.
    const std::map<std::string, std::string> cases = {
        {"SID_A", "SID_A"},
        {" \t\r\n\v\fSID_A \t", "SID_A"},
        {"SID A", "SID A"},
        {"\xE2\x80\x83SID_A\xE2\x80\xA8", "SID_A"}, // em space, line separator
        {"\xC2\x85SID_A", "SID_A"},                 // next line
        {"\xE2\x80\x8BSID_A", "\xE2\x80\x8BSID_A"}, // zero-width space is not white space
        {"SID_\xD0\x96", "SID_\xD0\x96"},           // a Cyrillic letter at the end stays
        {"\xFF SID \xC2", "\xFF SID \xC2"},         // malformed bytes stop the trim
        {"   ", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Locale::TrimIdentifier(in), out) << in;
}

TEST(LocaleFiles, ShippedLanguagesHoldTheSameIdentifiers)
{
    // Collects the identifiers per language code. Both sets must match in the end, so a new
    // identifier has to go into both files, once in each and with a text.
    std::map<std::string, std::set<std::string>> sids;
    for (const char* code : {"en", "ru"})
    {
        const auto path = SourceAssets() / "Locale" / (std::string("Locale_") + code + ".json");
        const auto text = Engine::ReadTextFile(path);
        ASSERT_TRUE(text.has_value()) << path;
        const auto json = Engine::ParseOrderedJson(*text, path.string());
        ASSERT_TRUE(json.has_value());
        Corvant::LocaleData data;
        std::string problem;
        ASSERT_TRUE(Corvant::FromJson(*json, data, problem)) << problem;
        EXPECT_EQ(data.LanguageCode, code);
        for (const auto& e : data.Data)
        {
            ASSERT_TRUE(e.has_value());
            EXPECT_FALSE(e->LString.empty()) << e->SID;
            EXPECT_TRUE(sids[code].insert(e->SID).second) << "duplicate " << e->SID;
        }
    }
    EXPECT_EQ(sids["en"], sids["ru"]);
    EXPECT_EQ(sids["en"].count("SID_TIME_FORMAT"), 1u);
}

} // namespace
