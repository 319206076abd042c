/*
 * Turns one language file's JSON into a LocaleData record: the language code first, then each
 * element of Data through LocaleEntry's FromJson. The work goes into a local record that replaces
 * the caller's only once every element has been read, so a failure leaves out as it was.
 */
#include "framework/General/Locale/LocaleData.h"

#include "framework/General/Persistence/RecordJson.h"

namespace Corvant
{

std::string LocaleData::GetFileName(bool json) const
{
    return "Locale_" + LanguageCode + (json ? ".json" : ".bytes");
}

bool FromJson(const nlohmann::ordered_json& j, LocaleData& out, std::string& error)
{
    if (!j.is_object())
    {
        error = "expected an object";
        return false;
    }
    std::optional<std::string> code;
    if (!ReadJsonMember(j, "LanguageCode", code, error))
        return false;
    LocaleData data(code.value_or(std::string()));

    const auto entries = j.find("Data");
    if (entries != j.end() && !entries->is_null())
    {
        if (!entries->is_array())
        {
            error = "Data: expected an array";
            return false;
        }
        data.Data.reserve(entries->size());
        for (std::size_t i = 0; i < entries->size(); ++i)
        {
            const auto& e = (*entries)[i];
            if (e.is_null())
            {
                // The empty slot keeps later entries at the index they have in the file.
                data.Data.emplace_back(std::nullopt);
                continue;
            }
            LocaleEntry entry;
            if (!FromJson(e, entry, error))
            {
                // The entry's own reason gains its position, as in "Data[3]: expected an object".
                error = "Data[" + std::to_string(i) + "]: " + error;
                return false;
            }
            data.Data.emplace_back(std::move(entry));
        }
    }
    out = std::move(data);
    return true;
}

} // namespace Corvant
