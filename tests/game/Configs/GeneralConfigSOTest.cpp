/*
 * Checks that GeneralConfigSO::FromJson reads a good file as it stands and puts a safe value in
 * place of each bad member. The table test starts from the text in Good and changes one member per
 * case, then looks for the log line and runs a small check on the result. SafeBoosts and SafePrice
 * supply the expected fallbacks for the two members that are not plain numbers.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/Configs/GeneralConfigSO.h"
#include "tests/engine/EngineTestUtil.h"
#include "tests/game/Configs/ConfigTestUtil.h"

namespace
{
using Nemora::GeneralConfigSO;
using NemoraTest::Json;

// The numbers differ from the fallbacks, 45 against 30, 1500 against 1000, 1.5 against 2 and a
// price of 120 against 100, so a value that was read cannot be mistaken for a default.
const char* Good = R"({"AvailableBoosts": ["SpeedUp", "FreezeAll"], "BaseTime": 45, "BasePoints": 1500,
  "SizeCoeff": 1.5, "PowerupPrice": {"Type": "Resource", "UID": "SOFT", "Amount": 120, "MaxAmount": 0}})";

class GeneralConfigSOTest : public EngineTest::WorldTest
{
};

TEST_F(GeneralConfigSOTest, ReadsAGoodFileWithoutComplaint)
{
    const auto so = GeneralConfigSO::FromJson(Json(Good), "General.json");
    // Even a warning counts as a complaint here, so a good file must pass without a single one.
    EXPECT_TRUE(log.Texts(Engine::LogLevel::Warning).empty());
    EXPECT_EQ(so->AvailableBoosts, (std::vector<std::string>{"SpeedUp", "FreezeAll"}));
    EXPECT_EQ(so->BaseTime, 45);
    EXPECT_EQ(so->BasePoints, 1500);
    EXPECT_EQ(so->SizeCoeff, 1.5f);
    EXPECT_EQ(*so->PowerupPrice, Corvant::Item(std::string("Resource"), std::string("SOFT"), 120, 0));
}

TEST_F(GeneralConfigSOTest, DefaultsOfAnUnsetRecordAreTheDesignOnes)
{
    // Made without FromJson, so the boost list is empty and the price absent. The safe list and
    // price come in only when a file is read.
    const GeneralConfigSO so;
    EXPECT_EQ(so.BaseTime, 30);
    EXPECT_EQ(so.BasePoints, 1000);
    EXPECT_EQ(so.SizeCoeff, 2.0f);
    EXPECT_TRUE(so.AvailableBoosts.empty());
    EXPECT_FALSE(so.PowerupPrice);
}

TEST_F(GeneralConfigSOTest, EveryBadMemberIsLoggedAndReplacedBySafeValue)
{
    struct Case
    {
        const char* member;
        const char* value; // null removes the member
        const char* logged;
        // A std::function rather than a plain function pointer, because some checks capture
        // safeBoosts or safePrice. They do so by reference, so both must be declared before the
        // table and outlive it.
        std::function<bool(const GeneralConfigSO&)> check;
    };
    const auto safeBoosts = GeneralConfigSO::SafeBoosts();
    const auto safePrice = GeneralConfigSO::SafePrice();
    // Numbers out of range or of the wrong type go back to their default: 0 seconds becomes 30,
    // and 99999999999, too large for a 32-bit int, becomes 1000. Boosts are filtered one by one,
    // so ["SpeedUp", "Rocket", "speedup"] keeps just "SpeedUp", and the safe list steps in only
    // when none is left. A price is replaced as a whole, even if only its amount is bad.
    const Case cases[] = {
        {"BaseTime", "0", "General.json: BaseTime: must lie in [1, 3600], got 0; using 30",
         [](auto& s) { return s.BaseTime == 30; }},
        {"BaseTime", "-30", "BaseTime:", [](auto& s) { return s.BaseTime == 30; }},
        {"BaseTime", "\"30\"", "BaseTime: expected a whole number", [](auto& s) { return s.BaseTime == 30; }},
        {"BasePoints", "-1000", "BasePoints:", [](auto& s) { return s.BasePoints == 1000; }},
        {"BasePoints", "99999999999", "BasePoints:", [](auto& s) { return s.BasePoints == 1000; }},
        {"SizeCoeff", "0", "SizeCoeff: must lie in (0, 10]", [](auto& s) { return s.SizeCoeff == 2.0f; }},
        {"SizeCoeff", "-2", "SizeCoeff:", [](auto& s) { return s.SizeCoeff == 2.0f; }},
        {"SizeCoeff", "true", "SizeCoeff: expected a number", [](auto& s) { return s.SizeCoeff == 2.0f; }},
        {"AvailableBoosts", "[]", "AvailableBoosts: lists no usable boost",
         [&](auto& s) { return s.AvailableBoosts == safeBoosts; }},
        {"AvailableBoosts", nullptr, "AvailableBoosts: missing",
         [&](auto& s) { return s.AvailableBoosts == safeBoosts; }},
        {"AvailableBoosts", R"(["SpeedUp", "Rocket", "speedup"])",
         "AvailableBoosts[1]: \"Rocket\" is no boost",
         [](auto& s) { return s.AvailableBoosts == std::vector<std::string>{"SpeedUp"}; }},
        {"AvailableBoosts", R"(["Freeze", "FreezeAll"])",
         "AvailableBoosts[0]: \"Freeze\" would freeze its own owner",
         [](auto& s) { return s.AvailableBoosts == std::vector<std::string>{"FreezeAll"}; }},
        {"AvailableBoosts", R"(["SpeedUp", 3, null])", "AvailableBoosts[1]: expected a non-empty text",
         [](auto& s) { return s.AvailableBoosts == std::vector<std::string>{"SpeedUp"}; }},
        {"PowerupPrice", nullptr, "PowerupPrice: missing; using 100 SOFT",
         [&](auto& s) { return *s.PowerupPrice == safePrice; }},
        {"PowerupPrice", R"({"Type": "Resource", "UID": "SOFT", "Amount": -5})", "PowerupPrice: must be a",
         [&](auto& s) { return *s.PowerupPrice == safePrice; }},
        {"PowerupPrice", R"({"Type": "Skin", "UID": "3", "Amount": 5})", "PowerupPrice: must be a",
         [&](auto& s) { return *s.PowerupPrice == safePrice; }},
        {"PowerupPrice", R"({"Type": "Resource", "UID": "SOFT", "Amount": "lots"})", "PowerupPrice: Amount",
         [&](auto& s) { return *s.PowerupPrice == safePrice; }},
    };
    for (const Case& c : cases)
    {
        log.Clear();
        // Built from Good afresh each time, so the change of one case does not reach the next.
        const nlohmann::json j = NemoraTest::WithMember(Good, c.member, c.value);
        const auto so = GeneralConfigSO::FromJson(j, "General.json");
        EXPECT_TRUE(log.ContainsSubstring(c.logged)) << NemoraTest::Shown(c.member, c.value);
        EXPECT_TRUE(c.check(*so)) << NemoraTest::Shown(c.member, c.value);
    }
}

TEST_F(GeneralConfigSOTest, ANonObjectFileStillGivesGoalsAndAPrice)
{
    // Valid JSON but not an object, so no member can be read and all of them need their fallback.
    const auto so = GeneralConfigSO::FromJson(Json("[1, 2]"), "General.json");
    EXPECT_TRUE(log.ContainsSubstring("General.json: expected a JSON object"));
    EXPECT_EQ(so->AvailableBoosts, GeneralConfigSO::SafeBoosts());
    ASSERT_TRUE(so->PowerupPrice);
    // The fallback values must be enough to make a boost goal, even for the argument 0.
    EXPECT_TRUE(so->GeneratePlaygroundBoostTask(0));
}

} // namespace
