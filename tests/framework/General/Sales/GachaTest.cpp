/*
 * Tests weighted reward boxes at three levels: one box filled by hand, the roller component that
 * holds a config's boxes, and the JSON reader that fills a config. Authored weights become running
 * sums, one roll picks an entry and a second picks the amount. Rolls come from the fixture world's
 * generator, so a test can script them in the order the box asks, or draw hundreds of times and
 * check the spread. The JSON tests need no world and run without the fixture.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/General/Sales/Gacha.h"
#include "framework/General/Sales/GachaBox.h"
#include "framework/General/Sales/GachaConfigSO.h"
#include "tests/engine/EngineTestUtil.h"

namespace
{
using namespace Corvant;

// Returned as a shared pointer because a box entry holds its item that way; a test can keep the
// pointer and edit the record after the config is built.
std::shared_ptr<Item> MakeItem(const char* type, const char* uid, int amount, int maxAmount)
{
    return std::make_shared<Item>(std::string(type), std::string(uid), amount, maxAmount);
}

BoxData MakeBox(std::string uid, std::vector<GachaItem> entries)
{
    BoxData b;
    b.BoxUID = std::move(uid);
    b.RewardsList = std::move(entries);
    return b;
}

class GachaTest : public EngineTest::WorldTest
{
  protected:
    // The config needs no OnEnable for this: Init works from the lists directly, whereas the
    // config's own Get needs the table that OnEnable builds.
    Gacha* MakeGacha(const GachaConfigSO& config)
    {
        auto* g = world->CreateGameObject("Gacha")->AddComponent<Gacha>();
        g->Init(config);
        return g;
    }
};

// Weights 1, 0, 3 become sums 1, 1, 4. The zero-weight entry repeats the sum before it and so owns
// no roll; the last sum equals TotalWeight.
TEST_F(GachaTest, BoxBuildsRunningSumsOfWeights)
{
    GachaBox box;
    box.InitBoxWithData(MakeBox("B", {{MakeItem("Powerup", "A", 1, 1), 1},
                                      {MakeItem("Powerup", "B", 1, 1), 0},
                                      {MakeItem("Powerup", "C", 1, 1), 3}}));
    EXPECT_EQ(box.UID, "B");
    EXPECT_EQ(box.TotalWeight, 4);
    ASSERT_EQ(box.InnerRewardList.size(), 3u);
    EXPECT_EQ(box.InnerRewardList[0].Weight, 1);
    EXPECT_EQ(box.InnerRewardList[1].Weight, 1);
    EXPECT_EQ(box.InnerRewardList[2].Weight, 4);
}

TEST_F(GachaTest, RollPicksFirstEntryWhoseRunningSumIsAboveIt)
{
    GachaBox box;
    box.InitBoxWithData(MakeBox("B", {{MakeItem("Powerup", "A", 1, 1), 1},
                                      {MakeItem("Powerup", "B", 1, 1), 0},
                                      {MakeItem("Powerup", "C", 1, 1), 3}}));
    // A total of 4 gives rolls 0 to 3. Roll 0 is below A's sum 1. Roll 1 is not, and passes B too,
    // whose sum is also 1, to reach C with 4. Accepting equality would hand roll 1 to A and spoil
    // the 1 to 3 odds.
    const std::map<int, std::string> expected = {{0, "A"}, {1, "C"}, {2, "C"}, {3, "C"}};
    for (const auto& [roll, uid] : expected)
    {
        world->GetRandom().ScriptInts({roll, 1}); // the weight roll, then the amount roll
        const auto reward = box.GenerateReward();
        ASSERT_TRUE(reward.has_value());
        EXPECT_EQ(reward->UID, uid) << "roll " << roll;
    }
}

// The authored Amount and MaxAmount bound the draw, both ends included, and the drawn item carries
// the result in Amount. A reversed range such as 5..4 gives its Amount, 5.
TEST_F(GachaTest, DrawnAmountSpansTheInclusiveRangeAndMaxIsZero)
{
    struct Case
    {
        int min, max;
        std::vector<int> possible;
    };
    for (const Case& c : {Case{2, 2, {2}}, Case{1, 3, {1, 2, 3}}, Case{5, 4, {5}}})
    {
        GachaBox box;
        box.InitBoxWithData(MakeBox("B", {{MakeItem("Resource", "SOFT", c.min, c.max), 1}}));
        std::map<int, int> seen;
        for (const Item& r : box.OpenBox(300))
        {
            ++seen[r.Amount];
            EXPECT_EQ(r.MaxAmount, 0);
            EXPECT_EQ(r.Type, "Resource");
        }
        // Must come before the loop below, because seen[v] inserts a missing key and would change
        // the size.
        ASSERT_EQ(seen.size(), c.possible.size()) << c.min << ".." << c.max;
        for (int v : c.possible)
            EXPECT_GT(seen[v], 0) << v;
    }
}

TEST_F(GachaTest, WeightsAreSummedWithoutOverflow)
{
    GachaBox box;
    box.InitBoxWithData(MakeBox("Big", {{MakeItem("Powerup", "A", 1, 1), INT_MAX},
                                        {MakeItem("Powerup", "B", 1, 1), INT_MAX},
                                        {MakeItem("Powerup", "C", 1, 1), 5}}));
    // Widened before multiplying, since 2 * INT_MAX overflows an int. The total, 4294967299, does
    // not fit 32 bits, so the sums must be 64-bit.
    const std::int64_t total = 2 * static_cast<std::int64_t>(INT_MAX) + 5;
    EXPECT_EQ(box.TotalWeight, total);
    EXPECT_EQ(box.InnerRewardList[2].Weight, total);

    // The last roll of the range lands on the small last entry.
    const std::int64_t roll = total - 1;
    // So large a range is rolled as two ints, the high part first, then the low 30 bits. Roll
    // 4294967298 splits into 4 and 2, as 4 * 2^30 is 4294967296. It is not below B's sum
    // 4294967294, so C takes it; the closing 1 is the amount roll.
    world->GetRandom().ScriptInts(
        {static_cast<int>(roll >> 30), static_cast<int>(roll & ((1 << 30) - 1)), 1});
    EXPECT_EQ(box.GenerateReward()->UID, "C");

    // Both halves of the range are reachable with the real generator.
    std::map<std::string, int> seen;
    for (const Item& r : box.OpenBox(400))
        ++seen[*r.UID];
    // A and B each own almost half the range, about 200 of 400 draws; 120 is low enough that
    // chance will not plausibly fail the test.
    EXPECT_GT(seen["A"], 120);
    EXPECT_GT(seen["B"], 120);
}

TEST_F(GachaTest, BoxWithoutEntriesLogsOnEveryDraw)
{
    GachaBox box;
    box.InitBoxWithData(MakeBox("Empty", {}));
    EXPECT_TRUE(box.OpenBox(3).empty());
    EXPECT_EQ(log.Count("Rewards are null!"), 3u);
    EXPECT_FALSE(box.GetPossibleRewards().has_value());
}

// Both sums are 0, so roll 0 is below neither and the weighted search finds nothing. The box then
// logs and draws an index, here 1 for B, whose range 2..7 survives; a weighted draw would have set
// MaxAmount to 0.
TEST_F(GachaTest, ZeroWeightsFallBackToUniformChoiceOfTheAuthoredItem)
{
    GachaBox box;
    box.InitBoxWithData(
        MakeBox("Zero", {{MakeItem("Powerup", "A", 1, 4), 0}, {MakeItem("Powerup", "B", 2, 7), 0}}));
    world->GetRandom().ScriptInts({0, 1}); // the weight roll (always 0), then the index
    const auto reward = box.GenerateReward();
    ASSERT_TRUE(reward.has_value());
    EXPECT_EQ(*reward, Item(std::string("Powerup"), std::string("B"), 2, 7)); // as authored, no amount drawn
    EXPECT_EQ(log.Count("Couldn't generate reward by weight!"), 1u);
}

// Clamping keeps the sums from falling: -5 and 2 give 0 and 2. Unclamped they would be -5 and -3,
// and no roll could land on B.
TEST_F(GachaTest, NegativeWeightCountsAsZero)
{
    GachaBox box;
    box.InitBoxWithData(
        MakeBox("Neg", {{MakeItem("Powerup", "A", 1, 1), -5}, {MakeItem("Powerup", "B", 1, 1), 2}}));
    EXPECT_EQ(box.TotalWeight, 2);
    EXPECT_EQ(box.InnerRewardList[0].Weight, 0);
    EXPECT_TRUE(log.Contains("GACHA box Neg: entry 0 has a negative weight; it counts as 0"));
    for (const Item& r : box.OpenBox(50))
        EXPECT_EQ(r.UID, "B");
}

// Entries with the same Type and UID fold into the first of them, from the lowest Amount to the
// highest MaxAmount: 1..2, 3..5 and 0..1 give 0..5. SOFT is listed despite its weight 0, and the
// null item is left out.
TEST_F(GachaTest, PreviewMergesRangesOfTheSameReward)
{
    GachaBox box;
    auto nameless = std::make_shared<Item>(std::nullopt, std::string("X"), 1, 1);
    box.InitBoxWithData(MakeBox("P", {{MakeItem("Powerup", "SpeedUp", 1, 2), 1},
                                      {MakeItem("Resource", "SOFT", 10, 20), 0},
                                      {MakeItem("Powerup", "SpeedUp", 3, 5), 9},
                                      {nullptr, 1},
                                      {nameless, 1},
                                      {nameless, 1},
                                      {MakeItem("Powerup", "SpeedUp", 0, 1), 1}}));
    const auto preview = box.GetPossibleRewards();
    ASSERT_TRUE(preview.has_value());
    ASSERT_EQ(preview->size(), 4u);
    EXPECT_EQ((*preview)[0], Item(std::string("Powerup"), std::string("SpeedUp"), 0, 5));
    EXPECT_EQ((*preview)[1], Item(std::string("Resource"), std::string("SOFT"), 10, 20));
    EXPECT_EQ((*preview)[2], *nameless); // an item without a type matches nothing, not even itself
    EXPECT_EQ((*preview)[3], *nameless);
}

// Opening a known box zero or fewer times gives a present but empty list, so a caller can tell
// "nothing drawn" from "no such box". An unknown name logs no error.
TEST_F(GachaTest, OpenBoxAnswersNoneOnlyForAnUnknownBox)
{
    GachaConfigSO config;
    config.Boxes = {MakeBox("PricedPowerUps", {{MakeItem("Powerup", "SpeedUp", 1, 1), 1}})};
    Gacha* g = MakeGacha(config);
    for (int amount : {0, -3})
    {
        const auto r = g->OpenBox("PricedPowerUps", amount);
        ASSERT_TRUE(r.has_value());
        EXPECT_TRUE(r->empty());
    }
    EXPECT_FALSE(g->OpenBox("pricedpowerups", 1).has_value()); // exact, case-sensitive
    EXPECT_FALSE(g->GetPossibleReward("Nope").has_value());
    EXPECT_EQ(g->OpenBox("PricedPowerUps", 2)->size(), 2u);
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(GachaTest, EmptyRollerAnswersNone)
{
    auto* g = world->CreateGameObject("Gacha")->AddComponent<Gacha>();
    EXPECT_FALSE(g->OpenBox("Any", 1).has_value());
    EXPECT_FALSE(g->GetPossibleReward("Any").has_value());
    EXPECT_TRUE(g->OpenMultiBox("Any").empty());
}

TEST_F(GachaTest, DuplicateBoxIdentifiersKeepTheFirst)
{
    GachaConfigSO config;
    config.Boxes = {MakeBox("Dup", {{MakeItem("Powerup", "First", 1, 1), 1}}),
                    MakeBox("Dup", {{MakeItem("Powerup", "Second", 1, 1), 1}})};
    // Fills the table that Get reads. The roller is filled separately by Init, so the
    // first-one-wins rule has to hold in both places.
    config.OnEnable();
    ASSERT_NE(config.Get("Dup"), nullptr);
    EXPECT_EQ(config.Get("Dup")->RewardsList[0].Item->UID, "First");

    Gacha* g = MakeGacha(config);
    EXPECT_EQ(g->GachaBoxes.size(), 2u); // kept, but never reached
    const auto drawn = g->OpenBox("Dup", 20);
    ASSERT_TRUE(drawn.has_value());
    for (const Item& r : *drawn)
        EXPECT_EQ(r.UID, "First");
}

TEST_F(GachaTest, AssetWithoutBoxesLogsAndHasNoTable)
{
    GachaConfigSO config;
    config.OnEnable();
    EXPECT_TRUE(log.Contains("GACHA boxes config is empty!"));
    EXPECT_EQ(config.Get("Any"), nullptr);
    EXPECT_EQ(config.GetMultiBox(""), nullptr);
}

TEST_F(GachaTest, InitSharesItemRecordsButFreezesWeights)
{
    GachaConfigSO config;
    auto a = MakeItem("Powerup", "A", 1, 1);
    // A owns the whole total of 1 and Z owns no roll, so the 20 draws before the second Init must
    // be A, whatever the edited weight says.
    config.Boxes = {MakeBox("B", {{a, 1}, {MakeItem("Powerup", "Z", 1, 1), 0}})};
    Gacha* g = MakeGacha(config);

    a->Amount = 7; // an edit of the shared item record reaches the roller at once
    a->MaxAmount = 7;
    config.Boxes[0].RewardsList[1].Weight = 1000; // a weight edit does not, until the next Init
    const auto before = g->OpenBox("B", 20);
    ASSERT_TRUE(before.has_value());
    for (const Item& r : *before)
        EXPECT_EQ(r, Item(std::string("Powerup"), std::string("A"), 7, 0));

    // A second Init on the same component rebuilds the sums as 1 and 1001, which leaves Z 1000 of
    // 1001 rolls.
    g->Init(config);
    std::map<std::string, int> seen;
    const auto after = g->OpenBox("B", 200);
    ASSERT_TRUE(after.has_value());
    for (const Item& r : *after)
        ++seen[*r.UID];
    EXPECT_GT(seen["Z"], 150);
}

TEST_F(GachaTest, MultiBoxOpensEachBoxACountFromAnExclusiveRange)
{
    GachaConfigSO config;
    config.Boxes = {MakeBox("One", {{MakeItem("Powerup", "SpeedUp", 1, 1), 1}}),
                    MakeBox("Two", {{MakeItem("Resource", "SOFT", 5, 5), 1}})};
    GachaMultiBox bundle;
    bundle.UID = "Bundle";
    // Here Amount and MaxAmount are a count of openings with the upper end left out, unlike
    // amounts inside a box. 1..3 opens One once or twice; 2..2 is empty and gives its lower end,
    // 2. The entry that names no known box is skipped without stopping the next.
    bundle.GachaBoxes = {Item(std::string("Box"), std::string("One"), 1, 3),
                         Item(std::string("Box"), std::string("Missing"), 1, 2),
                         Item(std::string("Box"), std::string("Two"), 2, 2)};
    config.MultiBoxes = {bundle};
    Gacha* g = MakeGacha(config);

    std::map<int, int> firstBoxCounts;
    for (int i = 0; i < 200; ++i)
    {
        const std::vector<Item> r = g->OpenMultiBox("Bundle");
        int ones = 0;
        std::size_t k = 0;
        for (; k < r.size() && r[k].UID == "SpeedUp"; ++k)
            ++ones;
        ++firstBoxCounts[ones];
        ASSERT_EQ(r.size() - k, 2u); // the last box exactly twice, after the first box's rewards
        for (; k < r.size(); ++k)
            EXPECT_EQ(r[k].UID, "SOFT");
    }
    // Read before the indexed lookups below, which would insert a missing count and hide the
    // failure.
    EXPECT_EQ(firstBoxCounts.size(), 2u);
    EXPECT_GT(firstBoxCounts[1], 0);
    EXPECT_GT(firstBoxCounts[2], 0);
    EXPECT_EQ(firstBoxCounts.count(3), 0u);
    EXPECT_TRUE(g->OpenMultiBox("Unknown").empty());
    EXPECT_TRUE(g->OpenMultiBox("").empty());
}

} // namespace

namespace
{
using namespace Corvant;

TEST(GachaConfigJson, ReadsTheAuthoredTable)
{
    // A null Item and an absent one both read as a null pointer, and their entries stay in the
    // list, so positions match the authored table.
    const auto j = nlohmann::ordered_json::parse(R"({
        "MultiBoxes":[{"UID":"Starter","GachaBoxes":[{"Type":"Box","UID":"PricedPowerUps","Amount":1,"MaxAmount":3}]}],
        "Boxes":[{"BoxUID":"PricedPowerUps","RewardsList":[
            {"Item":{"Type":"Powerup","UID":"SpeedUp","Amount":1,"MaxAmount":2},"Weight":3},
            {"Item":null,"Weight":1},
            {"Weight":0}]}]})");
    GachaConfigSO config;
    std::string error;
    ASSERT_TRUE(FromJson(j, config, error)) << error;
    EXPECT_EQ(config.Get("PricedPowerUps"), nullptr); // the table waits for OnEnable
    config.OnEnable();
    const BoxData* box = config.Get("PricedPowerUps");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->RewardsList.size(), 3u);
    ASSERT_NE(box->RewardsList[0].Item, nullptr);
    EXPECT_EQ(*box->RewardsList[0].Item, Item(std::string("Powerup"), std::string("SpeedUp"), 1, 2));
    EXPECT_EQ(box->RewardsList[0].Weight, 3);
    EXPECT_EQ(box->RewardsList[1].Item, nullptr);
    EXPECT_EQ(box->RewardsList[2].Item, nullptr);
    const GachaMultiBox* bundle = config.GetMultiBox("Starter");
    ASSERT_NE(bundle, nullptr);
    ASSERT_EQ(bundle->GachaBoxes.size(), 1u);
    EXPECT_EQ(bundle->GachaBoxes[0].MaxAmount, 3);
}

TEST(GachaConfigJson, RefusesMembersOfTheWrongShape)
{
    // Each error is a path from the outer member to the inner one, then the reason, compared as a
    // whole. 4294967296 is 2^32, which narrowed to 32 bits would turn into 0, so it must be
    // refused before conversion. An array as Item is refused although null is accepted.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"([])", "a reward table must be an object"},
        {R"({"Boxes":{}})", "Boxes: expected an array"},
        {R"({"Boxes":[1]})", "Boxes: a box must be an object"},
        {R"({"Boxes":[{"BoxUID":7}]})", "Boxes: BoxUID: expected a string"},
        {R"({"Boxes":[{"RewardsList":[{"Weight":"3"}]}]})",
         "Boxes: RewardsList: Weight: expected an integer"},
        {R"({"Boxes":[{"RewardsList":[{"Weight":4294967296}]}]})",
         "Boxes: RewardsList: Weight: integer out of range"},
        {R"({"Boxes":[{"RewardsList":[{"Item":[]}]}]})",
         "Boxes: RewardsList: Item: an item must be an object"},
        {R"({"MultiBoxes":[{"GachaBoxes":[5]}]})", "MultiBoxes: GachaBoxes: an item must be an object"},
    };
    for (const auto& [text, expected] : cases)
    {
        GachaConfigSO config;
        std::string error;
        EXPECT_FALSE(FromJson(nlohmann::ordered_json::parse(text), config, error)) << text;
        EXPECT_EQ(error, expected) << text;
    }
}

} // namespace
