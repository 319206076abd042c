#pragma once
// The match leaderboard: one row per worm, refreshed from the controllers' cumulative scores and
// resorted (highest first) at once and then every 1.5 s of scaled time for the rest of the scene.
// Built once per match by Init with the match state it is handed: the player's row first, then a
// row for every controller whose worm exists and is not the player's, made from RowTemplate (the
// template the player's row was made from) under Parent.
// Rows with equal scores have no defined order among themselves; the order labels always run
// "1. ", "2. ", ... down the sorted list, and each row's sibling index follows it.
#include <memory>
#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/Core/Component.h"
#include "engine/Core/Coroutine.h"
#include "engine/Core/Object.h"

namespace Engine::UI
{
class Label;
}

namespace Nemora
{

class Pawn;
class PlaygroundState;
class UIWormStat;

class UIScoresPanel : public Engine::Component
{
  public:
    static constexpr float ResortPeriod = 1.5f;

    Engine::Ref<Engine::UI::Label> ScoresLabel; // not used
    Engine::Ref<Nemora::UIWormStat> UIWormStat; // the player's row
    Engine::Prefab RowTemplate;                 // what the rivals' rows are made from
    Engine::Ref<Engine::GameObject> Parent;     // the rows' container
    bool bPlaying = false;
    std::shared_ptr<PlaygroundState> NState;
    std::vector<Engine::Ref<Nemora::UIWormStat>> AllPlayers;

    void Init(std::shared_ptr<PlaygroundState> State);
    // The player's place on the leaderboard as last sorted (1 is the leader).
    int GetMyPlace() const;
    void SetNewScore(Pawn* /*Worm*/, int /*Score*/) {}

  private:
    Engine::Coroutine SortPlayersCoroutine();
    void Resort();
    Engine::RoutineHandle SortHandle;
};

} // namespace Nemora
