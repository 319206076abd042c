#pragma once
// The match screen: the one place the match talks to its HUD and panels (leaderboard, points-goal
// widget, active effects, start hint, boosts bar; goal result panel, revive offer, results). Each
// call forwards to the piece in the scene; a missing piece makes the call do nothing, or answer as
// a missing panel does, and the match goes on: no goal panel refuses (the match closes the pause at
// once), no revive panel declines the offer, no results panel exits with a replay. The panels are
// plugged in through their slots below. Answers given through a missing piece are immediate; a
// real panel answers later, once.
#include <functional>
#include <memory>

#include "Core/Component.h"
#include "Core/Object.h"

namespace Nemora
{

class EffectBase;
class Pawn;
class Task;
class UIActivatedBoosts;
class UIScoresPanel;
class UIStartHint;
class UITasks;
class UIUserBoosts;

class UIPlayground : public Engine::Component
{
  public:
    using CloseCallback = std::function<void()>;
    using ResultCallback = std::function<void(bool)>;

    Engine::Ref<UIScoresPanel> ScoresPanel;
    Engine::Ref<Nemora::UITasks> UITasks;
    Engine::Ref<UIActivatedBoosts> EffectsIndications;
    Engine::Ref<UIStartHint> MoveHint;
    Engine::Ref<UIUserBoosts> UserBoosts;

    // The slots the panels fill. Each returns whether it showed.
    std::function<bool(const std::shared_ptr<Task>&, CloseCallback)> GoalResultPanel;
    std::function<bool(ResultCallback)> RevivePanel;
    std::function<bool(bool bWin, int Score, ResultCallback)> ResultsPanel;

    // The player's worm of the running match; null without a match, its player's controller or
    // the worm.
    static Pawn* PlayerWorm();

    void Init();
    void InitTasks(const std::shared_ptr<Task>& NewTask);
    void OnNewPlayerEffect(EffectBase* Effect);
    void OnPlayerEndPlay();
    void OnPlayerKilled() {}
    void SetNewScore(int /*Score*/, Pawn* /*Worm*/) {}
    // The player's place on the leaderboard as last sorted (1 without a leaderboard), which the
    // results panel shows.
    int PlayerPlace() const;
    // False when no panel showed it; the caller then closes the pause itself.
    bool ShowTaskResult(const std::shared_ptr<Task>& DoneTask, CloseCallback OnClose);
    void ShowMoveHint();
    void ShowRevivePanel(ResultCallback OnResult);
    void ShowGameOver(bool bWin, int Score, ResultCallback OnExit);
};

} // namespace Nemora
