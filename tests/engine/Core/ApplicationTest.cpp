/*
 * Checks how the application opens web addresses, derives the device language, passes on the wish
 * to keep the screen awake and reports facts about the device. The language test changes the
 * environment of the whole process, so it saves the variables first and puts them back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Platform/Application.h"
#include "tests/engine/EngineTestUtil.h"

using namespace Engine;

TEST(ApplicationTest, OpensOnlyWebAddressesAndRecordsThem)
{
    LogCapture log;
    Application app;
    EXPECT_TRUE(app.OpenURL("https://example.invalid/privacy#terms"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "--help", ""})
        EXPECT_FALSE(app.OpenURL(bad)) << bad;
    ASSERT_EQ(app.OpenedURLs().size(), 1u);
    EXPECT_EQ(app.OpenedURLs()[0], "https://example.invalid/privacy#terms");
    // One error for each of the five refused addresses, and none of them was recorded.
    EXPECT_EQ(log.ErrorCount(), 5u);
}

TEST(ApplicationTest, DeviceLanguageComesFromTheLocaleEnvironment)
{
    struct Case
    {
        const char* lcAll;
        const char* lang;
        const char* expected;
    };
    // LC_ALL wins over LANG, an empty value counts as unset, and C, POSIX or nothing at all give
    // English.
    const Case cases[] = {{"", "ru_RU.UTF-8", "ru"}, {"", "en_GB.UTF-8", "en"}, {"de_DE", "ru_RU", "de"},
                          {"", "C.UTF-8", "en"},     {"", "", "en"},           {"", "POSIX", "en"}};
    const char* savedAll = std::getenv("LC_ALL");
    const char* savedMsg = std::getenv("LC_MESSAGES");
    const char* savedLang = std::getenv("LANG");
    // Copied because setenv may invalidate what getenv returned. From here on the old pointers
    // only tell whether a variable was set.
    const std::string keepAll = savedAll ? savedAll : "", keepMsg = savedMsg ? savedMsg : "",
                      keepLang = savedLang ? savedLang : "";
    // LC_MESSAGES ranks above LANG, so a value from the developer's machine could decide the
    // result.
    unsetenv("LC_MESSAGES");
    for (const Case& c : cases)
    {
        setenv("LC_ALL", c.lcAll, 1);
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(Application::DeviceLanguage(), c.expected) << c.lcAll << "/" << c.lang;
    }
    auto restore = [](const char* name, const char* was, const std::string& value) {
        if (was)
            setenv(name, value.c_str(), 1);
        else
            unsetenv(name);
    };
    restore("LC_ALL", savedAll, keepAll);
    restore("LC_MESSAGES", savedMsg, keepMsg);
    restore("LANG", savedLang, keepLang);
}

TEST(ApplicationTest, KeepAwakeReachesTheWindowHookAndFactsAreSane)
{
    static bool hookSaw = false;
    Application app;
    app.SetScreenSaverHook([](bool on) { hookSaw = on; });
    app.SetKeepScreenAwake(true);
    EXPECT_TRUE(app.KeepScreenAwake());
    EXPECT_TRUE(hookSaw);
    const DeviceFacts f = app.Facts();
    EXPECT_GT(f.cores, 0);
    EXPECT_GT(f.memoryMegabytes, 0u);
    EXPECT_FALSE(f.handheld);
}
