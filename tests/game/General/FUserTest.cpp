/*
 * Pins down the stored JSON of a player profile and the arithmetic of its statistics. Profiles are
 * compared as serialised text, so member names, their order and nulls count as much as the values.
 * Malformed input has to be refused with an error message, while absent members are accepted.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/General/Persistence/RecordJson.h"
#include "game/General/FUser.h"
#include "game/General/Stats.h"

namespace
{
using Nemora::FUser;
using Nemora::Stats;

// Comparing this text covers the whole record at once, so a change to a member's name or position
// fails the tests too.
std::string Json(const FUser& user)
{
    return Corvant::RecordJson<FUser>::Write(user).dump();
}

TEST(FUserTest, ANewProfileIsPlayerWithFiveStatisticsAtZeroAndNothingEquipped)
{
    EXPECT_EQ(
        Json(FUser::New()),
        R"({"Name":"Player","StatsData":{"Data":{"Kills":0,"TotalPlayTime":0,"BestScore":0,"BestTime":0,)"
        R"("Games":0}},"ActiveSkin":null,"activeFace":null,"activeHat":null,"activeHands":null})");
}

TEST(FUserTest, AProfileReadsBackAsItWasWritten)
{
    FUser user = FUser::New();
    // Text outside ASCII, to show that the name survives the round trip unchanged.
    user.Name = "Жук";
    user.ActiveSkin = "7";
    user.activeHat = "3";
    user.StatsData.Update("Games", 4, false);
    // Neither the key nor the sign is restricted: a statistic outside the starting five is stored
    // and read back as well.
    user.StatsData.Update("Custom", -2, false);
    FUser back;
    std::string error;
    ASSERT_TRUE(Corvant::RecordJson<FUser>::Read(Corvant::RecordJson<FUser>::Write(user), back, error))
        << error;
    EXPECT_EQ(Json(back), Json(user));
}

TEST(FUserTest, AStoredProfileOfTheWrongShapeIsRefusedAndMissingMembersKeepTheirDefaults)
{
    struct Case
    {
        const char* json;
        bool bReads;
        const char* written; // what it reads back as, when it reads
    };
    // An absent member reads as null, so {} yields no statistics map, unlike a new profile with
    // its five zeros. Wrong types are refused at any depth, and so is 3000000000, which exceeds
    // the 32-bit maximum of 2147483647.
    const Case cases[] = {
        {R"({})", true,
         R"({"Name":null,"StatsData":{"Data":null},"ActiveSkin":null,"activeFace":null,"activeHat":null,"activeHands":null})"},
        {R"({"Name":"A","StatsData":null,"ActiveSkin":"2"})", true,
         R"({"Name":"A","StatsData":{"Data":null},"ActiveSkin":"2","activeFace":null,"activeHat":null,"activeHands":null})"},
        {R"({"StatsData":{"Data":{"Games":3}}})", true,
         R"({"Name":null,"StatsData":{"Data":{"Games":3}},"ActiveSkin":null,"activeFace":null,"activeHat":null,"activeHands":null})"},
        {R"([])", false, ""},
        {R"({"Name":5})", false, ""},
        {R"({"ActiveSkin":7})", false, ""},
        {R"({"StatsData":{"Data":{"Games":"3"}}})", false, ""},
        {R"({"StatsData":{"Data":{"Games":3000000000}}})", false, ""},
        {R"({"StatsData":{"Data":[1,2]}})", false, ""},
        {R"({"StatsData":7})", false, ""},
    };
    for (const Case& c : cases)
    {
        FUser user;
        std::string error;
        const bool bRead =
            Corvant::RecordJson<FUser>::Read(nlohmann::ordered_json::parse(c.json), user, error);
        EXPECT_EQ(bRead, c.bReads) << c.json;
        if (bRead && c.bReads)
        {
            EXPECT_EQ(Json(user), c.written) << c.json;
        }
        if (!bRead)
        {
            // A refusal must explain itself through the error text.
            EXPECT_FALSE(error.empty()) << c.json;
        }
    }
}

// The last argument of Update chooses between setting (true) and adding (false): Kills goes 3,
// then 3 + 4 = 7, is set to 2, and ends at 2 - 5 = -3. The steps share one object, so their order
// matters.
TEST(StatsTest, ReadsAndUpdatesFollowTheirRules)
{
    Stats stats;
    EXPECT_EQ(stats.Get("Games"), 0) << "no map";
    EXPECT_EQ(stats.Update("", 5, false), 0);
    EXPECT_FALSE(stats.Data) << "an empty key changes nothing, not even the map";
    EXPECT_EQ(stats.Update("Kills", 3, false), 3) << "an absent key is added with the delta";
    EXPECT_EQ(stats.Update("BestTime", 9, true), 9);
    EXPECT_EQ(stats.Update("Kills", 4, false), 7);
    EXPECT_EQ(stats.Update("Kills", 2, true), 2);
    EXPECT_EQ(stats.Update("Kills", -5, false), -3);
    EXPECT_EQ(stats.Get(""), 0);
    EXPECT_EQ(stats.Get("Missing"), 0);
    EXPECT_EQ(stats.Update("Big", 2147483647, false), 2147483647);
    // Adding 1 to the largest int stays there instead of wrapping to a negative number.
    EXPECT_EQ(stats.Update("Big", 1, false), 2147483647) << "saturates";
    EXPECT_EQ(Corvant::RecordJson<Stats>::Write(stats).dump(),
              R"({"Data":{"Kills":-3,"BestTime":9,"Big":2147483647}})");
}

TEST(FUserTest, StatisticsThroughTheRecord)
{
    FUser user = FUser::New();
    EXPECT_EQ(user.UpdateStat("Games", 2, false), 2.0f);
    EXPECT_EQ(user.GetStat("Games"), 2);
    EXPECT_EQ(user.GetStat(""), 0);
}

} // namespace
