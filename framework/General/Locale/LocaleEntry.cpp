/*
 * Reads one identifier and text pair through optionals, so a null or missing member becomes empty
 * text and a member of the wrong type leaves out untouched.
 */
#include "framework/General/Locale/LocaleEntry.h"

#include <optional>

#include "framework/General/Persistence/RecordJson.h"

namespace Corvant
{

bool FromJson(const nlohmann::ordered_json& j, LocaleEntry& out, std::string& error)
{
    if (!j.is_object())
    {
        error = "expected an object";
        return false;
    }
    std::optional<std::string> sid, text;
    if (!ReadJsonMember(j, "SID", sid, error) || !ReadJsonMember(j, "LString", text, error))
        return false;
    out = LocaleEntry(sid.value_or(std::string()), text.value_or(std::string()));
    return true;
}

} // namespace Corvant
