#pragma once
// The loot-box configuration asset: the slot template (one box per slot whose UID names a
// catalogue box, an empty or absent slot naming none, and the simultaneous-opening limit), the
// catalogue of complete boxes that slots receive copies of, and the reward roller's data for the
// boxes' GACHAuid values.
//
// Authored form (FromJson; every member optional):
//   {"StoreSettings":{"Slots":[{"UID":"SUPPLY_SHOP"}, null, ...],"SimultaneousOpeningBoxesCount":1},
//    "LootBoxes":[<box>, ...], "GACHAData":<reward table>}
// with <box> the saved form of FLootBox and <reward table> the reward roller's authored form. The
// roller's table is built (OnEnable) before returning.
//
// Contract: GetBox hands out a read-only view of the catalogue's own record; callers copy it before
// putting it in a slot.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/General/LootBoxes/FLootBox.h"
#include "framework/General/LootBoxes/FLootBoxStore.h"
#include "framework/General/Sales/GachaConfigSO.h"

namespace Corvant
{

class LootBoxConfigSO
{
  public:
    static constexpr const char* SupplyBoxPrefix = "SUPPLY";

    FLootBoxStore StoreSettings;
    std::vector<FLootBox> LootBoxes;
    std::shared_ptr<GachaConfigSO> GACHAData;

    // The first catalogue box whose UID equals the given one ignoring case (ASCII); none for an
    // empty identifier or no match.
    const FLootBox* GetBox(const std::string& UID) const;
};

bool FromJson(const nlohmann::ordered_json& j, LootBoxConfigSO& out, std::string& error);

} // namespace Corvant
