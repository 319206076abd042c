#pragma once
// The boosts bar: one slot per power-up of the player's stock, made once at start from BoostView
// under Parent in the stock's order, each following its power-up through the inventory's change
// event. A power-up the stock did not hold at start gets no slot. Without a root game manager the
// bar shows five power-ups of 10 (speed, wider view, wider pickup radius, invulnerability, freeze
// of every other worm).
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "framework/General/Items/Item.h"

namespace Nemora
{

class Inventory;

class UIUserBoosts : public Engine::Component
{
  public:
    Engine::Prefab BoostView;               // the slot template: a UIBoostView (with its button) on its root
    Engine::Ref<Engine::GameObject> Parent; // the slots' container

    void Start() override;
    void OnDestroy() override;

    // The handler of the inventory's power-up changes.
    void OnPowerUpChanged(Corvant::Item& Current, int Delta, bool bInstant);
    // The transform of the first slot holding that power-up; none for an empty identifier.
    Engine::Transform* GetPowerUpPosTransform(const std::string& PowerupUID) const;
    void ToggleSubsToPowerups(bool bOn);
    std::vector<Corvant::Item> GetPowerUps() const;

  private:
    std::shared_ptr<Inventory> Subscribed;
};

} // namespace Nemora
