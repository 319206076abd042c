#pragma once
// The reward roller's configuration asset: the authored bundles and boxes. OnEnable (called by
// whoever loads the asset, once its lists are filled) builds the look-up table by box identifier,
// where the first box of an identifier wins; with no boxes it logs "GACHA boxes config is empty!"
// and leaves the table as it was (none on a fresh asset).
//
// Authored form (FromJson), every member optional:
//   {"MultiBoxes":[{"UID":"...","GachaBoxes":[<item>, ...]}],
//    "Boxes":[{"BoxUID":"PricedPowerUps","RewardsList":[{"Item":<item or null>,"Weight":3}, ...]}]}
// with <item> = {"Type":"Powerup","UID":"SpeedUp","Amount":1,"MaxAmount":2}.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/General/Sales/BoxData.h"
#include "framework/General/Sales/GachaMultiBox.h"

namespace Corvant
{

class GachaConfigSO
{
  public:
    std::vector<GachaMultiBox> MultiBoxes;
    std::vector<BoxData> Boxes;

    void OnEnable();

    // The box of that identifier from the table; null when absent or the table was never built.
    const BoxData* Get(const std::string& BoxUID) const;
    // The first bundle with that identifier; null for an empty identifier or none found.
    const GachaMultiBox* GetMultiBox(const std::string& UID) const;

  protected:
    std::optional<std::map<std::string, BoxData>> Table;
};

// Reads the authored form (outside data: types and ranges checked, nothing thrown); false with the
// reason on a mismatch. The table is not built here: the loader calls OnEnable afterwards.
bool FromJson(const nlohmann::ordered_json& j, GachaConfigSO& out, std::string& error);

} // namespace Corvant
