/*
 * Tests a level ladder driven by a running amount. The config maps an amount to a level, its
 * bounds and its reward, and the progress object holds the current amount, level, interval and
 * last claimed level, raising an event on each report. Levels are indexes into the ladder and -1
 * means below the first threshold. Rising, falling, setting a level directly and loading follow
 * different rules for the interval, and most tests here separate those paths. Saving goes through
 * the scrambled store under keys built from the config's key.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Prefs/Prefs.h"
#include "framework/General/Persistence/Persistence.h"
#include "framework/General/Progress/AProgress.h"
#include "framework/General/Progress/ProgressConfigSO.h"
#include "framework/Utils/FrameworkSettings.h"
#include "tests/engine/EngineTestUtil.h"

namespace
{
using namespace Corvant;

// The amount encodes the level (10 for level 0, 30 for level 2), so comparing reward lists also
// shows which levels they came from.
Item Reward(int level)
{
    return Item(std::string("Resource"), std::string("SOFT"), 10 * (level + 1), 0);
}

// Thresholds with a reward on every level except those listed as bare.
std::shared_ptr<ProgressConfigSO> Ladder(std::vector<int> thresholds, std::vector<int> bare = {},
                                         std::string key = "Rating")
{
    auto c = std::make_shared<ProgressConfigSO>();
    c->Key = std::move(key);
    // 7 and 9 are not thresholds in any ladder here. Seeing them in CurrentInterval means that the
    // item's own bounds were kept and no level's bounds were applied.
    c->ProgressItem = Item(std::string("Resource"), std::string("RATING"), 7, 9);
    for (std::size_t i = 0; i < thresholds.size(); ++i)
    {
        AProgress::Level l;
        l.Required = thresholds[i];
        // A level's number is its position in Levels. A bare level still counts as a level, but
        // its Reward is left unset.
        if (std::find(bare.begin(), bare.end(), static_cast<int>(i)) == bare.end())
            l.Reward = Reward(static_cast<int>(i));
        c->Levels.push_back(l);
    }
    return c;
}

std::vector<Item> Rewards(std::initializer_list<int> levels)
{
    std::vector<Item> out;
    for (int l : levels)
        out.push_back(Reward(l));
    return out;
}

// One raised event. In `rewards`, no value and an empty list mean different things: no value when
// the level did not rise, an empty list when it rose with no reward to list.
struct Change
{
    Item interval;
    int amount, level, delta;
    std::optional<std::vector<Item>> rewards;
};

class AProgressTest : public EngineTest::WorldTest
{
  protected:
    AProgressTest()
    {
        FrameworkSettings s;
        s.ScrambleKeySuffix = "TestSuffix1";
        s.InstallIdKey = "TestIdKey";
        FrameworkSettings::Install(s);
    }
    // Config has to be set before Init, which looks up the starting level and interval in it.
    AProgress Make(std::shared_ptr<ProgressConfigSO> config, int amount)
    {
        AProgress p;
        p.Config = std::move(config);
        p.Init(amount);
        return p;
    }
    // Called on the object that Make has returned, so Init is over by then and `changes` holds
    // just the events of later reports.
    void Watch(AProgress& p)
    {
        p.AddOnProgressChange(
            [this](const Item& i, int a, int l, int d, const std::optional<std::vector<Item>>& r) {
                changes.push_back({i, a, l, d, r});
            });
    }
    std::vector<Change> changes;
};

TEST_F(AProgressTest, LevelSearchStopsAtTheFirstThresholdAboveTheAmount)
{
    // A level is reached at exactly its threshold: 99 is still level 0 and 100 is level 1. On the
    // last level the next threshold is the constant 999999999.
    const auto config = Ladder({0, 100, 300});
    // amount, level, current required, next required
    const std::vector<std::tuple<int, int, int, int>> cases = {
        {0, 0, 0, 100},
        {99, 0, 0, 100},
        {100, 1, 100, 300},
        {299, 1, 100, 300},
        {300, 2, 300, ProgressConfigSO::NoNextRequired},
        {5000, 2, 300, 999999999},
        {-5, -1, 0, 0},
    };
    for (const auto& [amount, level, cur, next] : cases)
    {
        // Started at -1, a value no case expects, so the call must write both outputs even when it
        // finds no level.
        int c = -1, n = -1;
        EXPECT_EQ(config->GetLevel(amount, c, n), level) << amount;
        EXPECT_EQ(c, cur) << amount;
        EXPECT_EQ(n, next) << amount;
    }
    // An empty ladder also gives level -1, but the next threshold is then 999999999, not the 0
    // given for an amount below the first threshold.
    int c = -1, n = -1;
    EXPECT_EQ(ProgressConfigSO().GetLevel(10, c, n), -1);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(n, 999999999);
}

TEST_F(AProgressTest, BoundsAndRewardsExistOnlyInsideTheLadder)
{
    const auto config = Ladder({0, 100, 300}, {1});
    EXPECT_FALSE(config->GetExpValesForLevel(-1).has_value());
    EXPECT_EQ(config->GetExpValesForLevel(0), std::make_pair(0, 100));
    EXPECT_EQ(config->GetExpValesForLevel(1), std::make_pair(100, 300));
    EXPECT_FALSE(config->GetExpValesForLevel(2).has_value()); // the last level has no next threshold
    EXPECT_EQ(config->GetReward(0), Reward(0));
    EXPECT_FALSE(config->GetReward(1).has_value());
    EXPECT_FALSE(config->GetReward(-1).has_value());
    EXPECT_FALSE(config->GetReward(3).has_value());
}

TEST_F(AProgressTest, ReportingMovesLevelAndIntervalAndRaisesEveryTime)
{
    AProgress p = Make(Ladder({0, 100, 300}), 0);
    EXPECT_EQ(p.CurrentLevel, 0);
    EXPECT_EQ(p.CurrentInterval, Item(std::string("Resource"), std::string("RATING"), 0, 100));
    // Init at level 0 leaves this at 0, whereas loading with nothing saved gives -1.
    EXPECT_EQ(p.ClaimedReward, 0);
    Watch(p);

    // The result is the change in level, not in amount: 250 lies between 100 and 300, so level 0
    // becomes 1.
    EXPECT_EQ(p.ReportProgress(250), 1);
    EXPECT_EQ(p.CurrentAmount, 250);
    EXPECT_EQ(p.CurrentLevel, 1);
    EXPECT_EQ(p.CurrentInterval.Amount, 100);
    EXPECT_EQ(p.CurrentInterval.MaxAmount, 300);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].delta, 1);
    EXPECT_EQ(changes[0].amount, 250);
    ASSERT_TRUE(changes[0].rewards.has_value());
    EXPECT_TRUE(changes[0].rewards->empty()); // a rise of one level lists nothing

    // 250 + 1000 = 1250 passes the last threshold. The interval then runs from 300 to the
    // 999999999 placeholder.
    EXPECT_EQ(p.ReportProgress(1000), 1);
    EXPECT_EQ(p.CurrentAmount, 1250);
    EXPECT_EQ(p.CurrentLevel, 2);
    EXPECT_EQ(p.CurrentInterval.Amount, 300);
    EXPECT_EQ(p.CurrentInterval.MaxAmount, 999999999);

    EXPECT_EQ(p.ReportProgress(5), 0); // at the top the level cannot rise, but the event still comes
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_FALSE(changes[2].rewards.has_value());
}

TEST_F(AProgressTest, RiseListsOnlyTheLevelsStrictlyBetween)
{
    struct Case
    {
        int start, delta, expectedDelta;
        std::vector<Item> rewards;
    };
    // Levels 0-5 at 0, 100, ..., 500; level 4 has no reward.
    const std::vector<Case> cases = {
        {0, 400, 4, Rewards({1, 2, 3})},
        {0, 200, 2, Rewards({1})},
        {200, 300, 3, Rewards({3})}, // from 2 to 5: levels 3 and 4, and 4 has none
        {-50, 150, 2, Rewards({0})}, // from below the ladder
        {0, 150, 1, {}},
    };
    for (const Case& c : cases)
    {
        auto config = Ladder({0, 100, 200, 300, 400, 500}, {4});
        // The case from -50 ends at amount 100, which is level 1. Counted from level -1 that is a
        // rise of 2, with only level 0 strictly between.
        config->Levels[0].Required = c.start < 0 ? -10 : 0;
        AProgress p = Make(config, c.start);
        if (c.start < 0)
            p.CurrentLevel = -1;
        changes.clear();
        Watch(p);
        EXPECT_EQ(p.ReportProgress(c.delta), c.expectedDelta) << c.start << "+" << c.delta;
        ASSERT_EQ(changes.size(), 1u);
        ASSERT_TRUE(changes[0].rewards.has_value());
        EXPECT_EQ(*changes[0].rewards, c.rewards) << c.start << "+" << c.delta;
    }
}

TEST_F(AProgressTest, FallingAmountKeepsLevelAndInterval)
{
    AProgress p = Make(Ladder({0, 100, 300}), 250);
    Watch(p);
    const Item interval = p.CurrentInterval;
    // Amount 50 belongs to level 0, so the call returns 0 - 1 = -1 and the event carries the same
    // delta. CurrentLevel and the interval 100 to 300 stay, because a fall does not take back a
    // level.
    EXPECT_EQ(p.ReportProgress(-200), -1);
    EXPECT_EQ(p.CurrentAmount, 50);
    EXPECT_EQ(p.CurrentLevel, 1);
    EXPECT_EQ(p.CurrentInterval, interval);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].delta, -1);
    EXPECT_FALSE(changes[0].rewards.has_value());
}

TEST_F(AProgressTest, AmountSaturatesInsteadOfWrapping)
{
    AProgress p = Make(Ladder({0, 100}), INT_MAX - 5);
    p.ReportProgress(100);
    EXPECT_EQ(p.CurrentAmount, INT_MAX);
    // INT_MAX + INT_MIN is -1, so a second report is needed to go past the lower limit and show
    // the clamp there.
    p.ReportProgress(INT_MIN);
    p.ReportProgress(INT_MIN);
    EXPECT_EQ(p.CurrentAmount, INT_MIN);
    EXPECT_EQ(p.CurrentLevel, 1);
}

TEST_F(AProgressTest, StartBelowTheFirstThresholdKeepsTheItemsOwnBounds)
{
    AProgress p = Make(Ladder({50, 100}), 0);
    EXPECT_EQ(p.CurrentLevel, -1);
    EXPECT_EQ(p.CurrentInterval, Item(std::string("Resource"), std::string("RATING"), 7, 9));
    // Starting on the last level also keeps 7, since Init needs a next threshold to set bounds.
    // Reaching that level through ReportProgress sets them instead.
    AProgress top = Make(Ladder({0, 100}), 100);
    EXPECT_EQ(top.CurrentLevel, 1);
    EXPECT_EQ(top.CurrentInterval.Amount, 7); // the last level has no bounds either
}

// A claimed reward is never offered again: the list starts after the claimed level.
TEST_F(AProgressTest, UnclaimedRewardsStartAfterTheClaimedLevel)
{
    struct Case
    {
        int claimed;
        std::optional<std::vector<Item>> expected;
    };
    // The list runs from the level after the claimed one to the level before the current one, here
    // 3. With 2 claimed the range is empty and gives an empty list; with 3 or more claimed there
    // is no value.
    const std::vector<Case> cases = {
        {-1, Rewards({0, 1, 2})}, {0, Rewards({1, 2})}, {1, Rewards({2})},
        {2, std::vector<Item>{}}, {3, std::nullopt},    {7, std::nullopt},
    };
    for (const Case& c : cases)
    {
        AProgress p = Make(Ladder({0, 100, 200, 300, 400}), 300);
        ASSERT_EQ(p.CurrentLevel, 3);
        p.ClaimedReward = c.claimed;
        EXPECT_EQ(p.GetUnclaimedRewards(), c.expected) << "claimed " << c.claimed;
    }
    AProgress bare = Make(Ladder({0, 100, 200, 300}, {1}), 300);
    bare.ClaimedReward = -1;
    EXPECT_EQ(bare.GetUnclaimedRewards(), Rewards({0, 2}));
}

TEST_F(AProgressTest, UnclaimedRewardsOfALevelFarAboveTheLadderStayInsideIt)
{
    AProgress p = Make(Ladder({0, 100, 200}), 0);
    // Both ends lie far outside the three levels, so the walk must be cut to indexes 0 to 2 before
    // Levels is read. Level 2 is listed as well because the current level is above it.
    p.CurrentLevel = INT_MAX;
    p.ClaimedReward = INT_MIN;
    EXPECT_EQ(p.GetUnclaimedRewards(), Rewards({0, 1, 2}));
}

TEST_F(AProgressTest, ClaimRewardNeverLowers)
{
    AProgress p = Make(Ladder({0, 100}), 0);
    // The ladder has just two levels, yet 3 is kept: claiming compares with the earlier claim and
    // not with the ladder's size.
    p.ClaimReward(3);
    p.ClaimReward(1);
    EXPECT_EQ(p.ClaimedReward, 3);
    EXPECT_EQ(p.GetReward(0), Reward(0));
}

TEST_F(AProgressTest, SetLevelTakesTheLevelsBoundsOrComplains)
{
    AProgress p = Make(Ladder({0, 100, 300}), 0);
    p.SetLevel(1);
    EXPECT_EQ(p.CurrentLevel, 1);
    EXPECT_EQ(p.CurrentInterval.Amount, 100);
    EXPECT_EQ(p.CurrentInterval.MaxAmount, 300);
    EXPECT_EQ(log.ErrorCount(), 0u);
    // The last level has no bounds. The level still moves to 2, the interval stays at level 1's
    // 100 to 300, and an error is logged.
    p.SetLevel(2);
    EXPECT_EQ(p.CurrentLevel, 2);
    EXPECT_EQ(p.CurrentInterval.MaxAmount, 300);
    EXPECT_TRUE(log.Contains("Something went wrong here!"));
}

TEST_F(AProgressTest, SaveAndLoadRoundTripAsScrambledIntegers)
{
    AProgress p = Make(Ladder({0, 100, 300}), 0);
    p.ReportProgress(150);
    p.ClaimReward(0);
    p.Save();
    for (const char* key : {"Rating_Progress", "Rating_Level", "Rating_RwdIndex"})
    {
        EXPECT_TRUE(world->GetService<Engine::Prefs>().HasKey(std::string(key) + "_cr")) << key;
        EXPECT_FALSE(world->GetService<Engine::Prefs>().HasKey(key)) << key;
    }
    EXPECT_EQ(Persistence::GetEncrypted("Rating_Progress", 0), 150);

    // A second object with the same config key, so what it holds after Load comes from the store.
    // The interval is not among the three saved keys; it is derived again from level 1's
    // thresholds.
    AProgress q = Make(Ladder({0, 100, 300}), 0);
    q.Load();
    EXPECT_EQ(q.CurrentAmount, 150);
    EXPECT_EQ(q.CurrentLevel, 1);
    EXPECT_EQ(q.ClaimedReward, 0);
    EXPECT_EQ(q.CurrentInterval, Item(std::string("Resource"), std::string("RATING"), 100, 300));
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(AProgressTest, LoadWithoutSaveGivesTheDefaults)
{
    AProgress p = Make(Ladder({0, 100, 300}), 120);
    // Load replaces the amount 120 that Init was given; it does not keep the current state when
    // nothing is saved.
    p.Load();
    EXPECT_EQ(p.CurrentAmount, 0);
    EXPECT_EQ(p.CurrentLevel, 0);
    EXPECT_EQ(p.ClaimedReward, -1);
    EXPECT_EQ(p.CurrentInterval.Amount, 0);
    EXPECT_EQ(p.CurrentInterval.MaxAmount, 100);
}

TEST_F(AProgressTest, SavedLevelWithoutBoundsIsReportedAndKept)
{
    Persistence::SaveEncrypted("Rating_Progress", 5000);
    Persistence::SaveEncrypted("Rating_Level", 2);
    // Level 2 is the last and has no bounds, so Load logs the problem but still takes the saved
    // amount and level. The interval remains the 0 to 100 that Init set for amount 0.
    AProgress p = Make(Ladder({0, 100, 300}), 0);
    p.Load();
    EXPECT_TRUE(log.Contains(
        "Unable to initialize AProgress from save data!  Amount: 5000  Level: 2  ClaimedReward: -1"));
    EXPECT_EQ(p.CurrentAmount, 5000);
    EXPECT_EQ(p.CurrentLevel, 2);
    EXPECT_EQ(p.CurrentInterval.Amount, 0);
    EXPECT_EQ(p.CurrentInterval.MaxAmount, 100);
}

TEST_F(AProgressTest, WithoutKeysSaveAndLoadOnlyLog)
{
    // The empty string is a config without a key, and nullptr stands for no config at all. Both
    // must survive Init, Save and Load.
    for (const char* key : std::vector<const char*>{"", nullptr})
    {
        AProgress p;
        if (key)
            p.Config = Ladder({0, 100}, {}, key);
        p.Init(50);
        p.Save();
        p.Load();
        // One message comes from Save and one from Load.
        EXPECT_EQ(log.Count("Empty save keys! Check progress config!"), 2u);
        EXPECT_EQ(p.CurrentAmount, 50);
        log.Clear();
    }
    // "_Progress" is the name an empty key would produce. Load must stop before reading it, or the
    // amount would become 9.
    Persistence::SaveEncrypted("_Progress", 9);
    AProgress p = Make(Ladder({0, 100}, {}, ""), 50);
    p.Load();
    EXPECT_EQ(p.CurrentAmount, 50);
}

TEST_F(AProgressTest, RemovedHandlerIsNoLongerCalled)
{
    AProgress p = Make(Ladder({0, 100}), 0);
    int calls = 0;
    const auto token = p.AddOnProgressChange([&calls](const Item&, int, int, int, const auto&) { ++calls; });
    p.ReportProgress(1);
    p.RemoveOnProgressChange(token);
    p.ReportProgress(1);
    EXPECT_EQ(calls, 1);
}

} // namespace
