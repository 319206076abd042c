/*
 * Converts the row of slots to and from JSON, passing each box through RecordJson. Empty slots are
 * written and read as null, so every box keeps its slot number and the row its length, which
 * LootBoxController compares with the template's when it loads.
 */
#include "framework/General/LootBoxes/FLootBoxStore.h"

#include "framework/General/Persistence/RecordJson.h"

namespace Corvant
{

void ToJson(nlohmann::ordered_json& j, const FLootBoxStore& value)
{
    nlohmann::ordered_json slots = nlohmann::ordered_json::array();
    for (const std::optional<FLootBox>& box : value.Slots)
        slots.push_back(box ? RecordJson<FLootBox>::Write(*box) : nlohmann::ordered_json(nullptr));
    j = nlohmann::ordered_json::object();
    j["Slots"] = std::move(slots);
    j["SimultaneousOpeningBoxesCount"] = value.SimultaneousOpeningBoxesCount;
}

bool FromJson(const nlohmann::ordered_json& j, FLootBoxStore& out, std::string& error)
{
    if (!j.is_object())
    {
        error = "a loot-box row must be an object";
        return false;
    }
    FLootBoxStore store;
    if (!ReadJsonMember(j, "SimultaneousOpeningBoxesCount", store.SimultaneousOpeningBoxesCount, error))
        return false;
    auto slots = j.find("Slots");
    if (slots != j.end() && !slots->is_null())
    {
        if (!slots->is_array())
        {
            error = "Slots: expected an array";
            return false;
        }
        for (std::size_t i = 0; i < slots->size(); ++i)
        {
            const nlohmann::ordered_json& element = (*slots)[i];
            if (element.is_null())
            {
                // Skipping the null instead would move later boxes down: [null, box] must give a
                // box in slot 1, not slot 0.
                store.Slots.emplace_back();
                continue;
            }
            FLootBox box;
            if (!RecordJson<FLootBox>::Read(element, box, error))
            {
                // The slot number is put before the box's own reason, so a bad third box reports
                // "Slots[2]: ...".
                error = "Slots[" + std::to_string(i) + "]: " + error;
                return false;
            }
            store.Slots.emplace_back(std::move(box));
        }
    }
    // Reached only when every slot was read; before this, out is untouched.
    out = std::move(store);
    return true;
}

} // namespace Corvant
