/*
 * Checks how EffectsConfigSO turns a JSON list of rows into a table that Get searches by
 * identifier. Most tests pass one special row through TableWith, which sets it before seven good
 * rows, then look at the log and at what Get returns. A row without a usable identifier or
 * implementation is left out, while bad durations, factors and flags are repaired. FromJson
 * returns a record ready for lookups; one filled by hand needs OnEnable first.
 */
#include <gtest/gtest.h>

#include "game/Configs/EffectsConfigSO.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/game/Configs/ConfigTestUtil.h"

using NemoraTest::Json;

namespace
{
using Nemora::EffectsConfigSO;
using Nemora::FEffect;

// A complete table with one row replaced by `row` (JSON text) at the front.
nlohmann::json TableWith(const char* row)
{
    // The special row goes in front, so messages call it Data[0], and it wins over a good row with
    // the same identifier because the first of two counts.
    nlohmann::json rows = nlohmann::json::array();
    if (row)
        rows.push_back(nlohmann::json::parse(row));
    // Identifier and implementation are separate names: SpeedUp and SpeedUpButton both run
    // SPEED_MF.
    const std::pair<const char*, const char*> all[] = {{"SpeedUp", "SPEED_MF"},
                                                       {"CameraFOVInc", "CAM_FOV_MF"},
                                                       {"PickupRadiusInc", "PICKUP_RADIUS_MF"},
                                                       {"Invulnerability", "INVULNERABILITY"},
                                                       {"Freeze", "FREEZE"},
                                                       {"FreezeAll", "FREEZE_ALL_EXCEPT"},
                                                       {"SpeedUpButton", "SPEED_MF"}};
    for (const auto& [uid, impl] : all)
        rows.push_back(
            {{"UID", uid}, {"ImplUID", impl}, {"Duration", 5.0}, {"bUnique", true}, {"FVals", {1.5}}});
    return {{"Data", rows}};
}

class EffectsConfigSOTest : public EngineTest::WorldTest
{
};

TEST_F(EffectsConfigSOTest, BuildsTheTableByIdentifier)
{
    const auto so = EffectsConfigSO::FromJson(TableWith(nullptr), "Effects.json");
    // No error means the seven rows cover every required identifier.
    EXPECT_EQ(log.ErrorCount(), 0u);
    const auto speed = so->Get("SpeedUp");
    ASSERT_TRUE(speed);
    EXPECT_EQ(speed->ImplUID, "SPEED_MF");
    EXPECT_EQ(speed->Duration, 5.0f);
    EXPECT_EQ(speed->FVals, std::vector<float>{1.5f});
    // An empty, an unknown and a differently cased identifier all find nothing; the lookup is
    // case-sensitive.
    EXPECT_FALSE(so->Get(""));
    EXPECT_FALSE(so->Get("Teleport"));
    EXPECT_FALSE(so->Get("speedup"));
}

TEST_F(EffectsConfigSOTest, TheFirstOfTwoRowsWithOneIdentifierWinsAndTheSecondIsLoggedOnce)
{
    const auto so = EffectsConfigSO::FromJson(
        TableWith(R"({"UID": "Freeze", "ImplUID": "FREEZE", "Duration": 9, "bUnique": true})"),
        "Effects.json");
    // The added row lasts 9 seconds and the regular Freeze row 5, so 9 shows that the first one
    // was kept.
    EXPECT_EQ(so->Get("Freeze")->Duration, 9.0f);
    EXPECT_EQ(log.Count("Duplicated effects UID! Freeze"), 1u);
}

TEST_F(EffectsConfigSOTest, NullRowsAreSkippedAndTableAbsentUntilEnabled)
{
    EffectsConfigSO so;
    auto row = std::make_shared<FEffect>();
    row->UID = "SpeedUp";
    // The null comes first, so building the table has to step over it and still reach the good
    // row.
    so.Data = {nullptr, row};
    // Filling Data is not enough: lookups go to a table that OnEnable builds from it.
    EXPECT_FALSE(so.Get("SpeedUp"));
    so.OnEnable();
    // Shared pointers are compared, so the table must hold the very row from Data, not a copy.
    EXPECT_EQ(so.Get("SpeedUp"), row);
}

TEST_F(EffectsConfigSOTest, BadRowsAreLoggedAndLeftOutOrRepaired)
{
    struct Case
    {
        const char* row;
        const char* logged;
        // Left empty where the row has no usable identifier; Get("") finds nothing, which agrees
        // with kept being false.
        const char* uid;     // row to look at afterwards
        bool kept;           // whether the row (for a new identifier) is in the table
        float duration = 0;  // when kept
        float factor = 0;    // FVals[0] when kept and given
        bool unique = false; // when kept
    };
    // Warp and Slow are not among the seven good rows, so a hit can only be the tested row. A
    // duration of -2, 0 or "long" becomes 3 seconds, and a bad or absent factor becomes 1. For
    // ["x", 2] the first entry is replaced in place: FVals[0] is 1, and the 2 does not move up.
    const Case cases[] = {
        {R"({"ImplUID": "SPEED_MF", "Duration": 3})", "Data[0].UID: expected a non-empty text", "", false},
        {R"({"UID": "", "ImplUID": "SPEED_MF", "Duration": 3})", "Data[0].UID:", "", false},
        {R"({"UID": "Warp", "ImplUID": "TELEPORT", "Duration": 3})",
         "Data[0].ImplUID: names no effect implementation", "Warp", false},
        {R"({"UID": "Warp", "Duration": 3})", "Data[0].ImplUID: expected a non-empty text", "Warp", false},
        {R"({"UID": "Slow", "ImplUID": "SPEED_MF", "Duration": -2, "FVals": [0.5]})",
         "Data[0].Duration: must lie in (0, 3600], got -2; using 3", "Slow", true, 3.0f, 0.5f},
        {R"({"UID": "Slow", "ImplUID": "SPEED_MF", "Duration": 0, "FVals": [0.5]})",
         "Data[0].Duration:", "Slow", true, 3.0f, 0.5f},
        {R"({"UID": "Slow", "ImplUID": "SPEED_MF", "Duration": "long", "FVals": [0.5]})",
         "Data[0].Duration: expected a number", "Slow", true, 3.0f, 0.5f},
        {R"({"UID": "Slow", "ImplUID": "SPEED_MF", "Duration": 2, "FVals": [-1.5]})",
         "Data[0].FVals[0]: a factor must lie in (0, 100], got -1.5; using 1 (no change)", "Slow", true, 2.0f,
         1.0f},
        {R"({"UID": "Slow", "ImplUID": "CAM_FOV_MF", "Duration": 2, "FVals": [0]})",
         "Data[0].FVals[0]:", "Slow", true, 2.0f, 1.0f},
        {R"({"UID": "Slow", "ImplUID": "PICKUP_RADIUS_MF", "Duration": 2})",
         "Data[0].FVals: a multiplier needs", "Slow", true, 2.0f, 1.0f},
        {R"({"UID": "Slow", "ImplUID": "SPEED_MF", "Duration": 2, "FVals": ["x", 2]})",
         "Data[0].FVals[0]: expected a finite number", "Slow", true, 2.0f, 1.0f},
        {R"({"UID": "Slow", "ImplUID": "SPEED_MF", "Duration": 2, "FVals": [2], "bUnique": "yes"})",
         "Data[0].bUnique: expected true or false", "Slow", true, 2.0f, 2.0f},
        {R"("not a row")", "Data[0]: expected a JSON object", "", false},
    };
    for (const Case& c : cases)
    {
        log.Clear();
        const auto so = EffectsConfigSO::FromJson(TableWith(c.row), "Effects.json");
        EXPECT_TRUE(log.ContainsSubstring(c.logged)) << c.row;
        const auto row = so->Get(c.uid);
        EXPECT_EQ(static_cast<bool>(row), c.kept) << c.row;
        if (row)
        {
            EXPECT_EQ(row->Duration, c.duration) << c.row;
            // Must hold before FVals[0] is read. In the case without FVals the reader has to add a
            // factor itself, as a multiplier needs one.
            ASSERT_FALSE(row->FVals.empty()) << c.row;
            EXPECT_EQ(row->FVals[0], c.factor) << c.row;
            EXPECT_EQ(row->bUnique, c.unique) << c.row;
        }
        EXPECT_TRUE(so->Get("SpeedUp")) << "the good rows stay: " << c.row;
    }
}

TEST_F(EffectsConfigSOTest, BoostRowsRunTheirOwnImplementationAndInvulnerabilityIsUnique)
{
    // A boost identifier is tied to its implementation, so the wrong name is logged and replaced
    // instead of costing the row.
    auto so = EffectsConfigSO::FromJson(
        TableWith(R"({"UID": "SpeedUp", "ImplUID": "FREEZE", "Duration": 2})"), "Effects.json");
    EXPECT_TRUE(log.ContainsSubstring("Data[0].ImplUID: \"SpeedUp\" runs \"SPEED_MF\", not \"FREEZE\""));
    EXPECT_EQ(so->Get("SpeedUp")->ImplUID, "SPEED_MF");

    log.Clear();
    // The row asks for false, but this effect has to be unique, so the flag is overruled.
    so = EffectsConfigSO::FromJson(
        TableWith(
            R"({"UID": "Invulnerability", "ImplUID": "INVULNERABILITY", "Duration": 2, "bUnique": false})"),
        "Effects.json");
    EXPECT_TRUE(log.ContainsSubstring("Data[0].bUnique: \"Invulnerability\" must be unique"));
    EXPECT_TRUE(so->Get("Invulnerability")->bUnique);
}

TEST_F(EffectsConfigSOTest, MissingRowsAndEmptyListsAreReported)
{
    // An empty list is reported once as a whole and again for every required identifier.
    auto so = EffectsConfigSO::FromJson(Json(R"({"Data": []})"), "Effects.json");
    EXPECT_TRUE(log.ContainsSubstring("Effects.json: Data: lists no effect"));
    for (const std::string& uid : EffectsConfigSO::RequiredUIDs())
        EXPECT_TRUE(log.ContainsSubstring("Data: no row \"" + uid + "\"")) << uid;
    EXPECT_FALSE(so->Get("SpeedUp"));

    log.Clear();
    // The list under another name counts as missing, which is logged differently from a list that
    // is present but empty.
    so = EffectsConfigSO::FromJson(Json(R"({"Rows": []})"), "Effects.json");
    EXPECT_TRUE(log.ContainsSubstring("Effects.json: Data: missing"));
}

} // namespace
