#include "framework/General/Progress/AProgress.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <spdlog/fmt/fmt.h>

#include "engine/Core/Log.h"
#include "framework/General/Persistence/Persistence.h"
#include "framework/General/Persistence/RecordJson.h"
#include "framework/General/Progress/ProgressConfigSO.h"

namespace Corvant
{

namespace
{
constexpr const char* EmptyKeysMessage = "Empty save keys! Check progress config!";

int ClampToInt(std::int64_t v)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

int AProgress::LevelOf(int Amount, int& CurrentRequired, int& NextRequired) const
{
    if (Config)
        return Config->GetLevel(Amount, CurrentRequired, NextRequired);
    // Without a config the answers match those of an empty ladder.
    CurrentRequired = 0;
    NextRequired = ProgressConfigSO::NoNextRequired;
    return -1;
}

std::optional<std::pair<int, int>> AProgress::BoundsOf(int LevelIndex) const
{
    return Config ? Config->GetExpValesForLevel(LevelIndex) : std::nullopt;
}

bool AProgress::HasSaveKeys() const
{
    // Init sets the claimed-index key together with these two, so testing two covers all three.
    if (KeyProgress.empty() || KeyLevel.empty())
    {
        Engine::Log::Error(EmptyKeysMessage);
        return false;
    }
    return true;
}

void AProgress::Init(int Amount)
{
    CurrentInterval = Config ? Config->ProgressItem : Item();
    int currentRequired = 0, nextRequired = 0;
    CurrentLevel = LevelOf(Amount, currentRequired, nextRequired);
    // Below the first level and on the top one there are no bounds, so the interval keeps the
    // amounts of the config's item.
    if (const auto bounds = BoundsOf(CurrentLevel))
    {
        CurrentInterval.Amount = bounds->first;
        CurrentInterval.MaxAmount = bounds->second;
    }
    CurrentAmount = Amount;
    // With no config or an empty key, the save keys stay as they were, which on a new object means
    // empty and makes Save and Load refuse.
    if (Config && !Config->Key.empty())
    {
        KeyProgress = Config->Key + "_Progress";
        KeyLevel = Config->Key + "_Level";
        KeyClaimedRewardIndex = Config->Key + "_RwdIndex";
    }
}

int AProgress::ReportProgress(int DeltaProgress)
{
    CurrentAmount = Item::SaturatingAdd(CurrentAmount, DeltaProgress);
    int currentRequired = 0, nextRequired = 0;
    const int newLevel = LevelOf(CurrentAmount, currentRequired, nextRequired);
    // The subtraction is done in 64 bits because CurrentLevel may hold any int after Load, and a
    // plain int difference could overflow.
    const int deltaLevel = ClampToInt(static_cast<std::int64_t>(newLevel) - CurrentLevel);

    std::optional<std::vector<Item>> rewards;
    // Only a rise moves the level and the interval. After a fall CurrentLevel stays, so later
    // reports keep giving a negative delta until the amount climbs back.
    if (deltaLevel > 0)
    {
        CurrentInterval.Amount = currentRequired;
        CurrentInterval.MaxAmount = nextRequired;
        // The list exists on every rise, even if it ends up empty, so listeners can tell a rise
        // from none. Going from level 1 to level 4 lists the rewards of levels 2 and 3.
        rewards.emplace();
        // Levels below 0 have no reward, so a level loaded far below the ladder costs no walk.
        for (int level = std::max(CurrentLevel, -1) + 1; level < newLevel; ++level)
            if (auto reward = GetReward(level))
                rewards->push_back(std::move(*reward));
        CurrentLevel = newLevel;
    }
    // Raised last, so a handler that reads this object sees the new level and interval.
    EventOnProgressChange.Raise(CurrentInterval, CurrentAmount, CurrentLevel, deltaLevel, rewards);
    return deltaLevel;
}

void AProgress::SetLevel(int NewLevel)
{
    CurrentLevel = NewLevel;
    if (const auto bounds = BoundsOf(NewLevel))
    {
        CurrentInterval.Amount = bounds->first;
        CurrentInterval.MaxAmount = bounds->second;
    }
    else
        Engine::Log::Error("Something went wrong here!");
}

void AProgress::ClaimReward(int RewardIndex)
{
    ClaimedReward = std::max(ClaimedReward, RewardIndex);
}

std::optional<Item> AProgress::GetReward(int LevelIndex) const
{
    return Config ? Config->GetReward(LevelIndex) : std::nullopt;
}

std::optional<std::vector<Item>> AProgress::GetUnclaimedRewards() const
{
    if (ClaimedReward >= CurrentLevel)
        return std::nullopt;
    std::vector<Item> rewards;
    // A claimed level is never listed again: the walk starts after it. Indices outside the ladder
    // have no reward, so the walk stays within it whatever the saved indices say.
    const int levels = Config ? static_cast<int>(Config->Levels.size()) : 0;
    // With ClaimedReward 0, CurrentLevel 3 and five levels, last is 2 and the rewards of levels 1
    // and 2 are listed. If neither has a reward, the answer is an empty list, not null.
    const int last = std::min(CurrentLevel - 1, levels - 1);
    for (int level = std::max(ClaimedReward + 1, 0); level <= last; ++level)
        if (auto reward = GetReward(level))
            rewards.push_back(std::move(*reward));
    return rewards;
}

void AProgress::Save() const
{
    if (!HasSaveKeys())
        return;
    Persistence::SaveEncrypted(KeyProgress, CurrentAmount);
    Persistence::SaveEncrypted(KeyLevel, CurrentLevel);
    Persistence::SaveEncrypted(KeyClaimedRewardIndex, ClaimedReward);
}

void AProgress::Load()
{
    if (!HasSaveKeys())
        return;
    CurrentAmount = Persistence::GetEncrypted(KeyProgress, 0);
    CurrentLevel = Persistence::GetEncrypted(KeyLevel, 0);
    // The fallback is -1 because 0 would count the reward of level 0 as already claimed.
    ClaimedReward = Persistence::GetEncrypted(KeyClaimedRewardIndex, -1);
    // The level is taken as stored, not worked out again from the amount. Without bounds the
    // interval keeps its earlier amounts.
    if (const auto bounds = BoundsOf(CurrentLevel))
    {
        CurrentInterval.Amount = bounds->first;
        CurrentInterval.MaxAmount = bounds->second;
    }
    else
        Engine::Log::Error(
            fmt::format("Unable to initialize AProgress from save data!  Amount: {}  Level: {}  "
                        "ClaimedReward: {}",
                        CurrentAmount, CurrentLevel, ClaimedReward));
}

Engine::HandlerToken AProgress::AddOnProgressChange(OnProgressChange handler)
{
    return EventOnProgressChange.Add(std::move(handler));
}

void AProgress::RemoveOnProgressChange(Engine::HandlerToken token)
{
    EventOnProgressChange.Remove(token);
}

void ToJson(nlohmann::ordered_json& j, const AProgress& value)
{
    j = nlohmann::ordered_json::object();
    j["CurrentInterval"] = RecordJson<Item>::Write(value.CurrentInterval);
    j["CurrentAmount"] = value.CurrentAmount;
    j["CurrentLevel"] = value.CurrentLevel;
    j["ClaimedReward"] = value.ClaimedReward;
}

} // namespace Corvant
