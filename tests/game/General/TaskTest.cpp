/*
 * Tests the timed point goal that GeneralConfigSO generates and Task runs. Points arrive through
 * DeltaProgress or SetProgress and clock readings through UpdateTime, while Restart zeroes both.
 * The fixture records the progress and completion events as triples, so tests can compare their
 * order and values. Completion is raised both when the target is reached and when the time is up;
 * IsDone and IsFailed tell the two apart.
 */
#include <gtest/gtest.h>

#include <limits>
#include <tuple>
#include <vector>

#include "game/Configs/GeneralConfigSO.h"
#include "game/General/Task.h"
#include "tests/engine/EngineTestUtil.h"

namespace
{
using Nemora::GeneralConfigSO;
using Nemora::Task;

using Call = std::tuple<int, int, int>;

class TaskTest : public EngineTest::WorldTest
{
  protected:
    TaskTest()
    {
        // A single boost leaves the random pick one outcome. These values give a time limit of 30
        // and, for small coefficients, the lowest target of 2000.
        config.AvailableBoosts = {"SpeedUp"};
        config.BaseTime = 30;
        config.BasePoints = 1000;
    }
    // Generates a goal and records its events. The records belong to the fixture and are shared by
    // all goals of a test, so a test that makes several has to clear them in between.
    std::shared_ptr<Task> Generate(int coef)
    {
        auto task = config.GeneratePlaygroundBoostTask(coef);
        if (task)
        {
            // The three numbers are the points before, the change and the points after: 10 more on
            // top of 1990 is recorded as {1990, 10, 2000}.
            task->EventOnTaskProgress.Add([this](int p, int d, int c) { progress.emplace_back(p, d, c); });
            task->EventOnTaskComplete.Add([this](int p, int d, int c) { complete.emplace_back(p, d, c); });
        }
        return task;
    }

    GeneralConfigSO config;
    std::vector<Call> progress;
    std::vector<Call> complete;
};

TEST_F(TaskTest, TargetIsBasePointsTimesGoalsReachedClampedTo2000And99999999)
{
    struct Case
    {
        int basePoints;
        int coef;
        int target;
    };
    // The target is base times coefficient, held between 2000 and 99999999. So 1000 x 1 is raised
    // to 2000, 1000 x 3 stays 3000, and 1000 x 100000 is one above the maximum and is cut to it.
    const Case cases[] = {
        {1000, 0, 2000},
        {1000, 1, 2000},
        {1000, 2, 2000},
        {1000, 3, 3000},
        {1000, 7, 7000},
        {1000, 99999, 99999000},
        {1000, 100000, 99999999},
        // 32-bit products of these would wrap negative; the target must still be the maximum.
        {1000, 2147484, 99999999},
        {1000, 3000000, 99999999},
        {10000000, 2147483647, 99999999},
        {1000, -5, 2000},
    };
    for (const Case& c : cases)
    {
        config.BasePoints = c.basePoints;
        const auto task = config.GeneratePlaygroundBoostTask(c.coef);
        ASSERT_TRUE(task);
        EXPECT_EQ(task->Progress->MaxAmount, c.target) << c.basePoints << " x " << c.coef;
        EXPECT_EQ(task->Progress->Amount, 0);
    }
}

TEST_F(TaskTest, GeneratedGoalHoldsItsThreeItemsAndAStoppedClock)
{
    config.AvailableBoosts = {"SpeedUp", "CameraFOVInc", "FreezeAll"};
    // The scripted draw of 2 selects the third boost in the list, "FreezeAll".
    world->GetRandom().ScriptInts({2});
    const auto task = config.GeneratePlaygroundBoostTask(4);
    ASSERT_TRUE(task);
    EXPECT_EQ(*task->Reward, Corvant::Item(std::string("Powerup"), std::string("FreezeAll"), 1, 0));
    // The last number is the maximum: 1000 base points times 4 gives the target of 4000, with no
    // points collected yet.
    EXPECT_EQ(*task->Progress, Corvant::Item(std::string("Resource"), std::string("POINTS"), 0, 4000));
    EXPECT_EQ(*task->Time, Corvant::Item(std::string("Resource"), std::string("TIME"), 0, 30));
    EXPECT_EQ(task->StartTime, 0.0f);
    EXPECT_EQ(task->CurrentTime, 0.0f);
    EXPECT_TRUE(task->EventOnTaskComplete.Empty());
    EXPECT_FALSE(task->IsDone());
    EXPECT_FALSE(task->IsFailed());
}

TEST_F(TaskTest, NoBoostOrAnEmptyOneGivesNoGoal)
{
    config.AvailableBoosts = {};
    EXPECT_FALSE(config.GeneratePlaygroundBoostTask(1));
    // A list that is not empty but offers only an empty name must be refused as well.
    config.AvailableBoosts = {""};
    EXPECT_FALSE(config.GeneratePlaygroundBoostTask(1));
}

TEST_F(TaskTest, ReachingTheTargetExactlyRaisesProgressThenCompletionWithTheSameChange)
{
    const auto task = Generate(0);
    task->Restart(0.0f);
    task->DeltaProgress(1990);
    EXPECT_TRUE(complete.empty());
    // The target counts as reached on equality: 1990 + 10 is exactly 2000.
    task->DeltaProgress(10);
    EXPECT_EQ(progress, (std::vector<Call>{{0, 1990, 1990}, {1990, 10, 2000}}));
    EXPECT_EQ(complete, (std::vector<Call>{{1990, 10, 2000}}));
    EXPECT_TRUE(task->IsDone());
}

TEST_F(TaskTest, PointsAreNotClampedEitherWay)
{
    const auto task = Generate(0);
    task->DeltaProgress(5);
    // The points may go below zero, here 5 - 20 = -15, and beyond the target, -15 + 5000 = 4985,
    // without being cut at either end.
    task->DeltaProgress(-20);
    EXPECT_EQ(task->Progress->Amount, -15);
    EXPECT_TRUE(complete.empty());
    task->DeltaProgress(5000);
    EXPECT_EQ(task->Progress->Amount, 4985);
    EXPECT_EQ(complete, (std::vector<Call>{{-15, 5000, 4985}}));
}

TEST_F(TaskTest, SetProgressReportsTheChangeFromThePreviousPoints)
{
    const auto task = Generate(0);
    task->DeltaProgress(500);
    task->SetProgress(2500);
    // SetProgress takes a total, so the reported change is the difference: 2500 - 500 = 2000.
    EXPECT_EQ(progress.back(), Call(500, 2000, 2500));
    EXPECT_EQ(complete, (std::vector<Call>{{500, 2000, 2500}}));
}

TEST_F(TaskTest, ElapsedTimeRoundsHalfToEvenAndFailsTheGoalAtTheLimit)
{
    struct Case
    {
        float clock;
        int elapsed;
        bool failed;
    };
    // The start is 10, so 39.5 gives 29.5, which rounds to the even 30 and fails the goal. 38.5
    // gives 28.5 and rounds down to 28, and 40.5 gives 30.5 and rounds to 30. A clock before the
    // start gives a negative time and no failure.
    const Case cases[] = {{39.4f, 29, false}, {39.5f, 30, true}, {38.5f, 28, false},
                          {40.5f, 30, true},  {10.0f, 0, false}, {9.0f, -1, false}};
    for (const Case& c : cases)
    {
        complete.clear();
        const auto task = Generate(0);
        task->Restart(10.0f);
        task->DeltaProgress(7);
        task->UpdateTime(c.clock);
        EXPECT_EQ(task->Time->Amount, c.elapsed) << c.clock;
        EXPECT_EQ(task->IsFailed(), c.failed) << c.clock;
        // The 7 points make the event recognisable: running out of time reports the points
        // unchanged, with a change of 0.
        const std::vector<Call> expected = c.failed ? std::vector<Call>{{7, 0, 7}} : std::vector<Call>{};
        EXPECT_EQ(complete, expected) << c.clock;
    }
}

TEST_F(TaskTest, EveryUpdateAfterTheTimeIsUpRaisesCompletionAgain)
{
    const auto task = Generate(0);
    task->Restart(0.0f);
    task->UpdateTime(30.0f);
    task->UpdateTime(31.0f);
    // The event is not raised just once, so a listener that must act a single time has to guard
    // against repeats itself.
    EXPECT_EQ(complete.size(), 2u);
}

TEST_F(TaskTest, RestartZeroesTimeAndPointsWithoutEvents)
{
    const auto task = Generate(0);
    // 2500 points pass the target and 40 passes the time limit, so the goal is both done and
    // failed before Restart has to clear it.
    task->DeltaProgress(2500);
    task->UpdateTime(40.0f);
    progress.clear();
    complete.clear();
    task->Restart(12.5f);
    EXPECT_EQ(task->Progress->Amount, 0);
    EXPECT_EQ(task->Time->Amount, 0);
    EXPECT_EQ(task->StartTime, 12.5f);
    EXPECT_EQ(task->CurrentTime, 12.5f);
    EXPECT_FALSE(task->IsDone());
    EXPECT_FALSE(task->IsFailed());
    EXPECT_TRUE(progress.empty());
    EXPECT_TRUE(complete.empty());
}

TEST_F(TaskTest, AGoalWithoutItemsIgnoresPointsAndIsNeitherDoneNorFailed)
{
    // Built directly instead of generated, so it has no progress, time or reward item.
    Task task;
    int raised = 0;
    task.EventOnTaskProgress.Add([&](int, int, int) { ++raised; });
    task.EventOnTaskComplete.Add([&](int, int, int) { ++raised; });
    task.DeltaProgress(5000);
    task.SetProgress(5000);
    task.UpdateTime(100.0f);
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(task.IsDone());
    EXPECT_FALSE(task.IsFailed());
}

TEST_F(TaskTest, PointSumsSaturateInsteadOfWrapping)
{
    const auto task = Generate(0);
    task->DeltaProgress(std::numeric_limits<int>::max());
    // One more than the largest int would wrap to a negative number; the sum stays at the maximum
    // instead.
    task->DeltaProgress(1);
    EXPECT_EQ(task->Progress->Amount, std::numeric_limits<int>::max());
}

} // namespace
