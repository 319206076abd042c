#pragma once
// A progression: turns a growing amount (points, rating, rewards collected) into a level on the
// ladder of thresholds of its ProgressConfigSO, keeps the current level's interval for display,
// lists the rewards of levels passed over, and saves amount, level and claimed-reward index as three
// scrambled integers under the config's Key + "_Progress", "_Level" and "_RwdIndex".
//
// Contract: the owner sets Config, calls Init(amount) (and then Load() where saved); the state
// changes only through ReportProgress, SetLevel and ClaimReward. ReportProgress raises the progress
// event on every call. A level never falls when the amount does. Save and Load without keys only log
// "Empty save keys! Check progress config!". Amounts saturate at the 32-bit limits. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Event.h"
#include "framework/General/Items/Item.h"

namespace Corvant
{

class ProgressConfigSO;

class AProgress
{
  public:
    // One rung of the ladder: the amount at which it is reached and its reward (may be none).
    struct Level
    {
        int Required = 0;
        std::optional<Item> Reward;
    };

    using OnProgressChange =
        std::function<void(const Item& CurrentInterval, int CurrentAmount, int CurrentLevel, int DeltaLevel,
                           const std::optional<std::vector<Item>>& Reward)>;

    // A copy of the config's ProgressItem whose Amount and MaxAmount are the current level's bounds.
    Item CurrentInterval;
    int CurrentAmount = 0;
    int CurrentLevel = 0;  // -1 below the first level
    int ClaimedReward = 0; // the highest level whose reward was claimed; -1 when loaded without a save
    std::shared_ptr<const ProgressConfigSO> Config;

    void Init(int Amount);
    // Adds to the amount; on a rise the interval moves and the rewards of the levels strictly
    // between the old and the new level are listed (a rise of one lists none; a fall or no change
    // lists null). Answers the level change.
    int ReportProgress(int DeltaProgress);
    // Sets the level; logs "Something went wrong here!" (level still set) when it has no bounds.
    void SetLevel(int NewLevel);
    // Raises ClaimedReward to RewardIndex; never lowers it.
    void ClaimReward(int RewardIndex);
    std::optional<Item> GetReward(int LevelIndex) const;
    // The rewards of the levels after the last claimed one and below the current one, in order,
    // skipping levels without a reward; null when ClaimedReward >= CurrentLevel.
    std::optional<std::vector<Item>> GetUnclaimedRewards() const;

    void Save() const;
    void Load();

    Engine::HandlerToken AddOnProgressChange(OnProgressChange handler);
    void RemoveOnProgressChange(Engine::HandlerToken token);

  private:
    int LevelOf(int Amount, int& CurrentRequired, int& NextRequired) const;
    std::optional<std::pair<int, int>> BoundsOf(int LevelIndex) const;
    bool HasSaveKeys() const;

    Engine::Event<const Item&, int, int, int, const std::optional<std::vector<Item>>&> EventOnProgressChange;
    std::string KeyProgress;
    std::string KeyLevel;
    std::string KeyClaimedRewardIndex;
};

// The progression's state as text, for records that carry one: {"CurrentInterval":<item>,
// "CurrentAmount":n,"CurrentLevel":n,"ClaimedReward":n}. The configuration is an asset and is not
// written; a progression is restored from its own keys (Load), never from this text.
void ToJson(nlohmann::ordered_json& j, const AProgress& value);

} // namespace Corvant
