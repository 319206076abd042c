/*
 * Builds the cosmetics browser and its tile template from code. Build makes the card first, hangs
 * the title, close button, tabs and grids on it, and records each tab, scroll rect and content
 * rect in the panel's lists. Those lists are filled in TabIds order, so one index means the same
 * kind in all three. The slide settings come last, when the card is moved off screen and
 * deactivated. Register files BuildTile under the same address that Build stores in the panel as
 * its tile template, so the two must stay in step.
 */
#include "game/UI/Lobby/Skins/UIAllSkinsLayout.h"

#include <string>

#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Button.h"
#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "framework/UI/GeneralHelpers/ButtonAnimation.h"
#include "framework/UI/GeneralHelpers/ButtonClickSound.h"
#include "framework/UI/GeneralHelpers/UIShowHideElement.h"
#include "game/Configs/ConfigAssets.h"
#include "game/UI/Lobby/LobbyWidgets.h"
#include "game/UI/Lobby/Skins/UIAllSkins.h"
#include "game/UI/Lobby/Skins/UICloseAllSkinsButton.h"
#include "game/UI/Lobby/Skins/UISkinTabButton.h"
#include "game/UI/Lobby/Skins/UISkinView.h"

namespace Nemora
{

namespace
{

using Engine::Color;
using Engine::Vector2;
using Engine::UI::RectTransform;
using W = LobbyWidgets;

const Color TileColor = Engine::Colors::FromBytes(46, 54, 76);
const Color TabOffColor = Engine::Colors::FromBytes(46, 54, 76);
// The lobby's card colour, opaque: the widgets the browser covers do not show through it.
const Color PanelColor = Engine::Colors::FromBytes(28, 33, 48);

// The bands are taken off the card from the top down: title, then tabs. What is left, less a gap
// of 12 at the bottom, goes to the grids.
constexpr float TitleBand = 72.0f;
constexpr float TabBand = 92.0f;
constexpr float TabWidth = 92.0f;
constexpr float TabHeight = 64.0f;
// Gap and border inside a grid. Four columns need 4 * 98 + 3 * 10 + 2 * 8 = 438, just under the
// 440 of the viewport, so a larger cell, gap or border would no longer fit.
constexpr float Spacing = 10.0f;
constexpr float Padding = 8.0f;

// X is the offset from the card's centre line. The returned tab has its identifier, pictures and
// colours, but nothing listens to its click event yet.
UISkinTabButton& BuildTab(RectTransform& Card, const char* TabId, float X)
{
    // The tab is centred in its band: (92 - 64) / 2 = 14 under the title band, hence 86 below the
    // card's top.
    RectTransform& rect =
        W::Child(Card, std::string(UIAllSkinsLayout::TabPrefix()) + TabId, Vector2(0.5f, 1.0f),
                 Vector2(TabWidth, TabHeight), Vector2(X, -TitleBand - (TabBand - TabHeight) * 0.5f));
    Engine::UI::Image& bg = W::Picture(rect, "Pill", TabOffColor, true);
    rect.gameObject().AddComponent<Engine::UI::Button>();
    rect.gameObject().AddComponent<Corvant::ButtonClickSound>();
    auto* tab = rect.gameObject().AddComponent<UISkinTabButton>();
    tab->tabId = TabId;
    tab->m_bg = &bg;
    // Element 0 is the selected colour and element 1 the unselected one, the order in which
    // SetState indexes both lists.
    tab->m_bgColors = {W::PlayColor, TabOffColor};
    RectTransform& iconRect = W::Child(rect, "Icon", Vector2(0.5f), Vector2(TabHeight - 8.0f));
    auto* icon = iconRect.gameObject().AddComponent<Engine::UI::Image>();
    // The icon ignores the pointer, so a press on it reaches the pill behind.
    icon->SetRaycastTarget(false);
    icon->SetPreserveAspect(true);
    // The asset service comes from the current world; without one the tab simply has no picture.
    if (Engine::World* world = Engine::World::Current())
        icon->SetSprite(world->GetService<Engine::Assets>().Load<Engine::Sprite>(
            ConfigAssets::CosmeticIconAddress(TabId, "1")));
    tab->m_icon = icon;
    tab->m_iconColors = {Engine::Colors::White, Color(1.0f, 1.0f, 1.0f, 0.6f)};
    return *tab;
}

// A grid's viewport under the tabs, masked, scrolled up and down, its content laid out in rows.
Engine::UI::ScrollRect& BuildGrid(RectTransform& Card, const char* TabId, float Height,
                                  RectTransform*& Content)
{
    const float width = UIAllSkinsLayout::PanelWidth - 2.0f * 12.0f;
    RectTransform& view = W::Child(Card, std::string(UIAllSkinsLayout::GridPrefix()) + TabId,
                                   Vector2(0.5f, 0.0f), Vector2(width, Height), Vector2(0.0f, 12.0f));
    // The well takes the pointer between the tiles, so a drag there scrolls too.
    W::Picture(view, "Card", W::WellColor, true);
    view.gameObject().AddComponent<Engine::UI::RectMask2D>();
    auto* scroll = view.gameObject().AddComponent<Engine::UI::ScrollRect>();
    scroll->SetHorizontal(false);
    RectTransform& content = RectTransform::Create("Content", view);
    // Stretched along the viewport's top edge with no extra size, the content takes the viewport's
    // width. With its pivot at the top it grows downwards, which keeps the first row at the top.
    content.SetAnchors(Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f));
    content.SetPivot(Vector2(0.5f, 1.0f));
    content.SetSizeDelta(Vector2(0.0f));
    auto* grid = content.gameObject().AddComponent<Engine::UI::GridLayoutGroup>();
    grid->SetCellSize(Vector2(UIAllSkinsLayout::Cell));
    grid->SetSpacing(Vector2(Spacing));
    grid->SetPadding(Engine::UI::RectOffset{Padding, Padding, Padding, Padding});
    grid->SetConstraint(Engine::UI::GridConstraint::FixedColumnCount, UIAllSkinsLayout::Columns);
    grid->SetChildAlignment(Engine::UI::TextAnchor::UpperCenter);
    // Only the height follows the tiles. Four rows take 438 and fit the 512 viewport; five take 5
    // * 98 + 4 * 10 + 2 * 8 = 546 and have to scroll.
    grid->SetContentFit(false, true);
    scroll->SetContent(&content);
    Content = &content;
    return *scroll;
}

} // namespace

UIAllSkins* UIAllSkinsLayout::Build(RectTransform& Screen)
{
    // The layout reckons with a screen 720 high: less a margin of 16 above and below, the card is
    // 688.
    const float height = 720.0f - 2.0f * Margin;
    const Vector2 shown(Margin, 0.0f);
    RectTransform& card =
        W::Child(Screen, PanelName, Vector2(0.0f, 0.5f), Vector2(PanelWidth, height), shown);
    // The card takes every press on it: nothing behind it (the preview's touch area) is reached.
    W::Picture(card, "Card", PanelColor, true);
    auto* panel = card.gameObject().AddComponent<UIAllSkins>();
    panel->SkinViewPrefab = TileAddress;

    Engine::UI::Label& title =
        W::Caption(W::Child(card, "Title", Vector2(0.0f, 1.0f), Vector2(PanelWidth - 120.0f, TitleBand),
                            Vector2(24.0f, 0.0f)),
                   TitleSid, 34.0f, W::TextColor, true);
    title.SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
    Engine::UI::Button& close =
        W::RoundButton(card, CloseButtonName, "Cross", Vector2(1.0f, 1.0f), 56.0f, Vector2(-12.0f, -8.0f));
    close.gameObject().AddComponent<UICloseAllSkinsButton>();

    // One step is (464 - 24) / 4 = 110. Subtracting 1.5, the middle of the indices 0 to 3, centres
    // the row at -165, -55, 55 and 165; another number of tabs needs another middle.
    const float tabStep = (PanelWidth - 24.0f) / static_cast<float>(std::size(UIAllSkins::TabIds));
    for (std::size_t i = 0; i < std::size(UIAllSkins::TabIds); ++i)
        panel->m_tabs.emplace_back(
            &BuildTab(card, UIAllSkins::TabIds[i], tabStep * (static_cast<float>(i) - 1.5f)));
    // 688 - 72 - 92 - 12 = 512, so a grid standing 12 above the card's bottom ends where the tab
    // band begins.
    const float gridHeight = height - TitleBand - TabBand - 12.0f;
    // The four grids share one rectangle and lie on top of each other, so they are told apart only
    // by which one is active.
    for (const char* id : UIAllSkins::TabIds)
    {
        RectTransform* content = nullptr;
        Engine::UI::ScrollRect& scroll = BuildGrid(card, id, gridHeight, content);
        panel->m_srs.emplace_back(&scroll);
        panel->m_parents.emplace_back(content);
    }

    auto* showHide = card.gameObject().AddComponent<Corvant::UIShowHideElement>();
    showHide->RectTransform = &card;
    showHide->bMove = true;
    showHide->ShownPosition = shown;
    // -464 - 2 * 16 = -496, further left than the card is wide, so no strip of it stays visible.
    showHide->HiddenPosition = Vector2(-PanelWidth - 2.0f * Margin, 0.0f);
    showHide->Duration = SlideSeconds;
    panel->ShowHide = showHide;
    // The card was created at its shown position; it is moved so that its place agrees with its
    // being inactive.
    card.SetAnchoredPosition(showHide->HiddenPosition);
    card.gameObject().SetActive(false);
    return panel;
}

// Fills the given root with an unbound tile. The click handlers and the item arrive later, through
// UISkinView::BeginPlay.
void UIAllSkinsLayout::BuildTile(Engine::GameObject& Root)
{
    RectTransform& rect = RectTransform::Of(Root);
    rect.SetSizeDelta(Vector2(Cell));
    W::Picture(rect, "Card", TileColor, true);
    auto* button = Root.AddComponent<Engine::UI::Button>();
    Root.AddComponent<Corvant::ButtonAnimation>();
    Root.AddComponent<Corvant::ButtonClickSound>();
    auto* view = Root.AddComponent<UISkinView>();
    view->MyButton = button;

    RectTransform& iconRect = RectTransform::Create(IconName, rect);
    iconRect.Stretch();
    // An inset of 6 on each side leaves 98 - 12 = 86 for the icon.
    iconRect.SetOffsetMin(Vector2(6.0f));
    iconRect.SetOffsetMax(Vector2(-6.0f));
    auto* icon = iconRect.gameObject().AddComponent<Engine::UI::Image>();
    icon->SetRaycastTarget(false);
    icon->SetPreserveAspect(true);
    icon->SetAlpha(0.0f); // clear until the icon has loaded
    view->SkinIcon = icon;

    // Created after the icon, so it is drawn over it. Its pill takes the pointer, which keeps a
    // press here from counting as a tap on the tile.
    RectTransform& adRect =
        W::Child(rect, AdButtonName, Vector2(0.5f, 0.0f), Vector2(86.0f, 30.0f), Vector2(0.0f, 5.0f));
    W::Picture(adRect, "Pill", W::PlayColor, true);
    auto* ad = adRect.gameObject().AddComponent<Engine::UI::Button>();
    adRect.gameObject().AddComponent<Corvant::ButtonAnimation>();
    adRect.gameObject().AddComponent<Corvant::ButtonClickSound>();
    W::Picture(W::Child(adRect, "Video", Vector2(0.0f, 0.5f), Vector2(18.0f), Vector2(8.0f, 0.0f)),
               "PlayArrow", W::InkColor);
    W::Caption(W::Child(adRect, "Label", Vector2(1.0f, 0.5f), Vector2(56.0f, 28.0f), Vector2(-6.0f, 0.0f)),
               UnlockSid, 17.0f, W::InkColor, true);
    view->m_adButton = ad;
}

void UIAllSkinsLayout::Register(Engine::Assets& Assets)
{
    // A repeated call finds the address taken and keeps the first registration.
    if (!Assets.Exists(TileAddress))
        Assets.RegisterPrefab(TileAddress, "UISkinView", BuildTile);
}

} // namespace Nemora
