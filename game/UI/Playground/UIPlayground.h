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

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

namespace Corvant
{
class Item;
class UIPopUps;
} // namespace Corvant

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
class RevivePanel;
class UIGameOverPanel;
class UITaskResultPanel;
class UILoaderBetween;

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
    // The panels, kept under the canvas and shown again and again.
    Engine::Ref<Nemora::RevivePanel> ReviveOffer;
    Engine::Ref<Nemora::UIGameOverPanel> UIGameOverPanel;
    Engine::Ref<Nemora::UITaskResultPanel> TaskResultPanel;
    // The scene's curtain, drawn above everything else on the canvas.
    Engine::Ref<UILoaderBetween> Loader;
    // The toasts: at most three, made from their template on first need and reused oldest first.
    Engine::Ref<Corvant::UIPopUps> MessagePopups;

    // The slots the panels fill. Each returns whether it showed.
    std::function<bool(const std::shared_ptr<Task>&, CloseCallback)> GoalResultPanel;
    std::function<bool(ResultCallback)> RevivePanel;
    std::function<bool(bool bWin, int Score, ResultCallback)> ResultsPanel;

    // The player's worm of the running match; null without a match, its player's controller or
    // the worm.
    static Pawn* PlayerWorm();

    // Fills the three slots with the panels above (a slot whose panel is gone answers as a missing
    // panel) and gives the goal panel its flight and its grant.
    void BindPanels();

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
    // A toast with the localised text of SIDText.
    void ShowPopupMessage(std::string_view SIDText);
    // Flies the item's icons from the screen's centre to its slot in the boosts bar; nothing without
    // an item, a slot for it, or a group from the pool.
    void ShowResVFXForPowerup(const std::optional<Corvant::Item>& PowerupItem);
};

} // namespace Nemora
