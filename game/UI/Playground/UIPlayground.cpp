/*
 * Forwards the match's calls to the HUD widgets and panels of the scene. The three big panels are
 * reached through std::function slots that BindPanels fills, and a slot's false return makes the
 * screen answer the caller itself or pass the refusal on. The widgets are called directly through
 * their references, each tested before use because the scene may lack it.
 */
#include "game/UI/Playground/UIPlayground.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "framework/General/Constants.h"
#include "framework/General/Items/Item.h"
#include "framework/ObjectPool/TheObjectPool.h"
#include "framework/UI/Panels/UIPopUps.h"
#include "framework/UI/UIResVFX/UIResVFXBunch.h"
#include "framework/Utils/ExtensionMethods.h"
#include "game/General/NGame.h"
#include "game/General/User.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/Player/PlayerController.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundState.h"
#include "game/UI/Playground/Boosts/UIActivatedBoosts.h"
#include "game/UI/Playground/Boosts/UIUserBoosts.h"
#include "game/UI/Playground/RevivePanel.h"
#include "game/UI/Playground/UIGameOverPanel.h"
#include "game/UI/Playground/UIScoresPanel.h"
#include "game/UI/Playground/UIStartHint.h"
#include "game/UI/Playground/UITaskResultPanel.h"
#include "game/UI/Playground/UITasks.h"

namespace Nemora
{

// Follows the chain from match to state to controller to worm and gives null at the first link
// that is absent, so callers need one test only.
Pawn* UIPlayground::PlayerWorm()
{
    if (!Playground::Exist())
        return nullptr;
    const PlaygroundState* state = Playground::I()->NState.get();
    const PlayerController* player = state != nullptr ? state->PController.Get() : nullptr;
    return player != nullptr ? player->MyPawn.Get() : nullptr;
}

void UIPlayground::BindPanels()
{
    // The slot holds its own copy of the reference, taken when BindPanels runs: the panel members
    // must be set by then, and a later change to them does not reach the slot. Get is asked on
    // each call, so a panel destroyed in the meantime answers false.
    GoalResultPanel = [panel = TaskResultPanel](const std::shared_ptr<Task>& DoneTask, CloseCallback OnClose) {
        UITaskResultPanel* p = panel.Get();
        return p != nullptr && p->BeginPlay(DoneTask, std::move(OnClose));
    };
    RevivePanel = [panel = ReviveOffer](ResultCallback OnResult) {
        // The namespace is spelled out because inside this class the plain name RevivePanel means
        // the slot, not the panel's type.
        Nemora::RevivePanel* p = panel.Get();
        if (p == nullptr)
            return false;
        p->ShowPanel(std::nullopt, std::move(OnResult));
        return true;
    };
    ResultsPanel = [panel = UIGameOverPanel, self = Engine::Ref<UIPlayground>(this)](bool bWin, int Score,
                                                                                     ResultCallback OnExit) {
        Nemora::UIGameOverPanel* p = panel.Get();
        if (p == nullptr)
            return false;
        const UIPlayground* screen = self.Get();
        // The place is read when the results open, not when the slot is bound, so it is the one
        // from the latest sort. With the screen gone it falls back to 1.
        p->ShowPanel(bWin, Score, screen != nullptr ? screen->PlayerPlace() : 1, std::move(OnExit));
        return true;
    };
    if (UITaskResultPanel* goal = TaskResultPanel.Get())
    {
        goal->ShowResVFXForPowerup = [self = Engine::Ref<UIPlayground>(this)](const Corvant::Item& Reward) {
            if (UIPlayground* screen = self.Get())
                screen->ShowResVFXForPowerup(Reward);
        };
        goal->GrantReward = [](const Corvant::Item& Reward)
        {
            // Without a user or an inventory the reward is skipped and the panel carries on.
            if (User* user = NGame::GetUser(); user != nullptr && user->Inv)
                user->Inv->Add(Reward, true);
        };
    }
}

void UIPlayground::Init()
{
    // Without a match the leaderboard gets a null state and builds no rows for rivals.
    if (UIScoresPanel* panel = ScoresPanel.Get())
        panel->Init(Playground::Exist() ? Playground::I()->NState : nullptr);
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
    // An empty slot counts as a refusal, and OnClose is then never called from here.
    return GoalResultPanel ? GoalResultPanel(DoneTask, std::move(OnClose)) : false;
}

void UIPlayground::ShowMoveHint()
{
    if (UIStartHint* hint = MoveHint.Get())
        hint->Show();
}

void UIPlayground::ShowRevivePanel(ResultCallback OnResult)
{
    // OnResult is copied into the slot, not moved, because the fallback below still needs it when
    // the slot is empty or returns false.
    if (RevivePanel && RevivePanel(OnResult))
        return;
    if (OnResult)
        OnResult(false);
}

void UIPlayground::ShowGameOver(bool bWin, int Score, ResultCallback OnExit)
{
    // The callback is copied here for the same reason: if no panel takes it, it is called below
    // with true, which asks for a replay.
    if (ResultsPanel && ResultsPanel(bWin, Score, OnExit))
        return;
    if (OnExit)
        OnExit(true);
}

void UIPlayground::ShowPopupMessage(std::string_view SIDText)
{
    if (Corvant::UIPopUps* toasts = MessagePopups.Get())
        toasts->ShowInfoPanel(SIDText);
}

void UIPlayground::ShowResVFXForPowerup(const std::optional<Corvant::Item>& PowerupItem)
{
    if (!PowerupItem)
        return;
    // The target slot is looked up before a group is taken from the pool, so an item with no place
    // in the bar borrows nothing that would have to be given back.
    const UIUserBoosts* boosts = UserBoosts.Get();
    Engine::Transform* slot = boosts != nullptr ? boosts->GetPowerUpPosTransform(PowerupItem->UID.value_or("")) : nullptr;
    if (slot == nullptr)
        return;
    Engine::GameObject* group = Corvant::TheObjectPool::Get(Corvant::Constants::VFX::SoftVFXBunch, false);
    if (group == nullptr)
        return;
    auto* bunch = group->GetComponent<Corvant::UIResVFXBunch>();
    if (bunch == nullptr)
    {
        // Nothing would ever take it back: it goes back to its pool at once.
        Engine::Log::Error("[ERROR] Reward group without its UIResVFXBunch: " + group->Name(), Name());
        Corvant::ExtensionMethods::CustomDestroy(group);
        return;
    }
    group->transform().SetParent(&transform(), false);
    bunch->Init(PowerupItem, &slot->gameObject(), Engine::Vector3(0.0f), 3.0f);
}

} // namespace Nemora
