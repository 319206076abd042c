#pragma once
// The goal result: when a points goal is reached or its time runs out, shows the goal's boost, a
// plain continue and a rewarded advertisement that doubles a reached goal's boost or grants a
// failed goal's. Closing flies the reward's icons to its slot, gives the player's worm its spawn
// protection and start hint, and tells the match (which starts the next goal) at once.
// Contract: one close step per opening: continue, the advertisement's result and any further press
// lead to one flight, one protection and one close callback. Continue and the advertisement button
// are locked while the advertisement runs; a result for an earlier opening or for a panel already
// gone is dropped. A goal result asked for while the panel is still closing is refused. Placed in
// the arena scene: never deleted on close.

#include <functional>
#include <memory>

#include "engine/Core/Object.h"
#include "engine/Render/Color.h"
#include "framework/General/Items/Item.h"
#include "framework/UI/Panels/PopupPanel.h"

namespace Engine::UI
{
class Button;
class Image;
class Label;
} // namespace Engine::UI

namespace Nemora
{

class Task;

class UITaskResultPanel : public Corvant::PopupPanel
{
  public:
    using CloseCallbackFn = std::function<void()>;
    using ItemHandler = std::function<void(const Corvant::Item&)>;
    static constexpr const char* BoostIconPrefix = "Assets/Nemora/Art/Playground/Boosts/T_";

    Engine::Ref<Engine::UI::Image> TaskRewardImage;
    Engine::Ref<Engine::UI::Button> ContinueButton;
    Engine::Ref<Engine::UI::Button> AdButton;
    Engine::Ref<Engine::UI::Label> AdButtonText;
    Engine::Ref<Engine::UI::Label> RewardDescription;
    Engine::Ref<Engine::UI::Label> TitleText;
    Engine::Color WinTitleColor = Engine::Colors::FromBytes(129, 199, 132);
    Engine::Color LoseTitleColor = Engine::Colors::FromBytes(255, 138, 101);
    Engine::Ref<Engine::GameObject> CheckMark;
    Engine::Ref<Engine::GameObject> CrossMark;
    Corvant::Item TaskReward;
    bool bTaskDone = false;
    CloseCallbackFn CloseCallback;

    // Flies the reward's icons to its slot in the boosts bar (the match screen's
    // ShowResVFXForPowerup); nothing flies while unset.
    ItemHandler ShowResVFXForPowerup;
    // Adds the reward to the player's inventory and saves it (the root manager's Inventory.Add with
    // saving); asked only while the root manager exists.
    ItemHandler GrantReward;

    UITaskResultPanel();

    // False (nothing changed) while the panel is still closing from its last use or without a goal.
    bool BeginPlay(const std::shared_ptr<Task>& CompletedTask, CloseCallbackFn OnCloseCallback);
    void Close() override;
    // Binds continue and the advertisement button once; the popup's own close button is not bound.
    void Start() override;

    bool IsAdPending() const { return bAdPending; }

    // The advertisement placement for a reached or a failed goal.
    static const char* AdPlacement(bool bDone);

  private:
    void OnContinueClick();
    void OnAdClick();
    void OnAdResult(bool bSuccess);
    // Flight, protection and close, once per opening.
    void CloseStep();
    void SetAdLock(bool bLocked);

    int opening_ = 0;
    bool bCloseStepDone = false;
    bool bCallbackSent = false;
    bool bAdPending = false;
};

} // namespace Nemora
