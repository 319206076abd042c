/*
 * Keeps the displayed number apart from the inventory's own amount, so that the two may differ
 * while a gain is withheld. Start subscribes to the inventory and then reads the current stock;
 * OnDestroy takes the subscription back.
 */
#include "game/UI/Lobby/UIResources.h"

#include <string>

#include "engine/UI/Label.h"
#include "game/General/Constants/Constants.h"
#include "game/General/Inventory.h"
#include "game/General/NGame.h"
#include "game/General/User.h"

namespace Nemora
{

void UIResources::ShowSoft(int Amount)
{
    // Stored even without a label, since UpdateRessAfterVFX adds its delta to this value.
    soft = Amount;
    if (Engine::UI::Label* label = SoftAmountLabel.Get())
        label->SetText(std::to_string(Amount));
}

void UIResources::Start()
{
    if (!NGame::Exist())
        return;
    User* user = NGame::GetUser();
    if (user == nullptr || !user->Inv)
        return;
    subscription = user->Inv->EventOnResChange.Add(
        [this](Corvant::Item& Current, int Delta, bool bInstant) { OnResChange(Current, Delta, bInstant); });
    const Corvant::Item* owned = user->Inv->GetUserItem(Constants::Inv::ResType, Constants::Inv::Soft);
    ShowSoft(owned != nullptr ? owned->Amount : 0);
}

void UIResources::OnDestroy()
{
    // The token is empty when Start left early, and then there is nothing to remove.
    if (!subscription)
        return;
    if (User* user = NGame::GetUser(); user != nullptr && user->Inv)
        user->Inv->EventOnResChange.Remove(subscription);
    subscription = {};
}

void UIResources::OnResChange(Corvant::Item& Current, int /*Delta*/, bool bInstant)
{
    if (Current.UID != Constants::Inv::Soft)
        return;
    // With 100 shown, a change to 80 appears at once, but a non-instant change to 150 leaves 100
    // until UpdateRessAfterVFX(50, false) makes it 150.
    if (bInstant || Current.Amount < soft)
        ShowSoft(Current.Amount);
}

void UIResources::UpdateRessAfterVFX(int Delta, bool bSetAsValue)
{
    ShowSoft(bSetAsValue ? Delta : soft + Delta);
}

} // namespace Nemora
