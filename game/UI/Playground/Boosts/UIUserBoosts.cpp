/*
 * Builds one slot per power-up at the start and then keeps the amounts current through the
 * inventory's change event. Slots are found again by walking the children of Parent and comparing
 * identifiers, so no separate list has to be kept in step. The set of slots is fixed in Start:
 * later events update slots but add none.
 */
#include "game/UI/Playground/Boosts/UIUserBoosts.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "framework/General/Items/ItemStore.h"
#include "game/General/Constants/Constants.h"
#include "game/General/Inventory.h"
#include "game/General/NGame.h"
#include "game/General/User.h"
#include "game/UI/Playground/Boosts/UIBoostView.h"

namespace Nemora
{

namespace
{
// Passes over children without a view and views that Init has not filled, whose identifier is not
// yet meaningful.
UIBoostView* BoundSlot(const Engine::Transform* Child)
{
    UIBoostView* view = Child != nullptr ? Child->gameObject().GetComponent<UIBoostView>() : nullptr;
    return view != nullptr && view->IsBound() ? view : nullptr;
}
} // namespace

void UIUserBoosts::Start()
{
    for (const Corvant::Item& item : GetPowerUps())
    {
        Engine::GameObject* go = GetWorld().Instantiate(BoostView, Parent ? &Parent->transform() : nullptr);
        UIBoostView* view = go != nullptr ? go->GetComponent<UIBoostView>() : nullptr;
        if (view == nullptr)
        {
            Engine::Log::Error("Boost slot template has no UIBoostView", gameObject().Name());
            // One unusable instance does not stop the remaining items from getting their slots.
            continue;
        }
        view->Init(item);
    }
    // Subscribing after the loop means the slots exist before the first change can arrive. Without
    // a game manager there is no inventory to follow.
    if (NGame::Exist())
        ToggleSubsToPowerups(true);
}

void UIUserBoosts::OnDestroy()
{
    ToggleSubsToPowerups(false);
}

void UIUserBoosts::ToggleSubsToPowerups(bool bOn)
{
    // The old subscription is dropped first in either case, so switching on twice still leaves one
    // handler. It is removed from the remembered inventory, not from the user's current one, which
    // may be another or gone by then.
    if (Subscribed)
        Subscribed->EventOnPowerUpChanged.Remove(this, &UIUserBoosts::OnPowerUpChanged);
    Subscribed.reset();
    const User* user = bOn ? NGame::GetUser() : nullptr;
    if (user == nullptr || !user->Inv)
        return;
    Subscribed = user->Inv;
    Subscribed->EventOnPowerUpChanged.Add(this, &UIUserBoosts::OnPowerUpChanged);
}

void UIUserBoosts::OnPowerUpChanged(Corvant::Item& Current, int /*Delta*/, bool /*bInstant*/)
{
    const Engine::Transform* parent = Parent ? &Parent->transform() : nullptr;
    // The identifier is optional and is dereferenced in the loop below.
    if (parent == nullptr || !Current.UID)
        return;
    for (const Engine::Transform* child : parent->Children())
        if (UIBoostView* view = BoundSlot(child); view != nullptr && view->UID() == *Current.UID)
        {
            view->UpdateItem(Current);
            // The first match ends the search, and a power-up that has no slot falls through
            // without effect.
            return;
        }
}

// Gives the slot's own transform, or null for an empty identifier, an unset Parent or a power-up
// without a slot.
Engine::Transform* UIUserBoosts::GetPowerUpPosTransform(const std::string& PowerupUID) const
{
    const Engine::Transform* parent = Parent ? &Parent->transform() : nullptr;
    if (PowerupUID.empty() || parent == nullptr)
        return nullptr;
    for (Engine::Transform* child : parent->Children())
        if (UIBoostView* view = BoundSlot(child); view != nullptr && view->UID() == PowerupUID)
            return child;
    return nullptr;
}

std::vector<Corvant::Item> UIUserBoosts::GetPowerUps() const
{
    std::vector<Corvant::Item> out;
    if (!NGame::Exist())
    {
        // An arena started alone has no stock, so five fixed power-ups with an amount of 10 each
        // fill the bar.
        for (const char* uid : {"SpeedUp", "CameraFOVInc", "PickupRadiusInc", "Invulnerability", "FreezeAll"})
            out.emplace_back(Constants::Inv::Powerup, uid, 10, 0);
        return out;
    }
    User* user = NGame::GetUser();
    if (user == nullptr || !user->Inv)
        return out;
    // Items are copied out, so the slots do not depend on the map's entries. Their order is the
    // map's iteration order, and no power-ups at all gives an empty bar.
    if (const Corvant::ItemStore::UIDMap* powerups = user->Inv->GetByType(Constants::Inv::Powerup))
        for (const auto& [uid, item] : *powerups)
            out.push_back(item);
    return out;
}

} // namespace Nemora
