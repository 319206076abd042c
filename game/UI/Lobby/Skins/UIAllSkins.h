#pragma once
// The lobby's cosmetics browser: one tab and one scrolling grid of tiles per cosmetic kind (skins,
// faces, hats, hands, in that order), the tiles in catalogue order. A tapped tile shows its item on
// the preview worm through the lobby's game mode (which equips and saves it when owned); an item not
// owned is only previewed, until the panel closes or another item of its kind is tapped.
//
// Contract: BeginPlay runs once, at the lobby screen's start (immediately followed by
// Toggle(false)): it hooks the tabs, fills the four grids from the catalogues, listens to the
// inventory's resource changes (a warning line each, "ON RES CHANGE EVENT <item>") and selects the
// "Skin" tab. Toggle shows a hidden panel or hides a shown one, putting the equipped four back on
// the preview worm first; asked for the state it is in, it does nothing. Selecting a tab
// deactivates every grid, highlights exactly the tabs whose identifier equals it and activates the
// grid of "Skin", "Face", "Hat" or "Hands" (any other identifier: none). OnLobbyDestroyed unhooks
// the tabs and the inventory. Main thread only.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "framework/General/Items/Item.h"
#include "game/UI/Lobby/Skins/IAllSkinsPanel.h"

namespace Engine
{
class Transform;
namespace UI
{
class RectTransform;
class ScrollRect;
} // namespace UI
} // namespace Engine

namespace Corvant
{
class UIShowHideElement;
}

namespace Nemora
{

class UISkinTabButton;
class UISkinView;

class UIAllSkins : public Engine::Component, public IAllSkinsPanel
{
  public:
    static constexpr const char* ResChangeLog = "ON RES CHANGE EVENT {}";
    // The tab identifiers, in the grids' order.
    static constexpr const char* TabIds[] = {"Skin", "Face", "Hat", "Hands"};

    using OnSkinViewClick = std::function<void(const Corvant::Item&)>;

    std::vector<Engine::Ref<Engine::UI::ScrollRect>> m_srs;
    // The grids' content rects (the tiles' parents).
    std::vector<Engine::Ref<Engine::UI::RectTransform>> m_parents;
    std::vector<Engine::Ref<UISkinTabButton>> m_tabs;
    Engine::Ref<Corvant::UIShowHideElement> ShowHide;
    // The address of a tile's template (a UISkinView on its root).
    std::string SkinViewPrefab;
    std::map<std::string, std::map<std::string, Engine::Ref<UISkinView>>> m_views;

    void BeginPlay() override;
    void Toggle(bool bShow) override;
    void OnLobbyDestroyed() override;
    void OnDestroy() override;

    // The tab selected last ("" before BeginPlay).
    const std::string& SelectedTab() const { return selectedTab_; }

  private:
    void InitScrollFor(const std::vector<Corvant::Item>* a_items, Engine::Transform* a_parent,
                       std::map<std::string, Engine::Ref<UISkinView>>& a_views);
    void EntryOnEventOnButtonClick(const std::string& a_tabId);
    void OnSkinViewClickCallback(const Corvant::Item& a_item);
    void NGame_User_Inv_OnResChange(Corvant::Item& Current, int Delta, bool bInstant);
    void ToggleSubsToSkins(bool bSubscribe);
    // The profile's equipped four, back on the preview worm (each owned one equipped again).
    void PutEquippedBack();
    void SwitchSkin(const std::string& UID);
    void SwitchFace(const std::string& UID);
    void SwitchHat(const std::string& UID);
    void SwitchHands(const std::string& UID);

    std::string selectedTab_;
    Engine::HandlerToken resChangeToken_;
    bool bSubscribed_ = false;
};

} // namespace Nemora
