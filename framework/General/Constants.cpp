/*
 * Turns a settings entry and a language value into text, with an empty string for "none".
 */
#include "framework/General/Constants.h"

#include "framework/Utils/FrameworkSettings.h"

namespace Corvant
{

std::string Constants::UserPrefKeys::UserEKey()
{
    const FrameworkSettings& s = FrameworkSettings::Current();
    return s.HasKeyMaterial() ? s.InstallIdKey : std::string();
}

std::string Constants::LangCode(Lang lang)
{
    // Values outside the enumeration match no case and reach the empty return below.
    switch (lang)
    {
    case Lang::en:
        return "en";
    case Lang::ru:
        return "ru";
    case Lang::NUM:
        break;
    }
    return {};
}

} // namespace Corvant
