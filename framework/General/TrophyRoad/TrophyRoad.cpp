/*
 * Turns accumulated progress into levels and waiting rewards. Init, UpdateProgress and SetProgress
 * all end in OnProgressChange, which solves the curve for the level, queues the rewards of the
 * levels passed, moves the bounds, raises the event and saves. ClaimReward takes levels off the
 * same ascending list. Init has to supply the configuration first: without one no level is
 * computed and Save only logs an error.
 */
#include "framework/General/TrophyRoad/TrophyRoad.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <spdlog/fmt/fmt.h>

#include "engine/Core/Log.h"
#include "framework/General/Persistence/Persistence.h"
#include "framework/General/Persistence/RecordJson.h"

namespace Corvant
{

// Declaring the copy operations suppresses the implicit moves, so a std::move of a road, as in
// FromJson, copies it too.
TrophyRoad::TrophyRoad(const TrophyRoad& Other)
    : CurrentLevel(Other.CurrentLevel), CurrentProgress(Other.CurrentProgress),
      UnclaimedReward(Other.UnclaimedReward), MyConfig(Other.MyConfig)
{
}

// EventOnTrophyRoadLevel is not touched, so the target keeps its own subscribers.
TrophyRoad& TrophyRoad::operator=(const TrophyRoad& Other)
{
    CurrentLevel = Other.CurrentLevel;
    CurrentProgress = Other.CurrentProgress;
    UnclaimedReward = Other.UnclaimedReward;
    MyConfig = Other.MyConfig;
    return *this;
}

void TrophyRoad::Init(std::shared_ptr<const TrophyRoadConfig> InConfig)
{
    // Must be set before the check, which reads the curve and the save key from it.
    MyConfig = std::move(InConfig);
    OnProgressChange();
}

int TrophyRoad::UpdateProgress(int InDeltaItem)
{
    CurrentProgress.y = Item::SaturatingAdd(CurrentProgress.y, InDeltaItem);
    return OnProgressChange();
}

int TrophyRoad::SetProgress(int InNewProgress)
{
    CurrentProgress.y = InNewProgress;
    return OnProgressChange();
}

int TrophyRoad::OnProgressChange()
{
    int delta = 0;
    const float progress = static_cast<float>(CurrentProgress.y);
    const QuadraticFunction* curve = MyConfig ? &MyConfig->Requirements : nullptr;
    // A drop that leaves y below z skips this block, so lost progress does not take the level
    // back.
    if (CurrentProgress.y >= CurrentProgress.z && curve != nullptr && curve->HasRootFor(progress))
    {
        // With A = 10, B = 0, C = 0 and y = 95 the root is about 3.08, so the level is 3. Coming
        // from level 1, whose z is 40, delta is 2, levels 2 and 3 are queued and the bounds become
        // 90 and 160.
        const double root = std::floor(static_cast<double>(curve->GetPositiveRootFor(progress)));
        // Clamped as a double, which holds both int limits exactly, because casting a larger value
        // would be undefined.
        const int newLevel = static_cast<int>(std::clamp(root, static_cast<double>(std::numeric_limits<int>::min()),
                                                         static_cast<double>(std::numeric_limits<int>::max())));
        // Subtracted in 64 bits, since two levels far apart could overflow an int.
        delta = static_cast<int>(std::clamp(static_cast<std::int64_t>(newLevel) - CurrentLevel,
                                            static_cast<std::int64_t>(std::numeric_limits<int>::min()),
                                            static_cast<std::int64_t>(std::numeric_limits<int>::max())));
        const int added = std::min(delta, MaxLevelsPerCheck);
        if (delta > MaxLevelsPerCheck)
            Engine::Log::Error(fmt::format("[ERROR] Trophy road: {} levels passed at once, the rewards of the "
                                           "first {} wait to be claimed",
                                           delta, MaxLevelsPerCheck));
        // Counts up from the old level, so it must run before CurrentLevel is replaced. A negative
        // delta queues nothing.
        for (int i = 1; i <= added; ++i)
            AddRewardIndex(CurrentLevel + i);
        CurrentLevel = newLevel;
        const glm::ivec2 bounds = MyConfig->GetLevelBounds(CurrentLevel);
        // Only the bounds move; y stays the running total and is not reset at a new level.
        CurrentProgress.x = bounds.x;
        CurrentProgress.z = bounds.y;
        // Handlers see the new level and bounds, and changes they make to the road are still
        // caught by the save below.
        EventOnTrophyRoadLevel.Raise(CurrentLevel, delta);
    }
    Save();
    return delta;
}

void TrophyRoad::AddRewardIndex(int InLevel)
{
    if (!UnclaimedReward)
        UnclaimedReward.emplace();
    // Finds the first waiting level not below InLevel: adding 3 to [2, 5] gives [2, 3, 5], and
    // adding 5 again changes nothing.
    auto at = std::lower_bound(UnclaimedReward->begin(), UnclaimedReward->end(), InLevel);
    if (at == UnclaimedReward->end() || *at != InLevel)
        UnclaimedReward->insert(at, InLevel);
}

std::vector<Item> TrophyRoad::GetUnclaimedRewards() const
{
    std::vector<Item> rewards;
    if (UnclaimedReward)
        for (int level : *UnclaimedReward)
        {
            const Item* reward = GetRewardItem(level);
            // The empty item keeps the result aligned with UnclaimedReward, element for element.
            rewards.push_back(reward ? *reward : Item());
        }
    return rewards;
}

const Item* TrophyRoad::GetRewardItem(int InLevelIndex) const
{
    return MyConfig ? MyConfig->GetRewardForLevel(InLevelIndex) : nullptr;
}

bool TrophyRoad::ClaimReward(int InLevelIndex, std::optional<Item>& OutReward)
{
    // Cleared first so that a false answer cannot leave an earlier reward in the caller's
    // variable.
    OutReward.reset();
    if (!UnclaimedReward)
        return false;
    auto it = std::find(UnclaimedReward->begin(), UnclaimedReward->end(), InLevelIndex);
    if (it == UnclaimedReward->end())
        return false;
    UnclaimedReward->erase(it);
    const Item* reward = GetRewardItem(InLevelIndex);
    if (reward == nullptr)
        return false;
    OutReward = *reward;
    // The level is already off the list, so the saved road does not offer it again after a reload.
    Save();
    return true;
}

void TrophyRoad::Save() const
{
    if (!MyConfig)
    {
        Engine::Log::Error("[ERROR] A trophy road without a configuration has no key to be saved under");
        return;
    }
    Persistence::SaveEncrypted(MyConfig->SaveKey, *this);
}

Engine::HandlerToken TrophyRoad::AddOnTrophyRoadLevel(OnTrophyRoadLevel Handler)
{
    return EventOnTrophyRoadLevel.Add(std::move(Handler));
}

void TrophyRoad::RemoveOnTrophyRoadLevel(Engine::HandlerToken Token)
{
    EventOnTrophyRoadLevel.Remove(Token);
}

void ToJson(nlohmann::ordered_json& j, const TrophyRoad& value)
{
    j = nlohmann::ordered_json::object();
    j["CurrentLevel"] = value.CurrentLevel;
    j["CurrentProgress"] = {{"x", value.CurrentProgress.x}, {"y", value.CurrentProgress.y}, {"z", value.CurrentProgress.z}};
    j["UnclaimedReward"] = RecordJson<std::optional<std::vector<int>>>::Write(value.UnclaimedReward);
    if (value.MyConfig)
        ToJson(j["MyConfig"], *value.MyConfig);
    else
        j["MyConfig"] = nullptr;
}

bool FromJson(const nlohmann::ordered_json& j, TrophyRoad& out, std::string& error)
{
    if (!j.is_object())
    {
        error = "a trophy road must be an object";
        return false;
    }
    TrophyRoad road;
    if (!ReadJsonMember(j, "CurrentLevel", road.CurrentLevel, error) ||
        !ReadJsonMember(j, "UnclaimedReward", road.UnclaimedReward, error))
        return false;
    if (auto v = j.find("CurrentProgress"); v != j.end() && !v->is_null())
    {
        if (!v->is_object() || !ReadJsonMember(*v, "x", road.CurrentProgress.x, error) ||
            !ReadJsonMember(*v, "y", road.CurrentProgress.y, error) ||
            !ReadJsonMember(*v, "z", road.CurrentProgress.z, error))
        {
            error = "CurrentProgress: " + (error.empty() ? std::string("expected an object") : error);
            return false;
        }
    }
    if (road.UnclaimedReward)
    {
        // Ascending, each level once: what the road keeps, whatever the text held.
        std::sort(road.UnclaimedReward->begin(), road.UnclaimedReward->end());
        // std::unique drops only neighbouring duplicates, hence the sort before it: [5, 2, 5]
        // becomes [2, 5]. AddRewardIndex's binary search relies on this order.
        road.UnclaimedReward->erase(std::unique(road.UnclaimedReward->begin(), road.UnclaimedReward->end()),
                                    road.UnclaimedReward->end());
    }
    // The local road has no configuration, so out loses any it had and needs Init before it can be
    // saved.
    out = std::move(road);
    return true;
}

} // namespace Corvant
