/*
 * Feeds hot deal tables written as JSON text through HotDealsSettingsJson::FromJson, then checks
 * both the table that comes back and the messages left in the log. A good table goes on to a
 * Gacha, whose random draws are scripted so that the outcome is fixed. Broken tables show the two
 * ways of handling a fault: a wrong number is repaired and its entry stays, while an entry with an
 * unusable item is dropped. The log comes from the fixture and is cleared between inputs.
 */
#include <gtest/gtest.h>

#include "framework/General/Sales/Gacha.h"
#include "game/Configs/HotDealsSettingsJson.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/game/Configs/ConfigTestUtil.h"

namespace
{
using Nemora::HotDealsSettingsJson;
using NemoraTest::Json;

// Puts a known good entry at index 0 and the entry under test at index 1, which is why the
// expected messages below name RewardsList[1]. A null entry gives a table with the good one alone.
nlohmann::json DealsWith(const char* entry)
{
    nlohmann::json list = nlohmann::json::array();
    list.push_back(
        Json(R"({"Item": {"Type": "Powerup", "UID": "SpeedUp", "Amount": 1, "MaxAmount": 2}, "Weight": 3})"));
    if (entry)
        list.push_back(nlohmann::json::parse(entry));
    // The nlohmann library reads a brace list made up of name and value pairs as an object, and
    // other brace lists as an array. The extra pair of braces therefore makes Boxes an array with
    // one object in it.
    return {{"Boxes", {{{"BoxUID", "PricedPowerUps"}, {"RewardsList", list}}}}};
}

class HotDealsSettingsJsonTest : public EngineTest::WorldTest
{
};

TEST_F(HotDealsSettingsJsonTest, AGoodTableRollsItsDeal)
{
    const auto so = HotDealsSettingsJson::FromJson(
        DealsWith(
            R"({"Item": {"Type": "Powerup", "UID": "FreezeAll", "Amount": 1, "MaxAmount": 1}, "Weight": 1})"),
        "Deals.json");
    EXPECT_EQ(log.ErrorCount(), 0u);
    // An ASSERT, because the next line dereferences the box and must not run on null.
    ASSERT_TRUE(so->Get("PricedPowerUps"));
    EXPECT_EQ(so->Get("PricedPowerUps")->RewardsList.size(), 2u);
    Corvant::Gacha gacha;
    gacha.Init(*so);
    // The weights 3 and 1 add up to 4, so draws 0 to 2 land on the first entry and 3 on the
    // second.
    world->GetRandom().ScriptInts({3, 0}); // past the first entry's weight of 3: the second entry
    const auto deal = gacha.OpenBox("PricedPowerUps", 1);
    ASSERT_TRUE(deal);
    ASSERT_EQ(deal->size(), 1u);
    EXPECT_EQ(deal->front().UID, std::optional<std::string>("FreezeAll"));
}

TEST_F(HotDealsSettingsJsonTest, BadEntriesAreLoggedAndLeftOutOrRepaired)
{
    struct Case
    {
        const char* entry;
        const char* logged;
        std::size_t entries; // in the deal box afterwards
        std::int64_t lastWeight;
        int lastMax;
    };
    // A repaired entry leaves two in the box, so the last values are its own: weight -4 becomes 0.
    // A dropped entry leaves one, and the last values are then the good entry's weight 3 and
    // MaxAmount 2.
    const Case cases[] = {
        {R"({"Item": {"Type": "Powerup", "UID": "CameraFOVInc", "Amount": 1, "MaxAmount": 1}, "Weight": -4})",
         "Boxes[0].RewardsList[1].Weight: must not be negative, got -4; using 0", 2, 0, 1},
        {R"({"Item": {"Type": "Powerup", "UID": "CameraFOVInc", "Amount": 3, "MaxAmount": 1}, "Weight": 2})",
         "RewardsList[1].Item.MaxAmount: lies below Amount 3, got 1; using 3", 2, 2, 3},
        {R"({"Item": {"Type": "Powerup", "UID": "Freeze", "Amount": 1, "MaxAmount": 1}, "Weight": 2})",
         "RewardsList[1].Item: the deal box sells power-ups", 1, 3, 2},
        {R"({"Item": {"Type": "Resource", "UID": "SOFT", "Amount": 1, "MaxAmount": 1}, "Weight": 2})",
         "RewardsList[1].Item: the deal box sells power-ups", 1, 3, 2},
        {R"({"Item": {"Type": "Powerup", "Amount": 1, "MaxAmount": 1}, "Weight": 2})",
         "RewardsList[1].Item: needs a Type and a UID", 1, 3, 2},
        {R"({"Weight": 2})", "RewardsList[1].Item: missing", 1, 3, 2},
        {R"({"Item": {"Type": "Powerup", "UID": "CameraFOVInc", "Amount": 1, "MaxAmount": 1}, "Weight": "heavy"})",
         "RewardsList[1].Weight: expected a whole number", 2, 0, 1},
    };
    for (const Case& c : cases)
    {
        // Two cases expect the same text about power-ups, so without this an earlier message could
        // satisfy a later case.
        log.Clear();
        const auto so = HotDealsSettingsJson::FromJson(DealsWith(c.entry), "Deals.json");
        EXPECT_TRUE(log.ContainsSubstring(c.logged)) << c.entry;
        const Corvant::BoxData* box = so->Get("PricedPowerUps");
        ASSERT_TRUE(box) << c.entry;
        ASSERT_EQ(box->RewardsList.size(), c.entries) << c.entry;
        EXPECT_EQ(box->RewardsList.back().Weight, c.lastWeight) << c.entry;
        EXPECT_EQ(box->RewardsList.back().Item->MaxAmount, c.lastMax) << c.entry;
    }
}

TEST_F(HotDealsSettingsJsonTest, DuplicateBoxesEmptyBoxesAndAMissingDealBoxAreLogged)
{
    auto so = HotDealsSettingsJson::FromJson(Json(R"({"Boxes": [
        {"BoxUID": "PricedPowerUps", "RewardsList": [{"Item": {"Type": "Powerup", "UID": "SpeedUp", "Amount": 1, "MaxAmount": 1}, "Weight": 1}]},
        {"BoxUID": "PricedPowerUps", "RewardsList": [{"Item": {"Type": "Powerup", "UID": "FreezeAll", "Amount": 1, "MaxAmount": 1}, "Weight": 1}]},
        {"BoxUID": "Other", "RewardsList": []},
        {"RewardsList": []}]})"),
                                             "Deals.json");
    // The indices are those of the JSON list, so a box that is turned down still counts in the
    // numbering of the ones after it.
    EXPECT_TRUE(log.ContainsSubstring("Boxes[1].BoxUID: repeats \"PricedPowerUps\""));
    EXPECT_TRUE(log.ContainsSubstring("Boxes[2].RewardsList: holds no usable entry"));
    EXPECT_TRUE(log.ContainsSubstring("Boxes[3].BoxUID: expected a non-empty text"));
    // SpeedUp comes from the first of the two equal boxes, so a repeat doesn't overwrite what was
    // read before it.
    EXPECT_EQ(so->Get("PricedPowerUps")->RewardsList.front().Item->UID,
              std::optional<std::string>("SpeedUp"));
    EXPECT_FALSE(so->Get("Other"));

    log.Clear();
    // An empty list is reported twice, once as an empty configuration and once for the absent deal
    // box, and the lookup gives null.
    so = HotDealsSettingsJson::FromJson(Json(R"({"Boxes": []})"), "Deals.json");
    EXPECT_TRUE(log.Contains("GACHA boxes config is empty!"));
    EXPECT_TRUE(log.ContainsSubstring("Deals.json: Boxes: no box \"PricedPowerUps\""));
    EXPECT_FALSE(so->Get("PricedPowerUps"));
}

} // namespace
