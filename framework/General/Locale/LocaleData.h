#pragma once
// The contents of one language file: its language code and its texts in file order, as stored in
// the built-in text resource "Locale_<code>":
//   {"LanguageCode":"en","Data":[{"SID":"SID_TIME_FORMAT","LString":"d,h,m,s"}, ...]}
// A new record has an empty (null) code and no entries. A null element of "Data" is kept as an
// empty slot (the dictionary skips it); a null or missing "LanguageCode" reads as empty.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/General/Locale/LocaleEntry.h"

namespace Corvant
{

class LocaleData
{
  public:
    std::string LanguageCode;
    std::vector<std::optional<LocaleEntry>> Data;

    LocaleData() = default;
    explicit LocaleData(std::string languageCode) : LanguageCode(std::move(languageCode)) {}

    // "Locale_" + code + ".json" when json, else + ".bytes".
    std::string GetFileName(bool json) const;
};

// Reads a language file (outside data). A member of the wrong JSON type makes the whole file
// unreadable: false, with the reason. Unknown members are ignored; the code is not checked here.
bool FromJson(const nlohmann::ordered_json& j, LocaleData& out, std::string& error);

} // namespace Corvant
