/*
 * Builds the cosmetics panel and lets the player try items on. BeginPlay connects the tabs, fills
 * one list of tiles per catalogue, subscribes to the inventory and opens the first tab. A tile
 * click is sorted by item type into one of the Switch methods, which pass the UID to
 * LobbyGameMode. Toggle sends the profile's active items through the same methods. The tab
 * handlers and the inventory subscription must be undone before the panel goes, which
 * OnLobbyDestroyed and OnDestroy see to.
 */
#include "game/UI/Lobby/Skins/UIAllSkins.h"

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "framework/UI/GeneralHelpers/UIShowHideElement.h"
#include "game/Configs/Configs.h"
#include "game/General/Constants/Constants.h"
#include "game/General/Inventory.h"
#include "game/General/NGame.h"
#include "game/General/User.h"
#include "game/Lobby/LobbyGameMode.h"
#include "game/UI/Lobby/Skins/UISkinTabButton.h"
#include "game/UI/Lobby/Skins/UISkinView.h"

namespace Nemora
{

// Meant to run once: a second run would instantiate another full set of tiles beside the first,
// since clearing m_views drops only the references.
void UIAllSkins::BeginPlay()
{
    for (const Engine::Ref<UISkinTabButton>& tab : m_tabs)
        if (UISkinTabButton* t = tab.Get())
            t->EventOnButtonClick.Add(this, &UIAllSkins::EntryOnEventOnButtonClick);
    m_views.clear();
    // Indexing creates an empty map for each tab, so a tab whose catalogue is missing still has
    // its entry.
    for (const char* id : TabIds)
        m_views[id];
    // Position ties everything together: catalogues[i], m_parents[i], m_srs[i] and TabIds[i]
    // describe the same tab. Reordering one means reordering all, and TabIds must not grow longer
    // than this array.
    const std::vector<Corvant::Item>* catalogues[] = {Configs::GetAllSkins(), Configs::GetAllFaces(),
                                                      Configs::GetAllHats(), Configs::GetAllHands()};
    for (std::size_t i = 0; i < std::size(TabIds); ++i)
    {
        Engine::UI::RectTransform* parent = i < m_parents.size() ? m_parents[i].Get() : nullptr;
        InitScrollFor(catalogues[i], parent != nullptr ? &parent->transform() : nullptr, m_views[TabIds[i]]);
    }
    ToggleSubsToSkins(true);
    // Goes through the click handler, so the first tab opens exactly as a tap would open it.
    EntryOnEventOnButtonClick(TabIds[0]);
}

void UIAllSkins::InitScrollFor(const std::vector<Corvant::Item>* a_items, Engine::Transform* a_parent,
                               std::map<std::string, Engine::Ref<UISkinView>>& a_views)
{
    // A missing catalogue or parent leaves that tab without tiles; the others are still filled.
    if (a_items == nullptr || a_parent == nullptr)
        return;
    Engine::Assets& assets = GetWorld().GetService<Engine::Assets>();
    for (const Corvant::Item& item : *a_items)
    {
        Engine::GameObject* tile = assets.Instantiate(SkinViewPrefab, a_parent);
        UISkinView* view = tile != nullptr ? tile->GetComponent<UISkinView>() : nullptr;
        // A tile that cannot be created or carries no UISkinView skips this item only.
        if (view == nullptr)
            continue;
        view->BeginPlay(item,
                        [self = Engine::Ref<UIAllSkins>(this)](const Corvant::Item& a_item)
                        {
                            if (UIAllSkins* panel = self.Get())
                                panel->OnSkinViewClickCallback(a_item);
                        });
        // Keyed by UID, so two items sharing one both get a tile, but the map keeps the later.
        a_views[item.UID.value_or("")] = view;
    }
}

void UIAllSkins::Toggle(bool bShow)
{
    const bool bShown = IsActiveAndEnabled();
    // Asking for the state already in effect must not reset what the player is trying on.
    if (bShow == bShown)
        return;
    // Runs on showing and on hiding alike, so an item tried on but not made active does not stay
    // on after the panel closes.
    PutEquippedBack();
    if (Corvant::UIShowHideElement* showHide = ShowHide.Get())
    {
        if (bShow)
            showHide->Show(false);
        else
            showHide->Hide(false);
    }
    else
    {
        gameObject().SetActive(bShow);
    }
}

void UIAllSkins::OnLobbyDestroyed()
{
    // Mirrors the additions in BeginPlay.
    for (const Engine::Ref<UISkinTabButton>& tab : m_tabs)
        if (UISkinTabButton* t = tab.Get())
            t->EventOnButtonClick.Remove(this, &UIAllSkins::EntryOnEventOnButtonClick);
    ToggleSubsToSkins(false);
}

void UIAllSkins::OnDestroy()
{
    // The inventory outlives the lobby: never leave it a handler of a destroyed panel.
    ToggleSubsToSkins(false);
}

void UIAllSkins::EntryOnEventOnButtonClick(const std::string& a_tabId)
{
    selectedTab_ = a_tabId;
    // All lists go off before the chosen one goes on: the id in TabIds[2] leaves only m_srs[2]
    // visible. An unknown id leaves every list hidden and no tab selected.
    for (const Engine::Ref<Engine::UI::ScrollRect>& sr : m_srs)
        if (Engine::UI::ScrollRect* s = sr.Get())
            s->gameObject().SetActive(false);
    for (const Engine::Ref<UISkinTabButton>& tab : m_tabs)
        if (UISkinTabButton* t = tab.Get())
            t->SetState(t->tabId == a_tabId);
    for (std::size_t i = 0; i < std::size(TabIds); ++i)
        if (a_tabId == TabIds[i] && i < m_srs.size())
            if (Engine::UI::ScrollRect* s = m_srs[i].Get())
                s->gameObject().SetActive(true);
}

void UIAllSkins::OnSkinViewClickCallback(const Corvant::Item& a_item)
{
    // An item without type or UID is ignored, as is a type none of the branches below names.
    if (!a_item.Type || !a_item.UID)
        return;
    const std::string& type = *a_item.Type;
    if (type == Constants::Inv::Skin)
        SwitchSkin(*a_item.UID);
    else if (type == Constants::Inv::Face)
        SwitchFace(*a_item.UID);
    else if (type == Constants::Inv::Hat)
        SwitchHat(*a_item.UID);
    else if (type == Constants::Inv::Hands)
        SwitchHands(*a_item.UID);
}

void UIAllSkins::NGame_User_Inv_OnResChange(Corvant::Item& Current, int, bool)
{
    // Only logs the change; the tiles are not refreshed from here.
    Engine::Log::Warning(fmt::format(ResChangeLog, Current.ToString()), Name());
}

void UIAllSkins::ToggleSubsToSkins(bool bSubscribe)
{
    User* user = NGame::Exist() ? NGame::GetUser() : nullptr;
    Inventory* inventory = user != nullptr ? user->Inv.get() : nullptr;
    // The flag changes only when an inventory was reached, so a call made too early can be
    // repeated. It also lets OnDestroy follow OnLobbyDestroyed without removing the handler twice.
    if (inventory == nullptr || bSubscribe == bSubscribed_)
        return;
    if (bSubscribe)
    {
        resChangeToken_ = inventory->EventOnResChange.Add(
            [self = Engine::Ref<UIAllSkins>(this)](Corvant::Item& c, int d, bool b)
            {
                if (UIAllSkins* panel = self.Get())
                    panel->NGame_User_Inv_OnResChange(c, d, b);
            });
    }
    else
    {
        // The handler is a lambda, so the token kept from Add is what identifies it.
        inventory->EventOnResChange.Remove(resChangeToken_);
    }
    bSubscribed_ = bSubscribe;
}

void UIAllSkins::PutEquippedBack()
{
    const User* user = NGame::Exist() ? NGame::GetUser() : nullptr;
    if (user == nullptr || !user->Data)
        return;
    const FUser& profile = *user->Data;
    // All four calls are made even when a slot has nothing active, which is passed on as an empty
    // UID. Skipping such a slot would leave the last item tried on in place.
    SwitchSkin(profile.ActiveSkin.value_or(""));
    SwitchFace(profile.activeFace.value_or(""));
    SwitchHat(profile.activeHat.value_or(""));
    SwitchHands(profile.activeHands.value_or(""));
}

// Like the three methods below, does nothing when no lobby game mode exists, so callers need not
// check.
void UIAllSkins::SwitchSkin(const std::string& UID)
{
    if (LobbyGameMode::Exist())
        LobbyGameMode::I()->SwitchSkin(UID);
}

void UIAllSkins::SwitchFace(const std::string& UID)
{
    if (LobbyGameMode::Exist())
        LobbyGameMode::I()->SwitchFace(UID);
}

void UIAllSkins::SwitchHat(const std::string& UID)
{
    if (LobbyGameMode::Exist())
        LobbyGameMode::I()->SwitchHat(UID);
}

void UIAllSkins::SwitchHands(const std::string& UID)
{
    if (LobbyGameMode::Exist())
        LobbyGameMode::I()->SwitchHands(UID);
}

} // namespace Nemora
