#include <gtest/gtest.h>

#include <map>
#include <string>

#include "framework/General/Locale/DeviceLanguage.h"

namespace
{
using Corvant::DeviceLanguage;

struct EnvCase
{
    std::map<std::string, std::string> env;
    std::string expected;
};

class DeviceLanguageFromEnvironment : public ::testing::TestWithParam<EnvCase>
{
};

TEST_P(DeviceLanguageFromEnvironment, TakesTheFirstSetVariableInPosixOrder)
{
    const EnvCase& c = GetParam();
    // An absent name gives null, as getenv does, while a variable set to an empty text gives a
    // pointer to an empty string. The pointers stay valid because the map belongs to the test
    // parameter.
    const auto reader = [&c](const char* name) -> const char*
    {
        const auto it = c.env.find(name);
        return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(DeviceLanguage::CodeFrom(reader), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceLanguageFromEnvironment,
    ::testing::Values(EnvCase{{}, ""},                          // nothing set
                      EnvCase{{{"LANG", "ru_RU.UTF-8"}}, "ru"}, // LANG only
                      EnvCase{{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "de_DE"}},
                              "de"}, // messages beat LANG
                      EnvCase{{{"LANG", "de_DE"}, {"LC_MESSAGES", "de_DE"}, {"LC_ALL", "ru_UA"}}, "ru"},
                      EnvCase{{{"LC_ALL", ""}, {"LANG", "ru_RU"}}, "ru"}, // empty counts as unset
                      EnvCase{{{"LC_ALL", "C"}, {"LANG", "ru_RU"}}, ""},  // C wins and has no language
                      EnvCase{{{"LANG", "EN_us"}}, "en"}));

TEST(DeviceLanguageName, ExtractsTheLanguagePart)
{
    // Names without a language, or whose first part is not all letters as in "1x_YY", give an
    // empty code.
    const std::map<std::string, std::string> cases = {
        {"ru_RU.UTF-8", "ru"}, {"ru", "ru"},  {"en_US", "en"}, {"sr@latin", "sr"}, {"pt-BR", "pt"}, {"C", ""},
        {"C.UTF-8", ""},       {"POSIX", ""}, {"", ""},        {"1x_YY", ""},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(DeviceLanguage::CodeOfLocaleName(name), code) << name;
}

} // namespace
