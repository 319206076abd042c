#pragma once
// One timed points goal of a match: gather `Progress.MaxAmount` points before `Time.MaxAmount`
// seconds of match clock pass; reaching it earns the `Reward` power-up. The general configuration
// builds goals (GeneralConfigSO::GeneratePlaygroundBoostTask); the arena restarts one at its match
// clock, feeds it the player's score changes and the clock, and listens for its completion.
//
// Contract: main thread only. EventOnTaskProgress is raised on every change of the points,
// EventOnTaskComplete when the points reach the target and on every UpdateTime call while the time is
// up; both with (points before, change, points after). A goal without a points item ignores point
// changes; a goal without items is neither done nor failed. Points are not clamped (they may pass
// the target or drop below zero); sums saturate at the 32-bit limits instead of wrapping.

#include <functional>
#include <optional>

#include "engine/Core/Event.h"
#include "framework/General/Items/Item.h"

namespace Nemora
{

class Task
{
  public:
    // The handler type of both events: (PrevScore, DeltaScore, CurrentScore).
    using OnTaskUpdate = std::function<void(int PrevScore, int DeltaScore, int CurrentScore)>;

    Engine::Event<int, int, int> EventOnTaskProgress;
    Engine::Event<int, int, int> EventOnTaskComplete;
    float StartTime = 0.0f;                // match clock at the last Restart
    float CurrentTime = 0.0f;              // set with StartTime; nothing else reads it
    std::optional<Corvant::Item> Time;     // "Resource"/"TIME": elapsed whole seconds of the limit
    std::optional<Corvant::Item> Progress; // "Resource"/"POINTS": points gathered of the target
    std::optional<Corvant::Item> Reward;   // "Powerup"/boost identifier, Amount 1

    bool IsDone() const { return Progress && Progress->Amount >= Progress->MaxAmount; }
    bool IsFailed() const { return Time && Time->Amount >= Time->MaxAmount; }

    // Elapsed = GameElapsedTime - StartTime rounded half to even; completion while it is up.
    void UpdateTime(float GameElapsedTime);
    void DeltaProgress(int Delta);
    void SetProgress(int NewProgress);
    // Zeroes time and points and starts the time at the given match clock; raises nothing.
    void Restart(float WorldSeconds);

  private:
    void ChangePoints(int Previous, int Delta, int Current);
};

} // namespace Nemora
