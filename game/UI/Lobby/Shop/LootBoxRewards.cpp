/*
 * Carries each non-empty roll from the bound loot-box controller into the player's inventory, then
 * shows it on the current lobby screen if there is one.
 */
#include "game/UI/Lobby/Shop/LootBoxRewards.h"

#include "framework/General/LootBoxes/LootBoxController.h"
#include "game/General/Inventory.h"
#include "game/General/NGame.h"
#include "game/General/User.h"
#include "game/UI/Lobby/UILobby.h"

namespace Nemora
{

void LootBoxRewards::Bind(Corvant::LootBoxController& Controller)
{
    // Leaving the previous controller first keeps a single handler, so binding the same controller
    // twice still grants each roll once.
    if (Corvant::LootBoxController* old = controller.Get())
        old->EventOnLootBoxOpenReward.Remove(this, &LootBoxRewards::OnLootBoxOpenReward);
    controller = &Controller;
    Controller.EventOnLootBoxOpenReward.Add(this, &LootBoxRewards::OnLootBoxOpenReward);
}

void LootBoxRewards::OnDestroy()
{
    if (Corvant::LootBoxController* c = controller.Get())
        c->EventOnLootBoxOpenReward.Remove(this, &LootBoxRewards::OnLootBoxOpenReward);
}

void LootBoxRewards::OnLootBoxOpenReward(const Corvant::FLootBox&, int,
                                         const std::optional<std::vector<Corvant::Item>>& Rewards)
{
    if (!Rewards || Rewards->empty())
        return;
    User* user = NGame::GetUser();
    if (user == nullptr || !user->Inv)
        return;
    user->Inv->Add(*Rewards, true);
    // The items are already granted at this point, so a missing screen costs only the popup.
    if (UILobby* screen = UILobby::Current())
        screen->ShowNewRewardPanel(*Rewards);
}

} // namespace Nemora
