// Fuzz target for the timed-effect table (Configs/EffectsConfig.json): any bytes read as the asset
// loader reads it (depth-limited JSON, then the table's reader).
// Properties checked on every input:
//   - a table always comes out, built, and every row in it is one the worm's effects can run: a
//     non-empty UID, a known ImplUID (a boost's own one for a boost's row), a Duration in
//     (0, MaxDuration], finite parameters, a multiplier's factor in (0, MaxFactor], and
//     "Invulnerability" unique;
//   - Get answers the first row of each UID, and none for an empty or unknown identifier.

#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "engine/Assets/Json.h"
#include "fuzz/FuzzSupport.h"
#include "game/Configs/ConfigAssets.h"
#include "game/Configs/EffectsConfigSO.h"
#include "game/General/Constants/Constants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Fuzz::Require;
    using Nemora::EffectsConfigSO;
    const std::optional<nlohmann::json> json =
        Engine::ParseJson(Fuzz::Text(data, size), Nemora::ConfigAssets::EffectsConfigFile);
    if (!json)
        return 0;
    const auto so = EffectsConfigSO::FromJson(*json, Nemora::ConfigAssets::EffectsConfigFile);
    Require(so != nullptr, "a table comes out");

    std::set<std::string> seen;
    for (const auto& row : so->Data)
    {
        Require(row != nullptr, "no empty row");
        Require(!row->UID.empty(), "every row has a UID");
        Require(EffectsConfigSO::IsKnownImpl(row->ImplUID), "every row runs a known implementation");
        if (const auto paired = Nemora::Constants::GetBoostImplUID(row->UID))
            Require(*paired == row->ImplUID, "a boost's row runs the boost's implementation");
        Require(row->Duration > 0.0f && row->Duration <= EffectsConfigSO::MaxDuration, "Duration in range");
        for (float v : row->FVals)
            Require(std::isfinite(v), "parameters are finite");
        if (EffectsConfigSO::IsMultiplier(row->ImplUID))
            Require(!row->FVals.empty() && row->FVals[0] > 0.0f &&
                        row->FVals[0] <= EffectsConfigSO::MaxFactor,
                    "a multiplier has a usable factor");
        if (row->UID == Nemora::Constants::Boosts::INVULNERABILITY)
            Require(row->bUnique, "Invulnerability is unique");
        const auto got = so->Get(row->UID);
        if (seen.insert(row->UID).second)
            Require(got == row, "Get answers the first row of a UID");
        else
            Require(got != nullptr && got != row, "a repeated UID keeps its first row");
    }
    Require(so->Get("") == nullptr, "an empty identifier finds nothing");
    if (seen.count("NoSuchEffect") == 0)
        Require(so->Get("NoSuchEffect") == nullptr, "an unknown identifier finds nothing");
    return 0;
}
