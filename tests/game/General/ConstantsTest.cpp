/*
 * Checks the lookup from a boost's name to its implementation identifier, and that the list of
 * boosts and the lookup agree.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/General/Constants/Constants.h"

namespace
{
using Nemora::Constants;

TEST(ConstantsTest, BoostImplementationIdentifiersByExactName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"SpeedUp", "SPEED_MF"},
        {"CameraFOVInc", "CAM_FOV_MF"},
        {"PickupRadiusInc", "PICKUP_RADIUS_MF"},
        {"Invulnerability", "INVULNERABILITY"},
        {"Freeze", "FREEZE"},
        {"FreezeAll", "FREEZE_ALL_EXCEPT"},
    };
    for (const auto& [boost, impl] : cases)
        EXPECT_EQ(Constants::GetBoostImplUID(boost), std::optional<std::string>(impl)) << boost;
    // Near misses in case, trailing space, length and spelling give no value, so the match is
    // exact and not by prefix.
    for (const char* other : {"speedup", "SPEEDUP", "SpeedUp ", "", "SpeedUpButton", "Freeze_All"})
        EXPECT_EQ(Constants::GetBoostImplUID(other), std::nullopt) << other;
}

TEST(ConstantsTest, EveryBoostIsListedOnceAndMapped)
{
    std::set<std::string> seen;
    for (const char* boost : Constants::Boosts::All)
    {
        // insert() reports false in second for a name already present, which is how a duplicate is
        // caught.
        EXPECT_TRUE(seen.insert(boost).second) << boost;
        EXPECT_TRUE(Constants::GetBoostImplUID(boost)) << boost;
    }
    EXPECT_EQ(seen.size(), 6u);
}

} // namespace
