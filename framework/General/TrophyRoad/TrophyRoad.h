#pragma once
// A trophy road: a progression whose level thresholds follow its configuration's quadratic curve.
// The level reached by a progress p is the whole part of the curve's positive root for p; every
// level passed puts that level's reward on a list of unclaimed rewards, which the player claims one
// by one (the caller grants the item).
//
// Contract: CurrentProgress is (x, y, z) = (start of the current level, the accumulated progress,
// start of the next level). Every progress check (Init, UpdateProgress, SetProgress, and the
// statics' Load and New) saves the road; when y has reached z the level becomes the root's whole
// part, the bounds are recomputed and EventOnTrophyRoadLevel is raised with the new level and the
// change (also a change of 0). A progress the curve never reaches (a parabola whose root does not
// exist) changes nothing. One check adds at most MaxLevelsPerCheck waiting levels (logged beyond).
// Main thread only.
//
// Saved form: {"CurrentLevel":n,"CurrentProgress":{"x":n,"y":n,"z":n},"UnclaimedReward":[n, ...] or
// null,"MyConfig":<configuration>}; reading takes the level, the vector and the list (the
// configuration is always the one given to Load).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/Core/Event.h"
#include "framework/General/Items/Item.h"
#include "framework/General/TrophyRoad/TrophyRoadConfig.h"

namespace Corvant
{

class TrophyRoad
{
  public:
    using OnTrophyRoadLevel = std::function<void(int Level, int DeltaLevel)>;
    static constexpr int MaxLevelsPerCheck = 1000;

  private:
    Engine::Event<int, int> EventOnTrophyRoadLevel;

  public:
    int CurrentLevel = 0;
    glm::ivec3 CurrentProgress{0};
    std::optional<std::vector<int>> UnclaimedReward;
    std::shared_ptr<const TrophyRoadConfig> MyConfig;

    TrophyRoad() = default;
    // The level, the vector and a new list of the same waiting levels; the configuration shared; the
    // subscribers not.
    TrophyRoad(const TrophyRoad& Other);
    TrophyRoad& operator=(const TrophyRoad& Other);

    void Init(std::shared_ptr<const TrophyRoadConfig> InConfig);
    // Adds to the accumulated progress; answers the number of levels gained.
    int UpdateProgress(int InDeltaItem);
    // Sets the accumulated progress; answers the number of levels gained.
    int SetProgress(int InNewProgress);
    // A copy of each waiting level's reward in ascending order (an empty item where the
    // configuration has none).
    std::vector<Item> GetUnclaimedRewards() const;
    // The configuration's own reward of that level; none without a configuration or out of range.
    const Item* GetRewardItem(int InLevelIndex) const;
    // Takes a waiting level off the list; true with a copy of its reward (and the road saved) when
    // the configuration has one. False (nothing changes) for a level not waiting; false, the level
    // removed and nothing saved, when the configuration has no reward for it.
    bool ClaimReward(int InLevelIndex, std::optional<Item>& OutReward);
    void Save() const;

    Engine::HandlerToken AddOnTrophyRoadLevel(OnTrophyRoadLevel Handler);
    void RemoveOnTrophyRoadLevel(Engine::HandlerToken Token);

  private:
    int OnProgressChange();
    void AddRewardIndex(int InLevel);
};

void ToJson(nlohmann::ordered_json& j, const TrophyRoad& value);
bool FromJson(const nlohmann::ordered_json& j, TrophyRoad& out, std::string& error);

} // namespace Corvant
