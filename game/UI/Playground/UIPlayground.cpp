#include "UI/Playground/UIPlayground.h"

#include "Playground/Pawn/Pawn.h"
#include "Playground/Player/PlayerController.h"
#include "Playground/Playground.h"
#include "Playground/PlaygroundState.h"
#include "UI/Playground/Boosts/UIActivatedBoosts.h"
#include "UI/Playground/UIScoresPanel.h"
#include "UI/Playground/UIStartHint.h"
#include "UI/Playground/UITasks.h"

namespace Nemora
{

Pawn* UIPlayground::PlayerWorm()
{
    if (!Playground::Exist())
        return nullptr;
    const PlaygroundState* state = Playground::I()->NState.get();
    const PlayerController* player = state != nullptr ? state->PController.Get() : nullptr;
    return player != nullptr ? player->MyPawn.Get() : nullptr;
}

void UIPlayground::Init()
{
    if (UIScoresPanel* panel = ScoresPanel.Get())
        panel->Init();
}

void UIPlayground::InitTasks(const std::shared_ptr<Task>& NewTask)
{
    if (Nemora::UITasks* widget = UITasks.Get())
        widget->InitWith(NewTask);
}

void UIPlayground::OnNewPlayerEffect(EffectBase* Effect)
{
    if (UIActivatedBoosts* row = EffectsIndications.Get())
        row->NewBoost(Effect);
}

void UIPlayground::OnPlayerEndPlay()
{
    if (UIActivatedBoosts* row = EffectsIndications.Get())
        row->DisableAll();
}

int UIPlayground::PlayerPlace() const
{
    const UIScoresPanel* panel = ScoresPanel.Get();
    return panel != nullptr ? panel->GetMyPlace() : 1;
}

bool UIPlayground::ShowTaskResult(const std::shared_ptr<Task>& DoneTask, CloseCallback OnClose)
{
    return GoalResultPanel ? GoalResultPanel(DoneTask, std::move(OnClose)) : false;
}

void UIPlayground::ShowMoveHint()
{
    if (UIStartHint* hint = MoveHint.Get())
        hint->Show();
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
