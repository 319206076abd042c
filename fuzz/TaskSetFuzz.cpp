// Daily-task set reader against arbitrary stored text. The first byte picks how the rest is stored
// under "TaskMasterSaveKey" (even: scrambled, odd: a legacy plain entry); a task master over a small
// configuration then starts, and every task is replaced and claimed.
// Properties: starting never fails and always leaves a set; a set its reader accepts that is valid
// today is kept task for task, any other gives a fresh set (the day's blueprint when something was
// saved, the first pack when nothing readable was); replacing and claiming never fail; what is saved
// reads back as the set.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/General/Tasks/ATaskMaster.h"
#include "fuzz/RecordFuzzWorld.h"

namespace
{
using namespace RecordFuzz;
using Corvant::FTask;
using Corvant::FUserTasks;

std::shared_ptr<const Corvant::TaskConfigSO> Config()
{
    static const std::shared_ptr<const Corvant::TaskConfigSO> config = []
    {
        auto c = std::make_shared<Corvant::TaskConfigSO>();
        for (const char* uid : {"A", "B", "C"})
        {
            FTask proto;
            proto.UID = uid;
            proto.State = FTask::EState::NEW;
            proto.Progress = Corvant::Item("Resource", uid, 1, 5);
            proto.Reward = Corvant::Item("Resource", "SOFT", 1, 9);
            c->AllTasks.push_back(proto);
        }
        c->DifficultyMultipliers = {{1.0f, 1.0f}, {2.0f, 2.0f}};
        c->TasksDifficultiesBlueprint = {FTask::EDifficulty::EASY, FTask::EDifficulty::MEDIUM,
                                         FTask::EDifficulty::HARD};
        c->FirstTasksPack = {"A", "B"};
        c->RewardRoadConfig = std::make_shared<Corvant::ProgressConfigSO>();
        c->RewardRoadConfig->Key = "FuzzRoad";
        c->RewardRoadConfig->Levels = {{0, std::nullopt}, {5, std::nullopt}, {12, std::nullopt}};
        c->OnEnable();
        return c;
    }();
    return config;
}

// The set's tasks and date as saved (the road is restored from its own keys, not from the set).
std::string TasksOf(const FUserTasks& Set)
{
    const nlohmann::ordered_json j = Corvant::RecordJson<FUserTasks>::Write(Set);
    return j["Data"].dump() + " " + j["Created"].dump();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ResetStore();
    Corvant::ATaskMaster::Destroy(true);
    const std::optional<StoredInput> in = StoreInput("TaskMasterSaveKey", data, size);
    if (!in)
        return 0;

    Corvant::ATaskMaster* master = World().CreateGameObject("Tasks")->AddComponent<Corvant::ATaskMaster>();
    master->AllTasks = Config();
    master->BeginPlay(std::make_shared<Corvant::TaskImplementationFactory>());
    Require(master->SaveData && master->SaveData->Data && master->SaveData->RewardRoad);

    const std::optional<FUserTasks> read =
        in->Text.empty() ? std::nullopt : ReadAlone<FUserTasks>(AsRead(in->Raw, in->bScrambled));
    const Corvant::DateTime now = Corvant::DateTime::UtcNow(World());
    if (read && read->Valid(now))
        Require(TasksOf(*master->SaveData) == TasksOf(*read));
    else
    {
        Require(master->SaveData->Created == now);
        Require(master->SaveData->Data->size() == (read ? 3u : 2u));
    }

    for (int i = -1; i < 5; ++i)
    {
        master->ReplaceTask(i);
        if (const std::shared_ptr<FTask> task = master->SaveData->Get(i))
            task->State = FTask::EState::COMPLETE;
        master->ClaimReward(i);
    }
    master->ClaimRewardRoad(size > 1 ? data[1] % 4 - 1 : 0);
    master->Save();
    const std::optional<std::string> saved = StoredJson("TaskMasterSaveKey");
    Require(saved.has_value());
    const std::optional<FUserTasks> back = ReadAlone<FUserTasks>(*saved);
    Require(back && TasksOf(*back) == TasksOf(*master->SaveData));
    Corvant::ATaskMaster::Destroy(true);
    return 0;
}
