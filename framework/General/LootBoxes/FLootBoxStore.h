#pragma once
// The player's row of loot-box slots, in slot order (an absent element is an empty slot), and the
// most ordinary (non-supply) boxes that may be opening at once.
//
// Saved form: {"Slots":[null or a box, ...],"SimultaneousOpeningBoxesCount":n}. Reading treats its
// input as outside data: any box that does not read refuses the row.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/General/LootBoxes/FLootBox.h"

namespace Corvant
{

class FLootBoxStore
{
  public:
    std::vector<std::optional<FLootBox>> Slots;
    int SimultaneousOpeningBoxesCount = 0;
};

void ToJson(nlohmann::ordered_json& j, const FLootBoxStore& value);
bool FromJson(const nlohmann::ordered_json& j, FLootBoxStore& out, std::string& error);

} // namespace Corvant
