#pragma once
// Grants what an opened loot box rolled: the rolled items go into the player's inventory (each
// grant saves the profile) and the reward popup shows them. Bound to the lobby's loot-box
// controller by the scene; unbound when either goes.

#include <optional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "framework/General/Items/Item.h"

namespace Corvant
{
class FLootBox;
class LootBoxController;
} // namespace Corvant

namespace Nemora
{

class LootBoxRewards : public Engine::Component
{
  public:
    void Bind(Corvant::LootBoxController& Controller);
    void OnDestroy() override;

    void OnLootBoxOpenReward(const Corvant::FLootBox& Box, int Amount,
                             const std::optional<std::vector<Corvant::Item>>& Rewards);

  private:
    Engine::Ref<Corvant::LootBoxController> controller;
};

} // namespace Nemora
