/*
 * Reads the loot-box configuration and finds catalogue boxes by UID. A successful read always
 * leaves GACHAData set, with its table built.
 */
#include "framework/General/LootBoxes/LootBoxConfigSO.h"

#include <algorithm>
#include <cctype>

#include "framework/General/Persistence/RecordJson.h"

namespace Corvant
{

namespace
{
bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    // Comparing sizes first keeps std::equal from reading past the end of b. The casts are needed
    // because tolower is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
} // namespace

const FLootBox* LootBoxConfigSO::GetBox(const std::string& UID) const
{
    if (UID.empty())
        return nullptr;
    for (const FLootBox& box : LootBoxes)
        if (box.UID && EqualIgnoringCase(*box.UID, UID))
            return &box;
    // The pointer returned above leads into LootBoxes and lasts only while that vector is
    // unchanged.
    return nullptr;
}

bool FromJson(const nlohmann::ordered_json& j, LootBoxConfigSO& out, std::string& error)
{
    if (!j.is_object())
    {
        error = "a loot-box configuration must be an object";
        return false;
    }
    LootBoxConfigSO config;
    if (!ReadJsonMember(j, "StoreSettings", config.StoreSettings, error) ||
        !ReadJsonMember(j, "LootBoxes", config.LootBoxes, error))
        return false;
    config.GACHAData = std::make_shared<GachaConfigSO>();
    if (!ReadJsonMember(j, "GACHAData", *config.GACHAData, error))
        return false;
    // Runs after the data is read, since the table is built from it.
    config.GACHAData->OnEnable();
    out = std::move(config);
    return true;
}

} // namespace Corvant
