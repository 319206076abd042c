#pragma once
// The match screen: the one place the match talks to its HUD and panels (leaderboard, points-goal
// widget, goal result panel, start hint, revive offer, results). Each call forwards to the piece
// in the scene. A piece is plugged in through its slot below; until one is, the call answers as a
// missing piece does and the match goes on: no goal panel refuses (the match closes the pause at
// once), no revive panel declines the offer, no results panel exits with a replay. Answers given
// through a missing piece are immediate; a real panel answers later, once.
#include <functional>
#include <memory>

#include "Core/Component.h"

namespace Nemora
{

class Task;

class UIPlayground : public Engine::Component
{
public:
    using CloseCallback = std::function<void()>;
    using ResultCallback = std::function<void(bool)>;

    // The slots the HUD and panels fill. Each returns whether it showed.
    std::function<void()> LeaderboardInit;
    std::function<void(const std::shared_ptr<Task>&)> GoalWidget;
    std::function<bool(const std::shared_ptr<Task>&, CloseCallback)> GoalResultPanel;
    std::function<void()> MoveHint;
    std::function<bool(ResultCallback)> RevivePanel;
    std::function<bool(bool bWin, int Score, ResultCallback)> ResultsPanel;

    void Init();
    void InitTasks(const std::shared_ptr<Task>& NewTask);
    // False when no panel showed it; the caller then closes the pause itself.
    bool ShowTaskResult(const std::shared_ptr<Task>& DoneTask, CloseCallback OnClose);
    void ShowMoveHint();
    void ShowRevivePanel(ResultCallback OnResult);
    void ShowGameOver(bool bWin, int Score, ResultCallback OnExit);
};

} // namespace Nemora
