/*
 * Converts a loot box to and from its saved JSON and answers what its UID and state mean. Reading
 * fills a local box and moves it out only when every member is accepted, so a refused box never
 * leaves out half filled.
 */
#include "framework/General/LootBoxes/FLootBox.h"

#include "framework/General/LootBoxes/LootBoxConfigSO.h"
#include "framework/General/Persistence/RecordJson.h"

namespace Corvant
{

bool FLootBox::IsSupply() const
{
    // "SUPPLY_SHOP" is a supply box; "MY_SUPPLY" is not, because only the beginning counts.
    return UID && !UID->empty() && UID->starts_with(LootBoxConfigSO::SupplyBoxPrefix);
}

const char* ToString(FLootBox::EState State)
{
    switch (State)
    {
    case FLootBox::EState::NONE:
        return "NONE";
    case FLootBox::EState::NEW:
        return "NEW";
    case FLootBox::EState::IDLE:
        return "IDLE";
    case FLootBox::EState::OPENING:
        return "OPENING";
    case FLootBox::EState::READY_TO_OPEN:
        return "READY_TO_OPEN";
    }
    return "?";
}

void ToJson(nlohmann::ordered_json& j, const FLootBox& value)
{
    j = nlohmann::ordered_json::object();
    j["UID"] = RecordJson<std::optional<std::string>>::Write(value.UID);
    j["OpenConditions"] = RecordJson<std::optional<Item>>::Write(value.OpenConditions);
    j["GACHAuid"] = RecordJson<std::optional<std::string>>::Write(value.GACHAuid);
    // The state is saved as its number, so renumbering EState would change the meaning of rows
    // already saved.
    j["State"] = static_cast<int>(value.State);
    j["TimeLabel"] = RecordJson<DateTime>::Write(value.TimeLabel);
    j["RewardAmount"] = value.RewardAmount;
}

bool FromJson(const nlohmann::ordered_json& j, FLootBox& out, std::string& error)
{
    if (!j.is_object())
    {
        error = "a loot box must be an object";
        return false;
    }
    FLootBox box;
    // READY_TO_OPEN is passed as the highest state accepted; a state added after it has to replace
    // it here, and needs its own case in ToString.
    if (!ReadJsonMember(j, "UID", box.UID, error) || !ReadJsonMember(j, "GACHAuid", box.GACHAuid, error) ||
        !ReadJsonEnum(j, "State", FLootBox::EState::READY_TO_OPEN, box.State, error) ||
        !ReadJsonMember(j, "TimeLabel", box.TimeLabel, error) ||
        !ReadJsonMember(j, "RewardAmount", box.RewardAmount, error) ||
        !ReadJsonMember(j, "OpenConditions", box.OpenConditions, error))
        return false;
    out = std::move(box);
    return true;
}

} // namespace Corvant
