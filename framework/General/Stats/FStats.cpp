/*
 * Two optional ordered maps, one for reals and one for texts, are read and written through the
 * same pair of templates, so both kinds treat empty names and absent maps alike. Reals pass one
 * more gate: SetFloatStat turns away values that are not finite, and DeltaStat goes through it
 * too. The JSON side mirrors the maps, with null standing for an absent one, and FromJson fills a
 * separate bag that replaces the target only when all of it has been read.
 */
#include "framework/General/Stats/FStats.h"

#include <cmath>

#include "engine/Core/Log.h"
#include "framework/General/Persistence/RecordJson.h"
#include "framework/Utils/DateTime.h"

namespace Corvant
{

namespace
{
// The answer is a copy, and a stored 0 or empty text looks the same as a name that was never set.
template <class V> V Read(const std::optional<OrderedMap<V>>& Map, const std::string& UID)
{
    if (UID.empty() || !Map)
        return V{};
    const V* value = Map->Find(UID);
    return value != nullptr ? *value : V{};
}

template <class V> V Store(std::optional<OrderedMap<V>>& Map, const std::string& UID, const V& Value)
{
    if (UID.empty())
        return V{};
    // The map comes into being with its first value, so a bag that never held a text still saves
    // null for StringData.
    if (!Map)
        Map.emplace();
    // Looking up first lets an existing name take its new value in place, which keeps its position
    // in the order.
    if (V* existing = Map->Find(UID))
        *existing = Value;
    else
        Map->Emplace(UID, Value);
    return Value;
}

template <class V> nlohmann::ordered_json WriteMap(const std::optional<OrderedMap<V>>& Map)
{
    // Null and an empty object stay distinct, so an absent map reads back absent and an empty one
    // reads back empty.
    if (!Map)
        return nullptr;
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [key, value] : *Map)
        j[key] = value;
    return j;
}

template <class V>
bool ReadMap(const nlohmann::ordered_json& j, const char* name, std::optional<OrderedMap<V>>& out, std::string& error)
{
    auto it = j.find(name);
    // A missing or null member is a success that leaves out untouched; FromJson passes a fresh
    // bag, so the map stays absent.
    if (it == j.end() || it->is_null())
        return true;
    if (!it->is_object())
    {
        error = std::string(name) + ": expected an object or null";
        return false;
    }
    OrderedMap<V> map;
    for (auto e = it->begin(); e != it->end(); ++e)
    {
        V value{};
        if (!RecordJson<V>::Read(e.value(), value, error))
        {
            // The path goes in front of the inner reason: a bad value under "Wins" is reported as
            // "FloatData.Wins: " and then the reason.
            error = std::string(name) + "." + e.key() + ": " + error;
            return false;
        }
        map.Emplace(e.key(), std::move(value));
    }
    out = std::move(map);
    return true;
}
} // namespace

float FStats::GetFloat(const std::string& UID) const
{
    return Read(FloatData, UID);
}

std::string FStats::GetString(const std::string& UID) const
{
    return Read(StringData, UID);
}

float FStats::SetFloatStat(const std::string& UID, float NewValue)
{
    // The saved form has no text for them: a bag holding one would not read back.
    if (!std::isfinite(NewValue))
    {
        Engine::Log::Error("[ERROR] The stat " + UID + " cannot hold a value that is not finite");
        return GetFloat(UID);
    }
    return Store(FloatData, UID, NewValue);
}

std::string FStats::SetStringStat(const std::string& UID, const std::string& NewValue)
{
    return Store(StringData, UID, NewValue);
}

// A sum that overflows is caught by SetFloatStat: 3e38 + 3e38 becomes infinity, so it is logged
// and the old 3e38 stays and is answered.
float FStats::DeltaStat(const std::string& UID, float Delta)
{
    return SetFloatStat(UID, GetFloat(UID) + Delta);
}

FStats FStats::New()
{
    FStats stats;
    stats.SetFloatStat("SomeNumber", 123.0f);
    stats.SetStringStat("DateTime_Created", DateTime::UtcNow().ToIsoText());
    return stats;
}

void ToJson(nlohmann::ordered_json& j, const FStats& value)
{
    j = nlohmann::ordered_json::object();
    j["FloatData"] = WriteMap(value.FloatData);
    j["StringData"] = WriteMap(value.StringData);
}

bool FromJson(const nlohmann::ordered_json& j, FStats& out, std::string& error)
{
    if (!j.is_object())
    {
        error = "a stat bag must be an object";
        return false;
    }
    FStats stats;
    if (!ReadMap(j, "FloatData", stats.FloatData, error) || !ReadMap(j, "StringData", stats.StringData, error))
        return false;
    out = std::move(stats);
    return true;
}

} // namespace Corvant
