#pragma once
// The daily tasks' configuration asset: the task prototypes, the reward road's ladder, the
// multipliers of each difficulty (x scales the target, y the reward), the difficulties of one day's
// set (one task each, in order) and the prototypes of a new player's first set (all easy).
//
// Contract: OnEnable (called by whoever loads the asset, once its lists are filled) builds the
// look-up table by prototype identifier ("Tasks config is empty!" without prototypes,
// "Duplicated Tasks! <UID>" for a repeated one, which is left out) and the prototypes drawn at
// random (every one not DISABLED, duplicates included). Get hands out a read-only view of a
// prototype; generated tasks are copies. Draws use the engine's shared random source, the target's
// before the reward's; products are single-precision and round half to even.
//
// Authored form (FromJson; every member optional; the tables are built before returning):
//   {"AllTasks":[<task>, ...],"RewardRoadConfig":<progress configuration>,
//    "DifficultyMultipliers":[{"x":1,"y":1}, ...],"TasksDifficultiesBlueprint":[0,1,2],
//    "FirstTasksPack":["<UID>", ...]}

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Math.h"
#include "framework/General/Progress/ProgressConfigSO.h"
#include "framework/General/Tasks/FTask.h"

namespace Corvant
{

class TaskConfigSO
{
  public:
    std::vector<FTask> AllTasks;

  private:
    std::vector<FTask> AvailableTasks;

  public:
    std::shared_ptr<ProgressConfigSO> RewardRoadConfig;
    std::vector<Engine::Vector2> DifficultyMultipliers;
    std::vector<FTask::EDifficulty> TasksDifficultiesBlueprint;
    std::vector<std::string> FirstTasksPack;

    void OnEnable();

    // The prototype of that identifier; none for an empty identifier, an unbuilt table or no match.
    const FTask* Get(const std::string& UID) const;
    // A new task from a uniformly drawn available prototype; none when there is none.
    std::optional<FTask> GenerateByDifficulty(FTask::EDifficulty Difficulty, int Index) const;
    // The same from the prototype of that identifier, or a drawn one when it names none.
    std::optional<FTask> GenerateByDifficulty(const std::string& UID, FTask::EDifficulty Difficulty, int Index) const;
    // One task per blueprint difficulty, Index its position (a failed position leaves a gap);
    // "Unable to generate new tasks!" and none without a blueprint.
    std::optional<std::vector<FTask>> GenerateNewTasks() const;
    // One easy task per identifier of the first pack, Index its position.
    std::vector<FTask> GenerateForNewUser() const;

  private:
    std::optional<FTask> GenerateNewFromProto(const FTask* Proto, FTask::EDifficulty Difficulty, int Index) const;

    std::optional<std::map<std::string, FTask>> DataTable;
};

bool FromJson(const nlohmann::ordered_json& j, TaskConfigSO& out, std::string& error);

} // namespace Corvant
