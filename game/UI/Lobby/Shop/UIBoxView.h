#pragma once
// One loot box in the daily-gifts block: hidden, counting down while the box opens, or animated
// once it is ready. The view keeps the box it was given (a copy: its countdown shows that box's
// elapsed count as given).
//
// Contract: SetSupply shows the view exactly when the box is ready; Refresh exactly when it is
// opening or ready, then brings its face up to date; a view without a box, or with a box in another
// state, hides itself. BoxAction on a ready box (with the root manager present) hides the view.

#include <optional>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "framework/General/LootBoxes/FLootBox.h"

namespace Engine::UI
{
class Animator;
class Label;
} // namespace Engine::UI

namespace Nemora
{

class UIBoxView : public Engine::Component
{
  public:
    Engine::Ref<Engine::UI::Label> StateText;
    Engine::Ref<Engine::UI::Animator> ReadyAnimator;
    std::optional<Corvant::FLootBox> MyBox;
    int Index = 0;

    void OnEnable() override;

    void SetSupply(const Corvant::FLootBox& Box);
    void SetBox(const Corvant::FLootBox& Box, int SlotIndex);
    void Refresh(const Corvant::FLootBox& Box);
    // The view's button.
    void BoxAction();

  private:
    void UpdateProgress();
};

} // namespace Nemora
