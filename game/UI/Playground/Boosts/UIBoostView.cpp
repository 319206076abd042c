/*
 * Shows one power-up stock and spends from it on a tap. The slot works on its own copy of the
 * item, which Init, UpdateItem and a successful tap replace. A tap goes from OnBoostClick through
 * the item store to PlaygroundApplyBoost, which applies the effect and refreshes the amount.
 */
#include "game/UI/Playground/Boosts/UIBoostView.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "framework/General/Items/ItemStore.h"
#include "framework/Utils/ExtensionMethods.h"
#include "game/General/Constants/Constants.h"
#include "game/General/NGame.h"
#include "game/Lobby/LobbyGameMode.h"
#include "game/General/User.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/Playground.h"
#include "game/UI/Playground/UIPlayground.h"

namespace Nemora
{

void UIBoostView::Awake()
{
    if (Engine::UI::Button* button = SlotButton())
        button->EventOnClick.Add(this, &UIBoostView::OnBoostClick);
}

void UIBoostView::OnDestroy()
{
    if (Engine::UI::Button* button = SlotButton())
        button->EventOnClick.Remove(this, &UIBoostView::OnBoostClick);
}

// Looked up at each use and may be null, so callers test it.
Engine::UI::Button* UIBoostView::SlotButton() const
{
    return gameObject().GetComponent<Engine::UI::Button>();
}

void UIBoostView::Init(const Corvant::Item& NewBoost)
{
    Boost = NewBoost;
    // Set only here; the boosts bar matches only slots that have this flag.
    bBound = true;
    if (LobbyGameMode::Exist())
        if (Engine::UI::Button* button = SlotButton())
            button->SetInteractable(false);
    // An identifier with no known implementation leaves the image as it is.
    if (const std::optional<std::string> impl = Constants::GetBoostImplUID(UID()))
        if (Engine::UI::Image* image = MainImage.Get())
            StartCoroutine(Corvant::ExtensionMethods::LoadSprite(Engine::Ref<Engine::UI::Image>(image),
                                                                 "Assets/Nemora/Art/Playground/Boosts/T_" +
                                                                     *impl + ".png"));
    CheckAmount();
}

void UIBoostView::CheckAmount()
{
    if (Engine::UI::Label* label = AmountLabel.Get())
        label->SetText(std::to_string(Boost.Amount));
    // This only switches the button off: going from 1 to 0 disables it, and a later rise changes
    // just the label.
    if (Boost.Amount == 0)
        if (Engine::UI::Button* button = SlotButton())
            button->SetInteractable(false);
}

void UIBoostView::OnBoostClick()
{
    // Checked apart from the button's state, since this method is public and can be called without
    // a tap.
    if (Boost.Amount < 1)
        return;
    // Nothing is taken from Boost on this path, so an amount of 10 still reads 10 after the tap.
    if (!NGame::Exist())
    {
        PlaygroundApplyBoost(UID());
        return;
    }
    const User* user = NGame::GetUser();
    Corvant::ItemStore* store = user != nullptr && user->Inv ? user->Inv->AllItems.get() : nullptr;
    // Type is optional and is dereferenced for the store call below, so an item without one stops
    // here.
    if (store == nullptr || !Boost.Type)
        return;
    // The item is removed before the effect is applied, so if the store refuses, the worm gets
    // nothing.
    Corvant::Item remained;
    // The store raises its change event inside Remove, so the bar has already handed this slot the
    // stored item with its new amount when the effect is applied.
    if (!store->Remove(*Boost.Type, UID(), 1, remained, true, false))
        return;
    PlaygroundApplyBoost(UID());
    Boost = remained;
}

void UIBoostView::PlaygroundApplyBoost(const std::string& BoostUID)
{
    if (BoostUID.empty() || !Playground::Exist())
        return;
    // A missing worm skips only the effect; the amount is still refreshed below.
    if (Pawn* worm = UIPlayground::PlayerWorm())
        worm->ApplyEffect(UID());
    CheckAmount();
}

// Called by the bar on a stock change, which during a tap happens while OnBoostClick is still
// inside Remove.
void UIBoostView::UpdateItem(const Corvant::Item& NewItem)
{
    Boost = NewItem;
    CheckAmount();
}

} // namespace Nemora
