#pragma once
// One text of a language file: the identifier (beginning "SID_") and its text. A null or missing
// member reads as the empty text.

#include <string>

#include <nlohmann/json.hpp>

namespace Corvant
{

struct LocaleEntry
{
    std::string SID;
    std::string LString;

    LocaleEntry() = default;
    LocaleEntry(std::string sid, std::string lString) : SID(std::move(sid)), LString(std::move(lString)) {}
};

// {"SID":"...","LString":"..."}; false (with the reason) for anything else than an object whose two
// members are strings, null or missing. Other members are ignored.
bool FromJson(const nlohmann::ordered_json& j, LocaleEntry& out, std::string& error);

} // namespace Corvant
