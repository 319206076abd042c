/*
 * Pays for a finished advertisement with a longer start, and sorts loot-box slots into two views.
 * The active state of LengthButton is itself the offer: OnAdDismissed switches it off, and from
 * then on OfferTicket answers none.
 */
#include "game/UI/Lobby/Shop/UIDailyGifts.h"

#include "engine/Core/GameObject.h"
#include "framework/General/LootBoxes/FLootBoxStore.h"
#include "framework/General/LootBoxes/LootBoxController.h"
#include "framework/Utils/ExtensionMethods.h"
#include "game/Lobby/LobbyGameMode.h"
#include "game/UI/Lobby/Shop/UIBoxView.h"
#include "game/UI/Lobby/Shop/UIHotDeals.h"

namespace Nemora
{

void UIDailyGifts::OnDestroy()
{
    // Covers a subscription made from outside, since this class adds none itself.
    if (Corvant::LootBoxController* controller = LootBoxController.Get())
        controller->EventOnUpdate.Remove(this, &UIDailyGifts::OnUpdate);
}

void UIDailyGifts::OnFinishAds(bool bSuccess)
{
    // The offer closes before the grant and on failure too, so one advertisement is all it can
    // take.
    OnAdDismissed();
    if (bSuccess && LobbyGameMode::Exist())
        LobbyGameMode::I()->IncreaseLength();
}

void UIDailyGifts::OnAdDismissed()
{
    if (Engine::GameObject* button = LengthButton.Get())
        button->SetActive(false);
}

std::optional<std::uint64_t> UIDailyGifts::OfferTicket() const
{
    const Engine::GameObject* button = LengthButton.Get();
    if (button == nullptr || !button->ActiveSelf())
        return std::nullopt;
    // With a single gift there is nothing to tell apart, so a constant will do: only the ticket's
    // presence matters.
    return 1;
}

void UIDailyGifts::OnUpdate(Corvant::FLootBoxStore& PlayerBoxes)
{
    for (std::size_t i = 0; i < PlayerBoxes.Slots.size(); ++i)
    {
        const std::optional<Corvant::FLootBox>& slot = PlayerBoxes.Slots[i];
        if (slot && !Corvant::ExtensionMethods::IsEmpty(&*slot))
        {
            // Boxes that are not supplies go to the reward view. A supply box goes to the supply
            // view unless its UID is UIHotDeals::SupplyBoxUID, which the hot-deals block shows
            // itself.
            if (!slot->IsSupply())
            {
                if (UIBoxView* view = RewardBoxView.Get())
                    view->Refresh(*slot);
            }
            else if (*slot->UID != UIHotDeals::SupplyBoxUID)
            {
                if (UIBoxView* view = SupplyBoxView.Get())
                    view->SetSupply(*slot);
            }
        }
        else if (i != 0)
        {
            if (UIBoxView* view = RewardBoxView.Get())
                view->gameObject().SetActive(false);
        }
    }
}

} // namespace Nemora
