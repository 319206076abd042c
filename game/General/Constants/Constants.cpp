/*
 * Translates a boost's identifier into the one naming its effect, by scanning a small fixed table.
 */
#include "game/General/Constants/Constants.h"

#include <utility>

namespace Nemora
{

std::optional<std::string> Constants::GetBoostImplUID(std::string_view BoostUID)
{
    static constexpr std::array<std::pair<std::string_view, const char*>, 6> Map = {{
        {Boosts::SPEED_UP, "SPEED_MF"},
        {Boosts::CAM_FOV, "CAM_FOV_MF"},
        {Boosts::PICKUP_RADIUS, "PICKUP_RADIUS_MF"},
        {Boosts::INVULNERABILITY, "INVULNERABILITY"},
        {Boosts::FREEZE, "FREEZE"},
        {Boosts::FREEZE_ALL, "FREEZE_ALL_EXCEPT"},
    }};
    for (const auto& [boost, impl] : Map)
        if (boost == BoostUID)
            return std::string(impl);
    // An unlisted identifier, such as "speedup" in lower case, ends here, so a new boost needs its
    // own row above.
    return std::nullopt;
}

} // namespace Nemora
