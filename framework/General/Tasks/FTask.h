#pragma once
// One daily task, also the prototype form in the task catalogue: its position number in the
// player's set (tasks are found by it, not by list position), the prototype and implementation
// identifiers, its state and difficulty, its progress (Amount made, MaxAmount the target) and its
// reward. In a prototype, Progress and Reward bound the base target and reward amount (the maximum
// excluded), and Reward's Type and UID name the reward.
//
// Saved form: {"Index":n,"UID":...,"ImplUID":...,"State":n,"Difficulty":n,"Progress":{item} or null,
// "Reward":{item} or null}, absent texts as null. Reading treats its input as outside data: a member
// of the wrong type, or a state or difficulty outside its values, refuses the task; a missing member
// keeps its default.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/General/Items/Item.h"

namespace Corvant
{

class FTask
{
  public:
    enum class EState : int
    {
        DISABLED = 0, // a prototype never drawn at random
        NEW = 1,      // generated
        IDLE = 2,
        COMPLETE = 3, // target reached
        REWARD_CLAIMED = 4
    };
    enum class EDifficulty : int
    {
        EASY = 0,
        MEDIUM = 1,
        HARD = 2,
        VERY_HARD = 3
    };

    int Index = 0;
    std::optional<std::string> UID;
    std::optional<std::string> ImplUID;
    EState State = EState::DISABLED;
    EDifficulty Difficulty = EDifficulty::EASY;
    std::optional<Item> Progress;
    std::optional<Item> Reward;

    // A copy whose Progress and Reward are present (empty items where this task has none).
    FTask CopyWithItems() const;
    // UID not empty and Progress present.
    bool Valid() const;
    // "Task {Index} {UID} [{State}]", the text the task master's log lines name a task by.
    std::string ToString() const;
};

// The names of the values ("DISABLED", ..., "REWARD_CLAIMED"; "EASY", ..., "VERY_HARD"); "?" outside.
const char* ToString(FTask::EState State);
const char* ToString(FTask::EDifficulty Difficulty);

void ToJson(nlohmann::ordered_json& j, const FTask& value);
bool FromJson(const nlohmann::ordered_json& j, FTask& out, std::string& error);

} // namespace Corvant
