#pragma once
// One loot box of a slot: its identifier, its timer (OpenConditions: Amount the whole seconds
// elapsed since TimeLabel, MaxAmount the seconds it needs), the reward roller's box rolled when it
// opens, its state, the universal date-time the timer counts from (the zero date-time: not
// started) and how many rewards one opening rolls. Copies are deep.
//
// Saved form: {"UID":...,"OpenConditions":{item} or null,"GACHAuid":...,"State":n,
// "TimeLabel":"<ISO 8601>","RewardAmount":n}, absent texts as null. Reading treats its input as
// outside data: a member of the wrong type, or a state outside the states, refuses the box; a
// missing member keeps its default.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/General/Items/Item.h"
#include "framework/Utils/DateTime.h"

namespace Corvant
{

class FLootBox
{
  public:
    enum class EState : int
    {
        NONE = 0,         // as authored, never acted on
        NEW = 1,          // just added, waiting to be acknowledged
        IDLE = 2,         // acknowledged, timer not running
        OPENING = 3,      // timer running
        READY_TO_OPEN = 4 // timer has run its full length
    };

    std::optional<std::string> UID;
    std::optional<Item> OpenConditions;
    std::optional<std::string> GACHAuid;
    EState State = EState::NONE;
    DateTime TimeLabel;
    int RewardAmount = 0;

    // UID is not empty and begins with LootBoxConfigSO's SupplyBoxPrefix ("SUPPLY", case-sensitive).
    bool IsSupply() const;
};

// The state's name ("NONE", ..., "READY_TO_OPEN"); "?" outside the states.
const char* ToString(FLootBox::EState State);

void ToJson(nlohmann::ordered_json& j, const FLootBox& value);
bool FromJson(const nlohmann::ordered_json& j, FLootBox& out, std::string& error);

} // namespace Corvant
