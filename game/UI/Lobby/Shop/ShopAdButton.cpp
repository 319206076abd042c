/*
 * Turns a click into one rewarded-advertisement request and routes the answer back. OnAdClick
 * takes the current ticket, blocks the button and asks NGame::ShowAD; the callback ends in
 * OnFinished, which reads the ticket again before calling OnResult.
 */
#include "game/UI/Lobby/Shop/ShopAdButton.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/UI/Button.h"
#include "game/General/NGame.h"

namespace Nemora
{

void ShopAdButton::Start()
{
    // A button assigned before Start is kept; otherwise the one on this object is used.
    if (!MyButton)
        MyButton = GetComponent<Engine::UI::Button>();
    if (Engine::UI::Button* button = MyButton.Get())
        clickToken = button->EventOnClick.Add([this] { OnAdClick(); });
}

void ShopAdButton::OnDestroy()
{
    if (Engine::UI::Button* button = MyButton.Get(); button != nullptr && clickToken)
        button->EventOnClick.Remove(clickToken);
}

void ShopAdButton::SetButtonEnabled(bool bOn)
{
    if (Engine::UI::Button* button = MyButton.Get())
        button->SetInteractable(bOn);
}

void ShopAdButton::OnAdClick()
{
    if (bWaiting)
        return;
    const std::optional<std::uint64_t> ticket = OfferTicket ? OfferTicket() : std::nullopt;
    if (!ticket)
        return;
    // Set before ShowAD: if the callback ran inside that call, setting it afterwards would undo
    // OnFinished's reset and block the button for good.
    bWaiting = true;
    SetButtonEnabled(false);
    // The callback can outlive this component, so it goes through a Ref and does nothing once that
    // is empty.
    const Engine::Ref<ShopAdButton> self(this);
    const std::uint64_t t = *ticket;
    if (!NGame::ShowAD(
            Ostrel::AdsManager::EAdType::REWARDED, &gameObject(),
            [self, t](bool bSuccess)
            {
                if (ShopAdButton* b = self.Get())
                    b->OnFinished(t, bSuccess);
            },
            Placement))
    {
        // Nothing to show (the root manager has told the player); the offer stays.
        bWaiting = false;
        SetButtonEnabled(true);
    }
}

void ShopAdButton::OnFinished(std::uint64_t Ticket, bool bSuccess)
{
    // Waiting ends before the ticket check, so a dropped result still frees the button.
    bWaiting = false;
    SetButtonEnabled(true);
    const std::optional<std::uint64_t> now = OfferTicket ? OfferTicket() : std::nullopt;
    if (!now || *now != Ticket)
    {
        Engine::Log::Info("A late advertisement result for an offer no longer shown is dropped (" +
                              Placement + ")",
                          gameObject().Name());
        return;
    }
    if (OnResult)
        OnResult(bSuccess);
}

} // namespace Nemora
