/*
 * Tests the daily task set from catalogue to claimed reward. The config generates tasks from
 * prototypes by drawing a target and a reward and scaling them by difficulty; the master keeps the
 * set, gives open tasks an implementation from the factory, takes their progress, pays rewards
 * into a reward road and saves through the prefs. The fixture's Start stands for a restart of the
 * game: the prefs, clock and config live on, while master and factory are new. Setting the clock
 * between starts decides whether the saved set is kept or renewed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Core/GameObject.h"
#include "framework/General/Persistence/RecordJson.h"
#include "framework/General/Persistence/XOREncryption.h"
#include "framework/General/Tasks/ATaskMaster.h"
#include "tests/framework/General/Persistence/PersistenceFixture.h"

namespace
{
using Corvant::FTask;
using Corvant::Item;
using EDifficulty = Corvant::FTask::EDifficulty;
using EState = Corvant::FTask::EState;

// Min and Max, like the two reward numbers, go into Amount and MaxAmount as draw ranges with the
// upper end left out. A generated task uses the same two fields differently: progress so far and
// target.
FTask Proto(const char* UID, const char* Impl, int Min, int Max, int RewardMin, int RewardMax,
            EState State = EState::NEW)
{
    FTask task;
    task.UID = UID;
    task.ImplUID = Impl;
    task.State = State;
    task.Progress = Item("Resource", UID, Min, Max);
    task.Reward = Item("Resource", "SOFT", RewardMin, RewardMax);
    return task;
}

// A game's task logic for the tests: it reports the progress it is told to.
class CountingTask : public Corvant::ATaskImplementation
{
  public:
    using ATaskImplementation::ATaskImplementation;
    void Add(int Delta) { UpdateProgress(Delta); }
    int subscribed = 0;

  protected:
    // Keeps a balance, not a total: 1 means subscribed now, 0 means ended, and a repeated call in
    // either direction shows up as another number.
    void ToggleSubscrptionToEvents(bool bSubscribe) override { subscribed += bSubscribe ? 1 : -1; }
};

class CountingFactory : public Corvant::TaskImplementationFactory
{
  public:
    std::shared_ptr<Corvant::ATaskImplementation> GetImplementation(std::shared_ptr<FTask> Task) override
    {
        auto made = std::make_shared<CountingTask>(std::move(Task));
        made_.push_back(made);
        return made;
    }
    // Shares ownership in order of creation, so a test can still read an implementation after the
    // master has let go of it.
    std::vector<std::shared_ptr<CountingTask>> made_;
};

class TaskMasterTest : public FrameworkTest::PersistenceTest
{
  protected:
    TaskMasterTest()
    {
        // One minute before midnight UTC, so a small step of the clock crosses into a new date.
        clock().Set(Engine::Clock::FromCivil(2026, 1, 1, 23, 59, 0));
        auto c = std::make_shared<Corvant::TaskConfigSO>();
        c->AllTasks = {Proto("EatFood", "EAT", 10, 20, 5, 6), Proto("Play", "PLAY", 2, 3, 10, 11),
                       Proto("Kill", "KILL", 1, 2, 20, 21, EState::DISABLED)};
        // Looked up by difficulty, EASY first; x scales the target and y the reward. VERY_HARD has
        // no entry, which a test below relies on.
        c->DifficultyMultipliers = {{1.0f, 1.0f}, {1.5f, 2.0f}, {2.0f, 3.0f}};
        c->TasksDifficultiesBlueprint = {EDifficulty::EASY, EDifficulty::MEDIUM, EDifficulty::HARD};
        c->FirstTasksPack = {"EatFood", "Kill"};
        c->RewardRoadConfig = std::make_shared<Corvant::ProgressConfigSO>();
        c->RewardRoadConfig->Key = "Road";
        c->RewardRoadConfig->ProgressItem = Item("Resource", "ROAD", 0, 0);
        // Five levels, indexed 0 to 4, so claiming index 4 is what completes the road.
        for (int required : {0, 10, 20, 30, 40})
            c->RewardRoadConfig->Levels.push_back({required, Item("Resource", "SOFT", required, 0)});
        c->OnEnable();
        config = c;
    }

    // A new master (as after a restart of the game) that has started.
    Corvant::ATaskMaster& Start()
    {
        // The old master has to go before its successor is made. References to it, and to
        // implementations held by the old factory, must not be used after a Start.
        Corvant::ATaskMaster::Destroy(true);
        Corvant::ATaskMaster* m = world->CreateGameObject("Tasks")->AddComponent<Corvant::ATaskMaster>();
        // Set before BeginPlay, which may have to generate a set from it at once.
        m->AllTasks = config;
        factory = std::make_shared<CountingFactory>();
        m->BeginPlay(factory);
        return *m;
    }
    // Text that cannot be decrypted comes back as "", the same as a set whose text is empty.
    std::string Saved()
    {
        return Corvant::XOREncryption::Decrypt(prefs().GetString("TaskMasterSaveKey_cr"), TestKey()).value_or("");
    }
    // Gives entries such as "EatFood#0:EASY", so one comparison covers name, index and difficulty.
    // Data must be present, as it is after Start.
    std::vector<std::string> UIDs(const Corvant::ATaskMaster& m)
    {
        std::vector<std::string> out;
        for (const auto& t : *m.SaveData->Data)
            out.push_back(t->UID.value_or("") + "#" + std::to_string(t->Index) + ":" + Corvant::ToString(t->Difficulty));
        return out;
    }

    std::shared_ptr<Corvant::TaskConfigSO> config;
    std::shared_ptr<CountingFactory> factory;
};

// Target max(1, round(x * r1)) with r1 in [min, max), reward max(1, round(y * r2)); r1 drawn first;
// the products are single precision and halves go to the even neighbour.
TEST_F(TaskMasterTest, AGeneratedTaskScalesItsDrawnTargetAndRewardByItsDifficulty)
{
    struct Case
    {
        const char* what;
        Engine::Vector2 multiplier;
        int r1, r2;
        int target, reward;
    };
    const Case cases[] = {
        {"1.5 x 13 = 19.5 rounds to the even 20", {1.5f, 2.0f}, 13, 5, 20, 10},
        {"1.5 x 11 = 16.5 rounds to the even 16", {1.5f, 2.0f}, 11, 5, 16, 10},
        {"0.1 x 3 = 0.3 rounds to 0, raised to 1", {0.1f, 0.5f}, 3, 5, 1, 2},
        {"0.5 x 5 = 2.5 rounds to the even 2", {1.0f, 0.5f}, 4, 5, 4, 2},
    };
    for (const Case& c : cases)
    {
        Corvant::TaskConfigSO one;
        one.AllTasks = {Proto("EatFood", "EAT", 1, 30, 1, 9)};
        one.DifficultyMultipliers = {c.multiplier};
        one.OnEnable();
        // The script follows the drawing order, target then reward. In the last case 4 x 1.0 stays
        // 4, and 5 x 0.5 = 2.5 goes to 2.
        world->GetRandom().ScriptInts({c.r1, c.r2});
        const std::optional<FTask> task = one.GenerateByDifficulty("EatFood", EDifficulty::EASY, 7);
        ASSERT_TRUE(task) << c.what;
        EXPECT_EQ(task->Progress->Amount, 0) << c.what;
        EXPECT_EQ(task->Progress->MaxAmount, c.target) << c.what;
        EXPECT_EQ(task->Reward->Amount, c.reward) << c.what;
        EXPECT_EQ(task->Reward->MaxAmount, c.reward) << c.what;
        EXPECT_EQ(task->Index, 7);
        EXPECT_EQ(task->State, EState::NEW);
    }
    // The design's own example: 10..20 and 5..6 at (1.5, 2): 15 to 28 and exactly 10.
    for (int i = 0; i < 200; ++i)
    {
        // The highest draw is 19, and 28.5 goes to the even 28. The reward range 5..6 holds just
        // 5, doubled to 10.
        const std::optional<FTask> task = config->GenerateByDifficulty("EatFood", EDifficulty::MEDIUM, 0);
        EXPECT_GE(task->Progress->MaxAmount, 15);
        EXPECT_LE(task->Progress->MaxAmount, 28);
        EXPECT_EQ(task->Reward->Amount, 10);
    }
    // A difficulty without a multiplier: target 1 and reward 1.
    const std::optional<FTask> bare = config->GenerateByDifficulty("EatFood", EDifficulty::VERY_HARD, 0);
    EXPECT_EQ(bare->Progress->MaxAmount, 1);
    EXPECT_EQ(bare->Reward->Amount, 1);
}

TEST_F(TaskMasterTest, ANewPlayersFirstSetIsSavedInItsShape)
{
    // Two numbers for each task in pack order: EatFood gets target 12 and reward 5, Kill target 1
    // and reward 20. EASY multiplies by 1, so they reach the saved text unchanged.
    world->GetRandom().ScriptInts({12, 5, 1, 20});
    Corvant::ATaskMaster& m = Start();
    EXPECT_EQ(UIDs(m), (std::vector<std::string>{"EatFood#0:EASY", "Kill#1:EASY"}))
        << "the first pack by name, disabled prototypes included";
    EXPECT_EQ(prefs().GetString("TaskMasterSaveKey_cr"), "") << "a new set is not saved by the start";
    m.Save();
    // The whole text is compared, so member order and the numbers behind the enums are part of the
    // saved format: NEW is 1 and EASY is 0. The road starts in the interval from 0 to 10, with -1
    // for no reward claimed.
    EXPECT_EQ(Saved(),
              R"({"Data":[{"Index":0,"UID":"EatFood","ImplUID":"EAT","State":1,"Difficulty":0,)"
              R"("Progress":{"Type":"Resource","UID":"EatFood","Amount":0,"MaxAmount":12},)"
              R"("Reward":{"Type":"Resource","UID":"SOFT","Amount":5,"MaxAmount":5}},)"
              R"({"Index":1,"UID":"Kill","ImplUID":"KILL","State":1,"Difficulty":0,)"
              R"("Progress":{"Type":"Resource","UID":"Kill","Amount":0,"MaxAmount":1},)"
              R"("Reward":{"Type":"Resource","UID":"SOFT","Amount":20,"MaxAmount":20}}],)"
              R"("Created":"2026-01-01T23:59:00Z",)"
              R"("RewardRoad":{"CurrentInterval":{"Type":"Resource","UID":"ROAD","Amount":0,"MaxAmount":10},)"
              R"("CurrentAmount":0,"CurrentLevel":0,"ClaimedReward":-1}})");
    ASSERT_NE(prefs().GetString("Road_Progress_cr"), "") << "the road is saved under its own keys";
}

TEST_F(TaskMasterTest, TheSetIsRenewedOnTheFirstStartOfANewUtcDate)
{
    // Saved by hand, because a start leaves a new set unsaved and the next one would find nothing
    // to keep.
    Start().Save();
    const std::vector<std::string> first = UIDs(*Corvant::ATaskMaster::I());
    struct Step
    {
        const char* what;
        Engine::Clock::TimePoint utc;
        std::chrono::minutes offset;
        bool bRenewed;
    };
    // The steps share one saved set, so the renewing one comes last. The first two show that
    // neither a new local date nor an earlier UTC date renews; the last shows that a later UTC
    // date does, even while the local date lags behind.
    const Step steps[] = {
        {"later the same UTC date, local time already on the next day", Engine::Clock::FromCivil(2026, 1, 1, 23, 59, 50),
         std::chrono::minutes(180), false},
        {"a clock set back a day", Engine::Clock::FromCivil(2025, 12, 31, 12, 0, 0), std::chrono::minutes(0), false},
        {"00:01 UTC the next day, local time still the day before", Engine::Clock::FromCivil(2026, 1, 2, 0, 1, 0),
         std::chrono::minutes(-300), true},
    };
    for (const Step& s : steps)
    {
        clock().Set(s.utc);
        clock().SetOffset(s.offset);
        Corvant::ATaskMaster& m = Start();
        if (s.bRenewed)
        {
            // The first pack would give two tasks, so three proves that the blueprint was used.
            EXPECT_EQ(UIDs(m).size(), 3u) << s.what << ": one task per blueprint difficulty";
            EXPECT_EQ(m.SaveData->Created.ToIsoText(), "2026-01-02T00:01:00Z") << s.what;
        }
        else
        {
            EXPECT_EQ(UIDs(m), first) << s.what;
            EXPECT_EQ(m.SaveData->Created.ToIsoText(), "2026-01-01T23:59:00Z") << s.what;
        }
    }
}

TEST_F(TaskMasterTest, OpenTasksGetTheirImplementationAndTheirProgressIsPassedOn)
{
    Corvant::ATaskMaster& m = Start();
    ASSERT_EQ(factory->made_.size(), 2u);
    EXPECT_EQ(factory->made_[0]->subscribed, 1);
    EXPECT_EQ(factory->made_[0]->MyMaster.Get(), &m);
    std::vector<int> reported;
    m.EventTaskProgress.Add([&](FTask& t) { reported.push_back(t.Progress->Amount); });
    CountingTask& eat = *factory->made_[0];
    // The target is drawn at random, 10 to 19 here, so the steps below are relative to it: one
    // short, exactly there, then two back.
    const int target = eat.CurrentTaskState->Progress->MaxAmount;
    eat.Add(target - 1);
    EXPECT_EQ(m.SaveData->Get(0)->State, EState::NEW) << "the very task of the set";
    eat.Add(1);
    EXPECT_EQ(m.SaveData->Get(0)->State, EState::COMPLETE);
    eat.Add(-2);
    EXPECT_TRUE(log.Contains("Negative progress? Is it right?"));
    EXPECT_EQ(m.SaveData->Get(0)->State, EState::COMPLETE) << "progress keeps adding while complete";
    EXPECT_EQ(reported, (std::vector<int>{target - 1, target, target - 2}));

    ASSERT_TRUE(m.ClaimReward(0));
    eat.Add(5);
    EXPECT_EQ(reported.size(), 3u) << "a claimed task counts nothing";

    // EatFood is saved as claimed and Kill is still open, hence the single implementation after
    // the restart.
    m.Save();
    Start();
    EXPECT_EQ(factory->made_.size(), 1u) << "completed and claimed tasks get no implementation";
    Corvant::ATaskMaster::Destroy(true);
    EXPECT_EQ(factory->made_[0]->subscribed, 0) << "the master's end ends its implementations";
}

TEST_F(TaskMasterTest, ClaimingTakesOnlyACompletedTaskAndAdvancesTheRewardRoad)
{
    Corvant::ATaskMaster& m = Start();
    // Written straight into the set to reach a state that is neither complete nor claimed.
    m.SaveData->Get(0)->State = EState::IDLE;
    EXPECT_FALSE(m.ClaimReward(0));
    EXPECT_TRUE(log.Contains("Unable to get reward! Wrong state: IDLE"));
    EXPECT_FALSE(m.ClaimReward(9));
    EXPECT_TRUE(log.Contains("Unable to claim reward on task Index: 9"));
    EXPECT_EQ(prefs().GetString("TaskMasterSaveKey_cr"), "") << "nothing granted, nothing saved";

    // Kill's reward range 20..21 holds just 20. That amount also moves the road, from 0 past the
    // 10 mark to the 20 mark, which is level 2.
    m.SaveData->Get(1)->State = EState::COMPLETE; // reward 20
    const std::optional<Item> reward = m.ClaimReward(1);
    ASSERT_TRUE(reward);
    EXPECT_EQ(*reward, Item("Resource", "SOFT", 20, 20));
    EXPECT_EQ(m.SaveData->Get(1)->State, EState::REWARD_CLAIMED);
    EXPECT_EQ(m.SaveData->RewardRoad->CurrentAmount, 20);
    EXPECT_EQ(m.SaveData->RewardRoad->CurrentLevel, 2);
    // Nothing here calls Save: a successful claim writes the set itself, with REWARD_CLAIMED as 4.
    EXPECT_NE(Saved().find(R"("State":4)"), std::string::npos);
}

TEST_F(TaskMasterTest, TheRewardRoadStartsOverOnceItsLastRewardIsClaimed)
{
    Corvant::ATaskMaster& m = Start();
    // The result tells whether the road started over, not whether the claim counted: 3 is recorded
    // although the answer is false, and the later 2 leaves it in place.
    EXPECT_FALSE(m.ClaimRewardRoad(3));
    EXPECT_FALSE(m.ClaimRewardRoad(2));
    EXPECT_EQ(m.SaveData->RewardRoad->ClaimedReward, 3) << "never lowered";
    EXPECT_TRUE(m.ClaimRewardRoad(4));
    EXPECT_TRUE(log.Contains("Init new reward road!"));
    EXPECT_EQ(m.SaveData->RewardRoad->ClaimedReward, -1);

    // A road saved with its last reward claimed starts over at the next start.
    m.SaveData->RewardRoad->ClaimedReward = 4;
    // The 4 was written past ClaimRewardRoad, so no restart of the road has happened yet and the
    // saved text holds a finished one.
    m.Save();
    EXPECT_EQ(Start().SaveData->RewardRoad->ClaimedReward, -1);
}

TEST_F(TaskMasterTest, AReplacedTaskIsAFreshOneOfTheSameIndexAndDifficulty)
{
    Corvant::ATaskMaster& m = Start();
    // A task that was already complete shows that the replacement takes over neither state nor
    // progress, just the index and the difficulty.
    m.SaveData->Get(1)->State = EState::COMPLETE;
    const std::shared_ptr<FTask> fresh = m.ReplaceTask(1);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->Index, 1);
    EXPECT_EQ(fresh->Difficulty, EDifficulty::EASY);
    EXPECT_EQ(fresh->State, EState::NEW);
    EXPECT_NE(fresh->UID, "Kill") << "drawn from the prototypes not disabled";
    EXPECT_EQ(m.SaveData->Get(1), fresh);
    EXPECT_EQ(factory->made_[1]->subscribed, 0) << "the old implementation ended";
    ASSERT_EQ(factory->made_.size(), 3u);
    EXPECT_EQ(factory->made_[2]->CurrentTaskState, fresh);
    EXPECT_NE(Saved().find(R"("Index":1,"UID":")" + *fresh->UID), std::string::npos) << "saved";
    EXPECT_FALSE(m.ReplaceTask(5));

    m.SaveData->Get(0)->State = EState::COMPLETE;
    // Leaves the master nothing to end for this task. The replacement logs that, naming the old
    // task in its old state.
    m.ActiveTasks.clear(); // a task without a running implementation
    m.ReplaceTask(0);
    EXPECT_TRUE(log.ContainsSubstring("Unable to remove task implementatino for: Task 0 EatFood [COMPLETE]"));
}

TEST_F(TaskMasterTest, WithNothingToDrawAReplacedTaskStaysAndASetThatCannotBeMadeIsEmpty)
{
    Corvant::ATaskMaster& m = Start();
    // The master shares this config, so the change reaches it while it runs. A disabled prototype
    // can still be fetched by name for the first pack, but is not drawn at random.
    config->AllTasks = {Proto("Kill", "KILL", 1, 2, 20, 21, EState::DISABLED)};
    config->OnEnable(); // nothing left to draw at random
    const std::shared_ptr<FTask> old = m.SaveData->Get(0);
    EXPECT_FALSE(m.ReplaceTask(0));
    EXPECT_EQ(m.SaveData->Get(0), old) << "the old task stays";
    EXPECT_EQ(factory->made_[0]->subscribed, 1) << "and keeps its implementation";
    EXPECT_TRUE(log.Contains("[ERROR] No task to draw in place of Task 0 EatFood [NEW]: it stays"));

    config->TasksDifficultiesBlueprint.clear();
    // Moves the set into the past instead of moving the clock, which makes the next start renew
    // it.
    m.SaveData->Created = Corvant::DateTime::FromCivil(2025, 6, 1);
    m.Save(); // a set of an earlier day: renewed at the next start, from an empty blueprint
    Corvant::ATaskMaster& next = Start();
    EXPECT_TRUE(log.Contains("Unable to generate new tasks!"));
    ASSERT_TRUE(next.SaveData->Data);
    // Data is present but empty, which the calls below depend on: they find no such index and
    // answer false, and the save writes [] and not null.
    EXPECT_TRUE(next.SaveData->Data->empty());
    EXPECT_FALSE(next.ReplaceTask(0));
    EXPECT_FALSE(next.ClaimReward(0));
    next.Save();
    EXPECT_NE(Saved().find(R"({"Data":[],)"), std::string::npos);
}

TEST_F(TaskMasterTest, TheCatalogueIsBuiltOnceLoggedWhenWrongAndOnlyEverCopied)
{
    static_assert(std::is_same_v<decltype(config->Get("")), const FTask*>, "read-only views");
    Corvant::TaskConfigSO empty;
    empty.OnEnable();
    EXPECT_TRUE(log.Contains("Tasks config is empty!"));
    EXPECT_EQ(empty.Get("EatFood"), nullptr);
    EXPECT_FALSE(empty.GenerateByDifficulty(EDifficulty::EASY, 0));

    Corvant::TaskConfigSO twice;
    // Same UID, different ImplUID, so the lookup below shows which of the two was kept.
    twice.AllTasks = {Proto("A", "A", 1, 2, 1, 2), Proto("A", "B", 5, 6, 1, 2)};
    twice.OnEnable();
    EXPECT_TRUE(log.Contains("Duplicated Tasks! A"));
    EXPECT_EQ(twice.Get("A")->ImplUID, "A") << "the first one";
    EXPECT_EQ(twice.Get(""), nullptr);

    // A snapshot as text catches a change in any saved member. Progress and replacement work on
    // generated copies, so both the table behind Get and the authored list must still match it.
    const std::string before = Corvant::RecordJson<FTask>::Write(*config->Get("EatFood")).dump();
    Corvant::ATaskMaster& m = Start();
    // More than the highest EASY target of 19, so this completes the task in one step.
    factory->made_[0]->Add(100);
    m.ReplaceTask(0);
    EXPECT_EQ(Corvant::RecordJson<FTask>::Write(*config->Get("EatFood")).dump(), before);
    EXPECT_EQ(Corvant::RecordJson<FTask>::Write(config->AllTasks[0]).dump(), before);
}

TEST_F(TaskMasterTest, ASavedSetOfTheWrongShapeGivesAFirstSetAndIsKeptAside)
{
    // Encrypted with the right key, so decryption works and the reading of the record is what
    // fails. The date equals the clock's, so renewal plays no part: two tasks mean the first set,
    // where the blueprint would give three.
    prefs().SetString("TaskMasterSaveKey_cr",
                      Corvant::XOREncryption::Encrypt(R"({"Data":[{"State":9}],"Created":"2026-01-01T00:00:00Z"})",
                                                      TestKey()));
    Corvant::ATaskMaster& m = Start();
    EXPECT_EQ(UIDs(m).size(), 2u) << "read as nothing saved: the first set";
    EXPECT_NE(prefs().GetString("TaskMasterSaveKey_unreadable"), "");
}

} // namespace
