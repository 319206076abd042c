/*
 * Checks how a trophy road turns a progress number into levels, waiting rewards, a level event and
 * an encrypted save. A typical test builds a requirement curve, wraps it in a road that records
 * its events, moves the progress and compares the road's public fields. CurrentProgress holds the
 * start of the current level in x, the progress in y and the start of the next level in z.
 * UpdateProgress adds to y and SetProgress replaces it; both return the number of levels gained.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/General/Persistence/RecordJson.h"
#include "framework/General/Persistence/XOREncryption.h"
#include "framework/General/TrophyRoad/TrophyRoadStatics.h"
#include "tests/framework/General/Persistence/PersistenceFixture.h"

namespace
{
using Corvant::Item;
using Corvant::TrophyRoad;
using Corvant::TrophyRoadStatics;

class TrophyRoadTest : public FrameworkTest::PersistenceTest
{
  protected:
    // Req(L) = A L^2 + B L + C, with rewards ("Resource", "SOFT", 100 L) for levels 0 to 5.
    std::shared_ptr<Corvant::TrophyRoadConfig> Curve(float A, float B, float C)
    {
        auto config = std::make_shared<Corvant::TrophyRoadConfig>();
        config->SaveKey = "Trophies";
        config->Requirements.A = A;
        config->Requirements.B = B;
        config->Requirements.C = C;
        // The list must exist before the loop dereferences it. Rewards are looked up with the
        // level as index, so slot 0 is filled too; without it level 1 would give the 200 meant for
        // level 2.
        config->Rewards.emplace();
        for (int level = 0; level <= 5; ++level)
            config->Rewards->push_back(Item("Resource", "SOFT", 100 * level, 0));
        return config;
    }
    std::shared_ptr<TrophyRoad> Road(std::shared_ptr<Corvant::TrophyRoadConfig> config)
    {
        std::shared_ptr<TrophyRoad> road = TrophyRoadStatics::New(std::move(config));
        // Subscribes after New has returned, so an event raised during set-up would not be
        // recorded. The callback writes into this fixture, which must therefore outlive the road's
        // last progress change.
        road->AddOnTrophyRoadLevel([this](int level, int delta) { events.emplace_back(level, delta); });
        return road;
    }
    std::string Saved()
    {
        // The save sits under SaveKey followed by "_cr". A text that cannot be decrypted becomes
        // an empty string, so a search in it finds nothing and the check fails cleanly.
        return Corvant::XOREncryption::Decrypt(prefs().GetString("Trophies_cr"), TestKey()).value_or("");
    }
    std::vector<std::pair<int, int>> events;
};

TEST_F(TrophyRoadTest, LevelsFollowTheQuadraticCurveAndEachPassedLevelWaitsToBeClaimed)
{
    std::shared_ptr<TrophyRoad> road = Road(Curve(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(road->CurrentProgress, glm::ivec3(0, 0, 10));

    EXPECT_EQ(road->UpdateProgress(5), 0);
    EXPECT_TRUE(events.empty());
    EXPECT_NE(Saved().find(R"("y":5)"), std::string::npos) << "saved all the same";

    // The level is the whole part of sqrt(y / 10), and levels 2 and 3 start at 40 and 90. Passing
    // two levels in one call raises a single event carrying the new level 2 and the difference 2,
    // not one event per level.
    EXPECT_EQ(road->UpdateProgress(40), 2) << "y = 45: the root 2.12";
    EXPECT_EQ(road->CurrentLevel, 2);
    EXPECT_EQ(road->UnclaimedReward, (std::vector<int>{1, 2}));
    EXPECT_EQ(road->CurrentProgress, glm::ivec3(40, 45, 90));
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{2, 2}}));

    EXPECT_EQ(road->UpdateProgress(50), 1);
    EXPECT_EQ(road->CurrentLevel, 3);
    EXPECT_EQ(road->UnclaimedReward, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(road->CurrentProgress, glm::ivec3(90, 95, 160));
    EXPECT_EQ(events.back(), std::make_pair(3, 1));
    EXPECT_EQ(Saved(),
              R"({"CurrentLevel":3,"CurrentProgress":{"x":90,"y":95,"z":160},"UnclaimedReward":[1,2,3],)"
              R"("MyConfig":{"SaveKey":"Trophies","Rewards":[{"Type":"Resource","UID":"SOFT","Amount":0,"MaxAmount":0},)"
              R"({"Type":"Resource","UID":"SOFT","Amount":100,"MaxAmount":0},{"Type":"Resource","UID":"SOFT","Amount":200,"MaxAmount":0},)"
              R"({"Type":"Resource","UID":"SOFT","Amount":300,"MaxAmount":0},{"Type":"Resource","UID":"SOFT","Amount":400,"MaxAmount":0},)"
              R"({"Type":"Resource","UID":"SOFT","Amount":500,"MaxAmount":0}],"Requirements":{"A":10.0,"B":0.0,"C":0.0}}})");
    EXPECT_EQ(road->SetProgress(95), 0) << "the same progress again gains nothing";
}

// Bounds round to the nearest integer with halves to even; a next-level start rounded below its
// exact requirement is reached without a new level, and the same bounds are computed again.
TEST_F(TrophyRoadTest, BoundsRoundHalfToEvenAndARoundedDownStartIsReachedWithoutANewLevel)
{
    struct Case
    {
        float A, B, C;
        int level;
        glm::ivec2 bounds;
    };
    const Case cases[] = {
        {0.0f, 2.0f, 0.5f, 0, {0, 2}},    // 0.5 and 2.5 go to the even 0 and 2
        {0.0f, 2.0f, 0.5f, 1, {2, 4}},    // 2.5 and 4.5
        {0.0f, 2.0f, 1.5f, 0, {2, 4}},    // 1.5 and 3.5 go to 2 and 4
        {0.5f, 0.0f, 0.0f, 3, {4, 8}},    // 4.5 and 8
        {0.0f, 100.4f, 0.0f, 0, {0, 100}}, // 100.4 goes down to 100
    };
    for (const Case& c : cases)
        EXPECT_EQ(Curve(c.A, c.B, c.C)->GetLevelBounds(c.level), c.bounds) << c.A << " " << c.B << " " << c.C;
    EXPECT_EQ(Curve(0.0f, 2.0f, 0.5f)->GetLevelBoundsVec3(1), glm::ivec3(2, 2, 4));

    std::shared_ptr<TrophyRoad> road = Road(Curve(0.0f, 100.4f, 0.0f));
    // Progress 100 reaches the rounded start 100 but not the exact 100.4, since 100 / 100.4 is
    // just under 1. The level check therefore runs and raises its event with level 0 and
    // difference 0. One more point gives 101 / 100.4 = 1.006, which is level 1.
    EXPECT_EQ(road->UpdateProgress(100), 0);
    EXPECT_EQ(road->CurrentLevel, 0);
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{0, 0}})) << "raised with no change";
    EXPECT_EQ(road->CurrentProgress, glm::ivec3(0, 100, 100));
    EXPECT_EQ(road->UpdateProgress(1), 1);
    EXPECT_EQ(road->CurrentLevel, 1);
}

TEST_F(TrophyRoadTest, ALevelTheCurveNeverReachesChangesNothing)
{
    // Req(L) = -L^2 + 10 L peaks at 25 (level 5): no level needs 30.
    std::shared_ptr<TrophyRoad> road = Road(Curve(-1.0f, 10.0f, 0.0f));
    EXPECT_EQ(road->CurrentProgress, glm::ivec3(0, 0, 9));
    EXPECT_EQ(road->UpdateProgress(16), 2);
    // For 30 the equation L^2 - 10 L + 30 = 0 has the discriminant 100 - 120 = -20, so it has no
    // real root. Level and waiting list stay as they were, and the one recorded event is from the
    // step to 16, which met Req(2) = 16 exactly.
    EXPECT_EQ(road->SetProgress(30), 0);
    EXPECT_EQ(road->CurrentLevel, 2);
    EXPECT_EQ(road->UnclaimedReward, (std::vector<int>{1, 2}));
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TrophyRoadTest, AHugeProgressIsBoundedAndTheRoadKeepsWorking)
{
    std::shared_ptr<TrophyRoad> road = Road(Curve(0.0f, 1.0f, 0.0f)); // level L needs L
    // Progress equals level on this curve, so one call gains the largest int in levels.
    // CurrentLevel takes the full value, while the waiting list stops at MaxLevelsPerCheck entries
    // instead of growing by one for each level passed.
    EXPECT_EQ(road->SetProgress(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
    EXPECT_TRUE(log.ContainsSubstring("levels passed at once"));
    ASSERT_TRUE(road->UnclaimedReward);
    EXPECT_EQ(road->UnclaimedReward->size(), static_cast<std::size_t>(TrophyRoad::MaxLevelsPerCheck));
    EXPECT_EQ(road->CurrentLevel, std::numeric_limits<int>::max());
    EXPECT_EQ(road->UpdateProgress(5), 0) << "saturated, no overflow";
}

TEST_F(TrophyRoadTest, WaitingRewardsAreClaimedOneByOneAsCopies)
{
    std::shared_ptr<Corvant::TrophyRoadConfig> config = Curve(10.0f, 0.0f, 0.0f);
    config->Rewards->resize(3); // no reward for level 3
    std::shared_ptr<TrophyRoad> road = Road(config);
    road->UpdateProgress(95);
    ASSERT_EQ(road->UnclaimedReward, (std::vector<int>{1, 2, 3}));
    const std::vector<Item> waiting = road->GetUnclaimedRewards();
    ASSERT_EQ(waiting.size(), 3u);
    EXPECT_EQ(waiting[1], Item("Resource", "SOFT", 200, 0));
    EXPECT_EQ(waiting[2], Item()) << "an empty item where there is none";

    std::optional<Item> reward;
    EXPECT_TRUE(road->ClaimReward(2, reward));
    EXPECT_EQ(reward, Item("Resource", "SOFT", 200, 0));
    EXPECT_EQ(road->UnclaimedReward, (std::vector<int>{1, 3}));
    // Level 2 has left the list, so a second claim fails. It also empties the output argument,
    // which still held the item from the first claim.
    EXPECT_FALSE(road->ClaimReward(2, reward));
    EXPECT_FALSE(reward);
    EXPECT_FALSE(road->ClaimReward(3, reward)) << "no reward configured";
    EXPECT_EQ(road->UnclaimedReward, (std::vector<int>{1})) << "but the level is gone";

    static_assert(std::is_same_v<decltype(road->GetRewardItem(1)), const Item*>, "read-only views");
    EXPECT_EQ(road->GetRewardItem(9), nullptr);
    road->ClaimReward(1, reward);
    reward->Amount = 5;
    EXPECT_EQ(road->GetRewardItem(1)->Amount, 100) << "a claimed reward is a copy";
}

TEST_F(TrophyRoadTest, ASavedRoadIsRestoredWithTheGivenConfigurationAndABrokenOneReplaced)
{
    std::shared_ptr<Corvant::TrophyRoadConfig> config = Curve(10.0f, 0.0f, 0.0f);
    // Progress 45 puts level 2 into the save, and this temporary road is then dropped. The pointer
    // comparison below shows that Load attaches the configuration object it is given, not a new
    // one read from the saved text.
    Road(config)->UpdateProgress(45);
    std::shared_ptr<TrophyRoad> back = TrophyRoadStatics::Load(config);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->CurrentLevel, 2);
    EXPECT_EQ(back->CurrentProgress, glm::ivec3(40, 45, 90));
    EXPECT_EQ(back->UnclaimedReward, (std::vector<int>{1, 2}));
    EXPECT_EQ(back->MyConfig, config);

    struct Case
    {
        const char* saved;
    };
    // These are a negative level, a negative start, a text where three numbers belong, and a text
    // that is not JSON. Load answers each with a new road at level 0 and writes it over the bad
    // save, so every pass stores its own text first.
    const Case broken[] = {{R"({"CurrentLevel":-1,"CurrentProgress":{"x":0,"y":3,"z":10}})"},
                           {R"({"CurrentLevel":1,"CurrentProgress":{"x":-5,"y":3,"z":10}})"},
                           {R"({"CurrentLevel":1,"CurrentProgress":"far"})"},
                           {R"(not json)"}};
    for (const Case& c : broken)
    {
        prefs().SetString("Trophies_cr", Corvant::XOREncryption::Encrypt(c.saved, TestKey()));
        std::shared_ptr<TrophyRoad> fresh = TrophyRoadStatics::Load(config);
        ASSERT_TRUE(fresh) << c.saved;
        EXPECT_EQ(fresh->CurrentLevel, 0) << c.saved;
        EXPECT_EQ(fresh->CurrentProgress, glm::ivec3(0, 0, 10)) << c.saved;
        EXPECT_NE(Saved().find(R"("CurrentLevel":0)"), std::string::npos) << "overwritten: " << c.saved;
    }
    EXPECT_EQ(TrophyRoadStatics::Load(nullptr), nullptr);
    EXPECT_TRUE(log.Contains("Something went wrong!"));
    EXPECT_EQ(TrophyRoadStatics::New(nullptr), nullptr);
    EXPECT_TRUE(log.Contains("Unable to init Trophy road! Please fix it!"));
}

TEST_F(TrophyRoadTest, TheCoveredShareAndTheValidity)
{
    // (65 - 40) / (90 - 40) = 0.5. In the second case both bounds are 40, the width is zero, and
    // the result is 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(TrophyRoadStatics::NormalizedProgress({40, 65, 90}), 0.5f);
    EXPECT_FLOAT_EQ(TrophyRoadStatics::NormalizedProgress({40, 40, 40}), 0.0f);
    EXPECT_FALSE(TrophyRoadStatics::IsValid(nullptr));
    TrophyRoad road;
    EXPECT_TRUE(TrophyRoadStatics::IsValid(&road));
    road.CurrentProgress.z = -1;
    EXPECT_FALSE(TrophyRoadStatics::IsValid(&road));

    TrophyRoad original;
    original.UnclaimedReward = std::vector<int>{4};
    int raised = 0;
    original.AddOnTrophyRoadLevel([&](int, int) { ++raised; });
    // Copying duplicates the waiting list but not the subscriptions: the 5 added to the copy does
    // not show up in the original, and progress made on the copy does not call the original's
    // callback.
    TrophyRoad copy(original);
    copy.UnclaimedReward->push_back(5);
    EXPECT_EQ(original.UnclaimedReward, (std::vector<int>{4})) << "a list of its own";
    copy.MyConfig = Curve(0.0f, 0.0f, 0.0f);
    copy.SetProgress(1);
    EXPECT_EQ(raised, 0) << "subscribers stay with the original";
}

} // namespace
