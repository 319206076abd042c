#include "UI/Playground/UIPlayground.h"

namespace Nemora
{

void UIPlayground::Init()
{
    if (LeaderboardInit)
        LeaderboardInit();
}

void UIPlayground::InitTasks(const std::shared_ptr<Task>& NewTask)
{
    if (GoalWidget)
        GoalWidget(NewTask);
}

bool UIPlayground::ShowTaskResult(const std::shared_ptr<Task>& DoneTask, CloseCallback OnClose)
{
    return GoalResultPanel ? GoalResultPanel(DoneTask, std::move(OnClose)) : false;
}

void UIPlayground::ShowMoveHint()
{
    if (MoveHint)
        MoveHint();
}

void UIPlayground::ShowRevivePanel(ResultCallback OnResult)
{
    if (RevivePanel && RevivePanel(OnResult))
        return;
    if (OnResult)
        OnResult(false);
}

void UIPlayground::ShowGameOver(bool bWin, int Score, ResultCallback OnExit)
{
    if (ResultsPanel && ResultsPanel(bWin, Score, OnExit))
        return;
    if (OnExit)
        OnExit(true);
}

} // namespace Nemora
