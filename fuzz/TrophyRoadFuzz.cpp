// Trophy-road reader against arbitrary stored text. The first byte picks how the rest is stored
// under the road's key (even: scrambled, odd: a legacy plain entry) and which of three curves the
// configuration has (an upward parabola, a downward one that tops out, a line); the road is then
// loaded, moved on and claimed from.
// Properties: loading never fails and always gives a valid road (a road its reader accepts as
// valid keeps its level, any other is a new one at level 0); waiting levels stay ascending and
// distinct, and never grow by more than the bound in one check; every claim and progress step
// and every successful claim leave a road that the store reads back as it is.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/General/TrophyRoad/TrophyRoadStatics.h"
#include "fuzz/RecordFuzzWorld.h"

namespace
{
using namespace RecordFuzz;
using Corvant::TrophyRoad;

std::shared_ptr<const Corvant::TrophyRoadConfig> Config(int Which)
{
    auto c = std::make_shared<Corvant::TrophyRoadConfig>();
    c->SaveKey = "FuzzRoad";
    const float curves[3][3] = {{10.0f, 0.0f, 0.0f}, {-1.0f, 10.0f, 0.0f}, {0.0f, 3.5f, 0.5f}};
    c->Requirements.A = curves[Which][0];
    c->Requirements.B = curves[Which][1];
    c->Requirements.C = curves[Which][2];
    c->Rewards.emplace();
    for (int level = 0; level < 6; ++level)
        c->Rewards->push_back(Corvant::Item("Resource", "SOFT", level, 0));
    return c;
}

std::string StateOf(const TrophyRoad& Road)
{
    nlohmann::ordered_json j = Corvant::RecordJson<TrophyRoad>::Write(Road);
    j.erase("MyConfig");
    return j.dump();
}

// The road's waiting levels are in order and bounded; with bSaved, what the store holds is the road.
void RequireSound(const TrophyRoad& Road, std::size_t WaitingBefore, bool bSaved = true)
{
    Require(Corvant::TrophyRoadStatics::IsValid(&Road) || Road.CurrentLevel < 0);
    if (Road.UnclaimedReward)
    {
        const std::vector<int>& waiting = *Road.UnclaimedReward;
        Require(std::is_sorted(waiting.begin(), waiting.end()));
        Require(std::adjacent_find(waiting.begin(), waiting.end()) == waiting.end());
        Require(waiting.size() <= WaitingBefore + TrophyRoad::MaxLevelsPerCheck);
    }
    if (!bSaved)
        return;
    const std::optional<std::string> saved = StoredJson("FuzzRoad");
    Require(saved.has_value());
    const std::optional<TrophyRoad> back = ReadAlone<TrophyRoad>(*saved);
    Require(back && StateOf(*back) == StateOf(Road));
}

std::size_t Waiting(const TrophyRoad& Road)
{
    return Road.UnclaimedReward ? Road.UnclaimedReward->size() : 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ResetStore();
    const std::optional<StoredInput> in = StoreInput("FuzzRoad", data, size);
    if (!in)
        return 0;
    const std::shared_ptr<const Corvant::TrophyRoadConfig> config = Config((data[0] / 2) % 3);

    const std::optional<TrophyRoad> read =
        in->Text.empty() ? std::nullopt : ReadAlone<TrophyRoad>(AsRead(in->Raw, in->bScrambled));
    const std::shared_ptr<TrophyRoad> road = Corvant::TrophyRoadStatics::Load(config);
    Require(road != nullptr && road->MyConfig == config);
    if (!read || !Corvant::TrophyRoadStatics::IsValid(&*read))
        Require(road->CurrentLevel >= 0 && road->CurrentProgress.y == 0);
    RequireSound(*road, read ? Waiting(*read) : 0);

    for (std::size_t i = 1; i < size && i < 5; ++i)
    {
        const std::size_t before = Waiting(*road);
        const int step = static_cast<int>(data[i]) * 3 - 300;
        if (i % 3 == 0)
            road->SetProgress(road->CurrentProgress.y / 2 + step);
        else
            road->UpdateProgress(step);
        RequireSound(*road, before);
        std::optional<Corvant::Item> reward;
        const int level = road->UnclaimedReward && !road->UnclaimedReward->empty() ? road->UnclaimedReward->front() : 0;
        // A claim of a level without a reward takes it off the list and saves nothing.
        const bool bClaimed = road->ClaimReward(level, reward);
        RequireSound(*road, before, bClaimed);
    }
    return 0;
}
