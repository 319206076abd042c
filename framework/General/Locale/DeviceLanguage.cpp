/*
 * Turns the first non-empty locale variable into a lower-case language code, reading variables
 * through a replaceable function.
 */
#include "framework/General/Locale/DeviceLanguage.h"

#include <cctype>
#include <cstdlib>

namespace Corvant
{

std::string DeviceLanguage::Code()
{
    return CodeFrom([](const char* name) -> const char* { return std::getenv(name); });
}

std::string DeviceLanguage::CodeFrom(const EnvReader& getEnv)
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = getEnv ? getEnv(name) : nullptr;
        // The first non-empty value decides alone: with LC_ALL set to C and LANG to ru_RU, the
        // answer is empty and LANG is not consulted.
        if (value != nullptr && *value != '\0')
            return CodeOfLocaleName(value);
    }
    return {};
}

std::string DeviceLanguage::CodeOfLocaleName(std::string_view localeName)
{
    if (localeName == "C" || localeName == "POSIX" || localeName.starts_with("C."))
        return {};
    std::string code;
    for (char c : localeName)
    {
        if (c == '_' || c == '.' || c == '@' || c == '-')
            break;
        // The cast matters because isalpha and tolower are undefined for negative char values.
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return {}; // not a locale name we understand
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return code;
}

} // namespace Corvant
