/*
 * Reads and changes the statistics map and converts it to and from JSON. The map is optional, and
 * both directions keep the difference between no map, written as null, and an empty one, written
 * as {}.
 */
#include "game/General/Stats.h"

#include "framework/General/Items/Item.h"
#include "framework/General/Persistence/RecordJson.h"

namespace Nemora
{

int Stats::Get(const std::string& UID) const
{
    if (UID.empty() || !Data)
        return 0;
    const int* value = Data->Find(UID);
    return value != nullptr ? *value : 0;
}

int Stats::Update(const std::string& UID, int Delta, bool bSet)
{
    if (UID.empty())
        return 0;
    if (!Data)
        Data.emplace();
    // With 5 stored and Delta 3, adding gives 8 and setting gives 3.
    if (int* value = Data->Find(UID))
    {
        *value = bSet ? Delta : Corvant::Item::SaturatingAdd(*value, Delta);
        return *value;
    }
    return *Data->Emplace(UID, Delta).first;
}

void ToJson(nlohmann::ordered_json& j, const Stats& value)
{
    j = nlohmann::ordered_json::object();
    if (!value.Data)
    {
        j["Data"] = nullptr;
        return;
    }
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    for (const auto& [key, stat] : *value.Data)
        data[key] = stat;
    j["Data"] = std::move(data);
}

bool FromJson(const nlohmann::ordered_json& j, Stats& out, std::string& error)
{
    if (!j.is_object())
    {
        error = "statistics must be an object";
        return false;
    }
    // Parsing fills a local object that is moved to out only at the end, so a failure halfway
    // leaves out as it was.
    Stats stats;
    auto data = j.find("Data");
    // A missing "Data" is accepted like null: both leave the map absent.
    if (data != j.end() && !data->is_null())
    {
        if (!data->is_object())
        {
            error = "Data: expected an object or null";
            return false;
        }
        stats.Data.emplace();
        for (auto it = data->begin(); it != data->end(); ++it)
        {
            int value = 0;
            if (!Corvant::RecordJson<int>::Read(it.value(), value, error))
            {
                // Puts the path before the reader's own message, so a bad entry reads "Data.Kills:
                // ..." and can be found.
                error = "Data." + it.key() + ": " + error;
                return false;
            }
            stats.Data->Emplace(it.key(), value);
        }
    }
    out = std::move(stats);
    return true;
}

} // namespace Nemora
