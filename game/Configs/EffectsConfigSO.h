#pragma once
// The table of timed effects: the rows as listed (Data) and the table by identifier built from them
// when the asset is loaded (OnEnable). The worm's effect application asks Get.
//
// Contract: OnEnable skips null rows and, of two rows with one UID, keeps the first and logs
// "Duplicated effects UID! <uid>" for the second. Get answers null for an empty or unknown identifier
// or before the table is built. Rows from the effects file are validated (FEffect's header).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Configs/FEffect.h"

namespace Nemora
{

class EffectsConfigSO
{
  public:
    // The implementation identifiers an effect row may name.
    static constexpr const char* SPEED_MF = "SPEED_MF";
    static constexpr const char* CAM_FOV_MF = "CAM_FOV_MF";
    static constexpr const char* PICKUP_RADIUS_MF = "PICKUP_RADIUS_MF";
    static constexpr const char* INVULNERABILITY = "INVULNERABILITY";
    static constexpr const char* FREEZE = "FREEZE";
    static constexpr const char* FREEZE_ALL_EXCEPT = "FREEZE_ALL_EXCEPT";
    // The rows the game applies by name; a file lacking one is logged.
    static const std::vector<std::string>& RequiredUIDs();
    static bool IsKnownImpl(const std::string& ImplUID);
    static bool IsMultiplier(const std::string& ImplUID);

    std::vector<std::shared_ptr<FEffect>> Data;

    void OnEnable();
    std::shared_ptr<const FEffect> Get(const std::string& UID) const;

    // {"Data": [{"UID", "ImplUID", "bTicking", "Duration", "bUnique", "FVals", "SVals"}, ...]}.
    // A row without a usable UID or with an unknown ImplUID is logged and left out; a bad Duration
    // becomes SafeDuration, a bad or missing factor of a multiplier 1 (no change); "Invulnerability"
    // is made unique (the head keeps one flag and one visual). The table is built before returning.
    static std::shared_ptr<EffectsConfigSO> FromJson(const nlohmann::json& json, const std::string& file);
    static constexpr float SafeDuration = 3.0f;
    static constexpr float MaxDuration = 3600.0f;
    static constexpr float MaxFactor = 100.0f;

  private:
    std::optional<std::map<std::string, std::shared_ptr<FEffect>>> Table;
};

} // namespace Nemora
