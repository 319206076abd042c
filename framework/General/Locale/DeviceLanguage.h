#pragma once
// The device's language, read from the POSIX locale environment the way the C library chooses the
// language of messages: LC_ALL, then LC_MESSAGES, then LANG, the first one set and not empty.
// Answers the lower-case language part of that locale name ("ru" for "ru_RU.UTF-8"), or the empty
// text when none is set or the name carries no language ("C", "POSIX").

#include <functional>
#include <string>
#include <string_view>

namespace Corvant
{

class DeviceLanguage
{
  public:
    // Reads one environment variable; nullptr when it is not set.
    using EnvReader = std::function<const char*(const char* name)>;

    // From this process's environment.
    static std::string Code();
    static std::string CodeFrom(const EnvReader& getEnv);
    // "ru_RU.UTF-8" -> "ru", "en_US" -> "en", "de" -> "de", "C" / "POSIX" / "" -> "".
    static std::string CodeOfLocaleName(std::string_view localeName);
};

} // namespace Corvant
