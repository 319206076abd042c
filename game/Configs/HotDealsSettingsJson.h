#pragma once
// Reads the hot-deals reward table (the reward roller's configuration asset) from outside JSON:
//   {"MultiBoxes": [{"UID", "GachaBoxes": [item, ...]}],
//    "Boxes": [{"BoxUID", "RewardsList": [{"Item": item, "Weight": n}, ...]}]}
// with item = {"Type", "UID", "Amount", "MaxAmount"}. Negative weights become 0, an amount range
// whose maximum lies below its minimum becomes the minimum, a box without identifier or entries is
// left out, a repeated box identifier is logged (the roller opens the first). The deal box
// "PricedPowerUps" may only hold power-ups of known boosts other than "Freeze" (which freezes its
// own buyer); other entries are logged and left out, and a missing deal box is logged.
// Every problem names the file and the member. The asset's table is built before returning.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/General/Sales/GachaConfigSO.h"

namespace Nemora
{

class HotDealsSettingsJson
{
  public:
    static constexpr const char* DealBox = "PricedPowerUps";
    static std::shared_ptr<Corvant::GachaConfigSO> FromJson(const nlohmann::json& json,
                                                            const std::string& file);
};

} // namespace Nemora
