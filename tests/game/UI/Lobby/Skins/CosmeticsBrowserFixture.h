/*
 * Opens the lobby for a test and lets it work the cosmetics browser as a player would, by tabs,
 * tiles and video buttons. A test calls OpenLobby first and then ShowBrowser; the other helpers
 * find their widgets through the browser's own lists, by kind and identifier or by position. A tap
 * on a tile selects its tab and scrolls to it first, since the grid has to be showing and the tile
 * in view. The two readiness flags are handed to the advertisement rig inside OpenLobby, so they
 * must be set before that call.
 */
#pragma once
// The lobby with its real cosmetics browser (the lobby fixture puts a stand-in panel in its place;
// this one puts the browser back before the screen starts), on an advertisement facade with a
// scripted driver, ticked until the arrival curtain has gone.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Platform/Haptics.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "framework/General/Items/ItemStore.h"
#include "game/UI/Lobby/NewRewardPanel.h"
#include "game/UI/Lobby/Skins/UIAllSkins.h"
#include "game/UI/Lobby/Skins/UIAllSkinsLayout.h"
#include "game/UI/Lobby/Skins/UISkinTabButton.h"
#include "game/UI/Lobby/Skins/UISkinView.h"
#include "tests/game/Lobby/LobbyFixture.h"
#include "tests/services/Ostrel/ScriptedMediationDriver.h"

namespace NemoraTest
{

class CosmeticsBrowserTest : public LobbyTest
{
  protected:
    // A fresh profile's cosmetics: skin "1" and face "1", and the starting currency.
    static std::shared_ptr<Corvant::ItemStore> FreshStore()
    {
        // Built anew on each call, so what one test buys or wears does not show up in another.
        auto store = std::make_shared<Corvant::ItemStore>();
        store->Add(Corvant::Item("Skin", "1", 1));
        store->Add(Corvant::Item("Face", "1", 1));
        store->Add(Corvant::Item("Resource", "SOFT", 250));
        return store;
    }

    void OpenLobby(std::shared_ptr<Corvant::ItemStore> Store = nullptr, std::optional<std::string> Skin = "1",
                   std::optional<std::string> Face = "1", std::optional<std::string> Hat = std::nullopt,
                   std::optional<std::string> Hands = std::nullopt)
    {
        ads.Install(*world, bRewardedReady, bInterReady);
        // Only stored here; it runs from within Open, when the scene's objects exist but the
        // screen has not started with them yet.
        BeforeStart = [this]
        {
            for (Nemora::UIAllSkins* panel : world->FindObjectsOfType<Nemora::UIAllSkins>(true))
            {
                Engine::Component* browser = panel;
                Screen().AllSkins = browser;
            }
        };
        Open(Store ? Store : FreshStore(), "Player", Skin, Face, Hat, Hands);
        TickSeconds(0.6f);
    }

    // The cast is unchecked and relies on BeforeStart having put a real browser into the field.
    Nemora::UIAllSkins& Browser() { return *static_cast<Nemora::UIAllSkins*>(Screen().AllSkins.Get()); }
    bool BrowserShown() { return Browser().gameObject().ActiveInHierarchy(); }
    void ShowBrowser()
    {
        Screen().ToggleAllSkinsPanel(true);
        TickSeconds(0.5f); // slid in
    }
    Nemora::UISkinView& Tile(const std::string& Type, const std::string& UID)
    {
        // An unknown kind or identifier throws here instead of adding an empty entry to the map.
        return *Browser().m_views.at(Type).at(UID).Get();
    }
    Engine::UI::Button& AdButton(const std::string& Type, const std::string& UID)
    {
        return *Tile(Type, UID).m_adButton.Get();
    }
    bool AdShown(const std::string& Type, const std::string& UID)
    {
        // Asks for the button's own state, so the answer holds also while the browser is closed or
        // another grid is showing.
        return AdButton(Type, UID).gameObject().ActiveSelf();
    }
    Nemora::UISkinTabButton& Tab(std::size_t I) { return *Browser().m_tabs.at(I).Get(); }
    bool GridActive(std::size_t I) { return Browser().m_srs.at(I)->gameObject().ActiveSelf(); }
    // The tab showing the kind's grid (its tiles on the screen).
    void SelectTab(const std::string& Type)
    {
        // A kind without a tab taps nothing, and the grid shown before stays.
        for (const Engine::Ref<Nemora::UISkinTabButton>& t : Browser().m_tabs)
            if (t->tabId == Type)
                Tap(t->gameObject().GetComponent<Engine::UI::Button>());
    }
    // Taps a tile of the shown grid, scrolled so that the tile is in view.
    void TapTile(const std::string& Type, const std::string& UID)
    {
        SelectTab(Type);
        ScrollTo(Tile(Type, UID));
        Tap(Tile(Type, UID).MyButton.Get());
    }
    void TapAd(const std::string& Type, const std::string& UID)
    {
        SelectTab(Type);
        ScrollTo(Tile(Type, UID));
        Tap(&AdButton(Type, UID));
    }
    // Works on the grid that is active, so the tile's tab must be selected first.
    void ScrollTo(Nemora::UISkinView& View)
    {
        const int index = static_cast<int>(View.transform().SiblingIndex());
        // Four tiles to a row, rounded up: 10 tiles make (10 + 3) / 4 = 3 rows. Tile 5 is in row
        // 1, and the position becomes 1 - 1/2 = 0.5, where 1 is the top. A single row stays at 1,
        // which also avoids dividing by zero.
        const int rows = (static_cast<int>(View.transform().Parent()->ChildCount()) + 3) / 4;
        const float row = static_cast<float>(index / 4);
        for (const Engine::Ref<Engine::UI::ScrollRect>& sr : Browser().m_srs)
            if (sr->gameObject().ActiveSelf())
                sr->SetVerticalNormalizedPosition(rows <= 1 ? 1.0f
                                                            : 1.0f - row / static_cast<float>(rows - 1));
        // The scrolled position takes a frame to reach the tiles, and the tap that follows needs
        // them in place.
        Tick();
    }
    // A running total for this world; compare it before and after an action.
    int Haptics() { return static_cast<int>(world->GetService<Engine::Haptics>().Played().size()); }
    // Does not tick: the caller lets the spawn complete before asking.
    Nemora::NewRewardPanel* RewardPopup()
    {
        for (const Engine::Ref<Corvant::Panel>& p : Screen().SpawnedInstances)
            if (auto* reward = dynamic_cast<Nemora::NewRewardPanel*>(p.Get()))
                return reward;
        return nullptr;
    }

    bool bRewardedReady = true;
    bool bInterReady = false;
    OstrelTest::AdsRig ads;
};

} // namespace NemoraTest
