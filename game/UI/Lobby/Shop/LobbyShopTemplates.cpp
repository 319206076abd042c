/*
 * Builds the lobby's shop in code: Register puts the drawn pictures and two popup prefabs into the
 * asset registry, and AddLobbyShop adds two cards to the screen and connects them to the loot-box
 * controller, the advertisement buttons and the rating controller. Register has to run first,
 * because a picture whose address is not there yet stays without a sprite. The builders create
 * objects, fill the widgets' public fields and hand back pointers; the wiring between widgets
 * happens afterwards, in AddLobbyShop, once both cards exist.
 */
#include "game/UI/Lobby/Shop/LobbyShopTemplates.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/Art/ArtLibrary.h"
#include "engine/Art/ArtRecipe.h"
#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/UI/Animator.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "framework/General/LootBoxes/LootBoxConfigSO.h"
#include "framework/General/LootBoxes/LootBoxController.h"
#include "framework/General/Sales/Gacha.h"
#include "framework/UI/Panels/UIRateUs.h"
#include "game/Configs/ConfigAssets.h"
#include "game/Lobby/LobbyGameMode.h"
#include "game/Lobby/NemoraRateUsController.h"
#include "game/UI/Lobby/LobbyWidgets.h"
#include "game/UI/Lobby/Shop/LootBoxRewards.h"
#include "game/UI/Lobby/Shop/ShopAdButton.h"
#include "game/UI/Lobby/Shop/UIBoxView.h"
#include "game/UI/Lobby/Shop/UIDailyGifts.h"
#include "game/UI/Lobby/Shop/UIHotDeals.h"
#include "game/UI/Lobby/Shop/UIOpenBoxNowPanel.h"
#include "game/UI/Lobby/UILobby.h"

namespace Nemora
{

namespace
{

using Engine::Color;
using Engine::Vector2;
using Engine::UI::RectTransform;
using W = LobbyWidgets;

// Anchors run from 0 to 1 with y pointing up, so offsets from a top anchor are negative to go
// down, and offsets from a right anchor are negative to go left.
const Vector2 TopLeft(0.0f, 1.0f);
const Vector2 Top(0.5f, 1.0f);
const Vector2 Bottom(0.5f, 0.0f);
const Vector2 Left(0.0f, 0.5f);
const Vector2 Right(1.0f, 0.5f);
// Shared by both cards. Inner widths are derived from it, such as 290 for a title and 306 for the
// supply row, while the buttons and texts inside the rows have fixed sizes and do not follow a
// change here.
constexpr float ColumnWidth = 330.0f;
const Color BoxBrown = Engine::Colors::FromBytes(176, 112, 60);
const Color GiftRed = Engine::Colors::FromBytes(230, 84, 92);
const Color VideoBlue = Engine::Colors::FromBytes(110, 190, 255);

// Centre and size are fractions of the picture, and here y grows downwards, unlike in the anchors
// above: the crate's lid at 0.3 lies over its body at 0.58.
Engine::ArtLayer Rect(Vector2 Center, Vector2 Size, float Corner, Color Paint)
{
    Engine::ArtLayer l;
    l.shape = Engine::ArtShape::RoundedRect;
    l.center = Center;
    l.size = Size;
    l.cornerRadius = Corner;
    l.paint.color = Paint;
    return l;
}

// The layers keep the order given. Callers list them from back to front, as with the disc that
// comes before its bolt.
Engine::ArtRecipe Recipe(const std::string& Name, std::vector<Engine::ArtLayer> Layers)
{
    Engine::ArtRecipe r;
    r.name = "Shop_" + Name;
    r.width = 128;
    r.height = 128;
    r.layers = std::move(Layers);
    return r;
}

// The shop's pictures, in their own colours.
std::vector<std::pair<std::string, Engine::ArtRecipe>> ShopRecipes()
{
    // The first half of each pair is the name that Register turns into an address and ShopPicture
    // asks for. Renaming an entry here without its callers leaves their images empty.
    std::vector<std::pair<std::string, Engine::ArtRecipe>> out;
    // A wooden crate: the body with a darker lid and a metal band down the middle.
    Engine::ArtLayer body = Rect(Vector2(0.5f, 0.58f), Vector2(0.78f, 0.58f), 0.06f, BoxBrown);
    // Just the rearmost layer gets a shadow; the lid and the band are drawn on it without one.
    body.shadow.enabled = true;
    const Engine::ArtLayer lid =
        Rect(Vector2(0.5f, 0.3f), Vector2(0.86f, 0.2f), 0.05f, Engine::Colors::FromBytes(132, 80, 40));
    const Engine::ArtLayer band =
        Rect(Vector2(0.5f, 0.55f), Vector2(0.14f, 0.7f), 0.02f, Engine::Colors::FromBytes(250, 214, 120));
    out.push_back({"Box", Recipe("Box", {body, lid, band})});
    // A wrapped present: a red box, a ribbon across both ways and a bow of two loops.
    Engine::ArtLayer gift = Rect(Vector2(0.5f, 0.62f), Vector2(0.74f, 0.56f), 0.05f, GiftRed);
    gift.shadow.enabled = true;
    const Color ribbon = Engine::Colors::FromBytes(255, 224, 130);
    // Each strip shares one dimension with the box so that it ends flush with the edges: the
    // upright one has its height, 0.56, and the level one its width, 0.74.
    const Engine::ArtLayer ribbonV = Rect(Vector2(0.5f, 0.62f), Vector2(0.14f, 0.56f), 0.0f, ribbon);
    const Engine::ArtLayer ribbonH = Rect(Vector2(0.5f, 0.52f), Vector2(0.74f, 0.12f), 0.0f, ribbon);
    Engine::ArtLayer loopL;
    loopL.shape = Engine::ArtShape::Circle;
    loopL.center = Vector2(0.38f, 0.27f);
    loopL.radius = 0.12f;
    loopL.paint.color = ribbon;
    // Copied once the left loop is complete, so the two differ in their centre alone. With a
    // radius of 0.12, the loops at 0.38 and 0.62 meet at 0.5, over the upright ribbon.
    Engine::ArtLayer loopR = loopL;
    loopR.center = Vector2(0.62f, 0.27f);
    out.push_back({"Gift", Recipe("Gift", {gift, ribbonV, ribbonH, loopL, loopR})});
    // A deal's power-up that has no boost icon of its own: a lightning bolt on a disc.
    Engine::ArtLayer disc;
    disc.shape = Engine::ArtShape::Circle;
    disc.radius = 0.44f;
    disc.paint.color = Engine::Colors::FromBytes(92, 110, 200);
    Engine::ArtLayer bolt;
    bolt.shape = Engine::ArtShape::Icon;
    bolt.icon = Engine::ArtIcon::Lightning;
    bolt.radius = 0.32f;
    bolt.paint.color = W::GoldColor;
    out.push_back({"Boost", Recipe("Boost", {disc, bolt})});
    // The video badge of the advertisement buttons: a play triangle.
    Engine::ArtLayer play;
    play.shape = Engine::ArtShape::RegularPolygon;
    play.sides = 3;
    play.rotation = 90.0f;
    play.radius = 0.36f;
    play.center = Vector2(0.54f, 0.5f);
    play.cornerRadius = 0.03f;
    play.paint.color = Engine::Colors::White;
    out.push_back({"Video", Recipe("Video", {play})});
    // A rating star.
    Engine::ArtLayer star;
    star.shape = Engine::ArtShape::Star;
    star.sides = 5;
    star.innerRatio = 0.46f;
    star.radius = 0.46f;
    star.center = Vector2(0.5f, 0.53f);
    star.cornerRadius = 0.02f;
    star.paint.color = W::GoldColor;
    out.push_back({"Star", Recipe("Star", {star})});
    return out;
}

// Adds an image to the rect and returns it even when no sprite was found, so callers can go on to
// set its colour.
Engine::UI::Image& ShopPicture(RectTransform& Rect, const std::string& Name)
{
    auto* image = Rect.gameObject().AddComponent<Engine::UI::Image>();
    if (Engine::World* world = Engine::World::Current())
    {
        Engine::Assets& assets = world->GetService<Engine::Assets>();
        // Without a current world or a registered address the load is skipped, and the layout is
        // still built in full.
        if (assets.Exists(LobbyShopTemplates::ArtAddress(Name)))
            image->SetSprite(assets.Load<Engine::Sprite>(LobbyShopTemplates::ArtAddress(Name)));
    }
    image->SetPreserveAspect(true);
    // The pictures are decoration: the badge on a video button must not catch the press meant for
    // the button.
    image->SetRaycastTarget(false);
    return *image;
}

// A card of the left column with its title.
RectTransform& Card(RectTransform& Parent, const char* Name, float Height, float Y, const char* TitleSid)
{
    // Y is the distance from the top of the screen and is passed as a negative number; the left
    // margin of 16 is the same for both cards.
    RectTransform& card = W::Child(Parent, Name, TopLeft, Vector2(ColumnWidth, Height), Vector2(16.0f, Y));
    W::Picture(card, "Card", W::CardColor);
    W::Caption(W::Child(card, "Title", Top, Vector2(ColumnWidth - 40.0f, 34.0f), Vector2(0.0f, -8.0f)),
               TitleSid, 24.0f, W::GoldColor, true);
    return card;
}

// A video button: a pill with the video badge and a caption.
Engine::UI::Button& VideoButton(RectTransform& Parent, const char* Name, const char* Sid, Vector2 Anchor,
                                Vector2 Size, Vector2 Offset)
{
    Engine::UI::Button& button = W::PillButton(Parent, Name, Sid, Anchor, Size, Offset, VideoBlue, 22.0f);
    RectTransform& rect = RectTransform::Of(button.gameObject());
    // The badge is a square of half the button's height, so it scales with the button: 24 on a
    // button 48 high.
    ShopPicture(W::Child(rect, "Video", Left, Vector2(Size.y * 0.5f), Vector2(12.0f, 0.0f)), "Video")
        .SetColor(W::InkColor);
    // The caption is narrowed and moved right to clear the badge. On a 200 by 48 button it becomes
    // 148 wide and shifts by 12, so it covers 38 to 186, while the badge ends at 36.
    if (Engine::Transform* label = rect.transform().Find("Label"))
        RectTransform::Of(label->gameObject())
            .Place(Vector2(0.5f), Vector2(Size.x - Size.y * 0.5f - 28.0f, Size.y),
                   Vector2(Size.y * 0.25f, 0.0f));
    return button;
}

// The gentle bob of a ready box.
void AddReadyWobble(Engine::GameObject& Icon, Engine::UI::Animator& Animator)
{
    // The callbacks outlive this function, so they hold a Ref and ask it on each call; once the
    // icon is destroyed they do nothing.
    const Engine::Ref<Engine::GameObject> icon(&Icon);
    Animator.AddState("Ready", 1.2f,
                      {{},
                       [icon]
                       {
                           // Sets the icon upright, so that no tilt from the swing remains.
                           if (Engine::GameObject* go = icon.Get())
                               go->transform().SetLocalRotation(Engine::Math::EulerZ(0.0f));
                       },
                       [icon](float t)
                       {
                           // The angle is 8 degrees at t = 0.25, back to 0 at 0.5 and -8 at 0.75.
                           // It is 0 at both t = 0 and t = 1, so repeated swings join without a
                           // jump.
                           if (Engine::GameObject* go = icon.Get())
                               go->transform().SetLocalRotation(
                                   Engine::Math::EulerZ(8.0f * std::sin(2.0f * Engine::Math::Pi * t)));
                       }});
}

// Returns the widget and passes the advertisement button out through OpenAd, because its callbacks
// are attached later by WireOffer.
UIHotDeals* BuildHotDeals(RectTransform& Screen, ShopAdButton*& OpenAd)
{
    RectTransform& card = Card(Screen, LobbyShopTemplates::HotDealsName, 236.0f, -140.0f, "SID_UI_HOT_DEALS");
    auto* deals = card.gameObject().AddComponent<UIHotDeals>();

    // The deal: its icon in a well, its price and the buy button.
    RectTransform& well = W::Child(card, "DealWell", TopLeft, Vector2(84.0f), Vector2(18.0f, -48.0f));
    W::Picture(well, "Disc", W::WellColor);
    RectTransform& icon = W::Child(well, "PowerupImage", Vector2(0.5f), Vector2(66.0f));
    auto* image = icon.gameObject().AddComponent<Engine::UI::Image>();
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    // No sprite is given here; the widget gets the image through this field.
    deals->PowerupImage = image;
    Engine::UI::Button& buy =
        W::PillButton(card, LobbyShopTemplates::BuyButtonName, "SID_UI_BUY", TopLeft, Vector2(206.0f, 60.0f),
                      Vector2(112.0f, -60.0f), W::PlayColor, 24.0f);
    RectTransform& buyRect = RectTransform::Of(buy.gameObject());
    if (Engine::Transform* label = buyRect.transform().Find("Label"))
        RectTransform::Of(label->gameObject()).Place(Left, Vector2(86.0f, 60.0f), Vector2(14.0f, 0.0f));
    // Coin and price share the right part of the 206 wide button: the coin takes 94 to 126, and
    // the price, 66 wide and 12 in from the right edge, takes 128 to 194.
    W::Picture(W::Child(buyRect, "Coin", Left, Vector2(32.0f), Vector2(94.0f, 0.0f)), "Coin",
               Engine::Colors::White);
    RectTransform& price =
        W::Child(buyRect, "PowerupPriceText", Right, Vector2(66.0f, 48.0f), Vector2(-12.0f, 0.0f));
    deals->PowerupPriceText = &W::Text(price, 26.0f, W::InkColor, true);
    buy.EventOnClick.Add(deals, &UIHotDeals::OnBuyPowerupClick);

    // The supply box: the crate, its caption, and either the countdown or the video button.
    RectTransform& boxRow =
        W::Child(card, "SupplyBox", Bottom, Vector2(ColumnWidth - 24.0f, 92.0f), Vector2(0.0f, 12.0f));
    W::Picture(boxRow, "Pill", W::WellColor);
    ShopPicture(W::Child(boxRow, "BoxIcon", Left, Vector2(72.0f), Vector2(8.0f, 0.0f)), "Box");
    W::Caption(W::Child(boxRow, "Caption", TopLeft, Vector2(210.0f, 30.0f), Vector2(88.0f, -8.0f)),
               "SID_UI_SUPPLY_BOX", 20.0f, W::MutedColor)
        .SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
    // The countdown half of the row. Its caption and time are children of this one object, so
    // switching it on or off covers both.
    RectTransform& unlock =
        W::Child(boxRow, "UnlockLabel", TopLeft, Vector2(210.0f, 44.0f), Vector2(88.0f, -40.0f));
    W::Caption(W::Child(unlock, "OpensIn", Left, Vector2(100.0f, 40.0f)), "SID_UI_OPENS_IN", 18.0f,
               W::MutedColor)
        .SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
    Engine::UI::Label& timer =
        W::Text(W::Child(unlock, "BoxTimerText", Right, Vector2(110.0f, 40.0f)), 26.0f, W::TextColor, true);
    timer.SetAlignment(Engine::UI::TextAnchor::MiddleRight);
    deals->UnlockLabel = &unlock.gameObject();
    deals->BoxTimerText = &timer;
    Engine::UI::Button& open = VideoButton(boxRow, LobbyShopTemplates::OpenBoxButtonName, "SID_UI_OPEN",
                                           TopLeft, Vector2(200.0f, 48.0f), Vector2(92.0f, -36.0f));
    // The widget holds the button's whole object, so hiding it hides the badge, the caption and
    // the ShopAdButton added below as well.
    deals->CanWatchAdsGO = &open.gameObject();
    OpenAd = open.gameObject().AddComponent<ShopAdButton>();
    OpenAd->MyButton = &open;
    OpenAd->Placement = LobbyShopTemplates::SupplyBoxPlacement;
    // The countdown and the video button lie over the same part of the row and would overlap if
    // both were active, so both start hidden.
    unlock.gameObject().SetActive(false);
    open.gameObject().SetActive(false);
    return deals;
}

// Builds one small box slot: icon, state text, wobble and a click that goes to the view's
// BoxAction.
UIBoxView* BuildBoxView(RectTransform& Parent, const char* Name, Vector2 Offset)
{
    RectTransform& rect = W::Child(Parent, Name, Right, Vector2(64.0f, 84.0f), Offset);
    auto* view = rect.gameObject().AddComponent<UIBoxView>();
    RectTransform& icon = W::Child(rect, "Icon", Top, Vector2(56.0f));
    ShopPicture(icon, "Box");
    view->StateText =
        &W::Text(W::Child(rect, "StateText", Bottom, Vector2(64.0f, 24.0f)), 16.0f, W::TextColor);
    auto* animator = rect.gameObject().AddComponent<Engine::UI::Animator>();
    AddReadyWobble(icon.gameObject(), *animator);
    // The state is added but the animator starts disabled, so the icon stays still until the
    // animator is enabled through ReadyAnimator.
    animator->SetEnabled(false);
    view->ReadyAnimator = animator;
    rect.gameObject().AddComponent<Engine::UI::Button>()->EventOnClick.Add(view, &UIBoxView::BoxAction);
    // A slot starts hidden, so none appears before there is a box to show in it.
    rect.gameObject().SetActive(false);
    return view;
}

UIDailyGifts* BuildDailyGifts(RectTransform& Screen, ShopAdButton*& LengthAd)
{
    // The hot deals card starts at -140 and is 236 high, so it ends at -376; starting at -388
    // leaves a gap of 12. Making that card taller means moving this one down.
    RectTransform& card =
        Card(Screen, LobbyShopTemplates::DailyGiftsName, 176.0f, -388.0f, "SID_UI_DAILY_GIFT");
    auto* gifts = card.gameObject().AddComponent<UIDailyGifts>();
    ShopPicture(W::Child(card, "GiftIcon", TopLeft, Vector2(76.0f), Vector2(18.0f, -44.0f)), "Gift");
    Engine::UI::Label& desc =
        W::Caption(W::Child(card, "Description", TopLeft, Vector2(214.0f, 66.0f), Vector2(104.0f, -46.0f)),
                   "SID_UI_DAILY_GIFT_DESC", 19.0f, W::TextColor);
    desc.SetWrap(true);
    desc.SetAlignment(Engine::UI::TextAnchor::MiddleLeft);
    Engine::UI::Button& length =
        VideoButton(card, LobbyShopTemplates::LengthButtonName, "SID_UI_WATCH_AD", Bottom,
                    Vector2(ColumnWidth - 40.0f, 52.0f), Vector2(0.0f, 14.0f));
    gifts->LengthButton = &length.gameObject();
    LengthAd = length.gameObject().AddComponent<ShopAdButton>();
    LengthAd->MyButton = &length;
    LengthAd->Placement = LobbyShopTemplates::DailyGiftPlacement;
    // A slot is 64 wide. The right one sits 8 in from the card's edge and so reaches 72; starting
    // this one at 80 leaves 8 between them.
    gifts->SupplyBoxView = BuildBoxView(card, "SupplyBoxView", Vector2(-80.0f, 20.0f));
    gifts->RewardBoxView = BuildBoxView(card, "RewardBoxView", Vector2(-8.0f, 20.0f));
    return gifts;
}

// The frame of the shop's popups: a lighter card, and a title that leaves room for the corner's
// close button.
RectTransform& PopupCard(Engine::GameObject& Root, Corvant::PopupPanel& Popup, Vector2 Size,
                         const char* TitleSid)
{
    return W::PopupFrame(Root, Popup, Size, true, TitleSid,
                         W::PopupLook{Engine::Colors::FromBytes(34, 40, 58), 34.0f, 56.0f, 110.0f});
}

Engine::UI::Button& CornerClose(RectTransform& Card)
{
    return W::RoundButton(Card, "CloseButton", "Cross", Vector2(1.0f, 1.0f), 56.0f, Vector2(-14.0f, -14.0f));
}

// Builds the prefab's content under Root. The panel component comes first because the frame needs
// it, and its button fields are filled as the buttons are made.
void BuildRateUsPanel(Engine::GameObject& Root)
{
    auto* panel = Root.AddComponent<Corvant::UIRateUs>();
    RectTransform& card = PopupCard(Root, *panel, Vector2(540.0f, 330.0f), "SID_UI_RATE_TITLE");
    // Five stars over the request.
    RectTransform& stars = W::Child(card, "Stars", Top, Vector2(300.0f, 52.0f), Vector2(0.0f, -84.0f));
    // Stars are 52 wide and start 60 apart: the first at 6, the last at 6 + 240 = 246, ending at
    // 298 in a row of 300. A sixth star would need a wider row.
    for (int i = 0; i < 5; ++i)
    {
        RectTransform& star = W::Child(stars, "Star" + std::to_string(i), Left, Vector2(52.0f),
                                       Vector2(6.0f + 60.0f * static_cast<float>(i), 0.0f));
        ShopPicture(star, "Star");
    }
    Engine::UI::Label& text =
        W::Caption(W::Child(card, "Text", Top, Vector2(500.0f, 64.0f), Vector2(0.0f, -144.0f)),
                   "SID_UI_RATE_TEXT", 22.0f, W::MutedColor);
    text.SetWrap(true);
    // Both buttons are 220 wide and centred 120 to either side of the middle, which leaves 20
    // between them and 40 to each edge of the 540 wide card.
    panel->YesButton = &W::PillButton(card, "YesButton", "SID_UI_RATE", Bottom, Vector2(220.0f, 68.0f),
                                      Vector2(120.0f, 32.0f), W::PlayColor);
    panel->NoButton = &W::PillButton(card, "NoButton", "SID_UI_LATER", Bottom, Vector2(220.0f, 68.0f),
                                     Vector2(-120.0f, 32.0f), W::MutedColor);
    panel->CloseButton = &CornerClose(card);
    // Left inactive once all fields are filled, so nothing is seen until the popup is shown.
    Root.SetActive(false);
}

void BuildOpenBoxNowPanel(Engine::GameObject& Root)
{
    auto* panel = Root.AddComponent<UIOpenBoxNowPanel>();
    RectTransform& card = PopupCard(Root, *panel, Vector2(520.0f, 320.0f), "SID_UI_SUPPLY_BOX");
    ShopPicture(W::Child(card, "BoxIcon", Top, Vector2(84.0f), Vector2(0.0f, -76.0f)), "Box");
    Engine::UI::Label& text =
        W::Text(W::Child(card, "Description", Top, Vector2(460.0f, 60.0f), Vector2(0.0f, -166.0f)), 22.0f,
                W::TextColor);
    text.SetWrap(true);
    // Unlike the captions, this label is made without a text id; the panel reaches it through this
    // field.
    panel->Description = &text;
    // There is no ShopAdButton on this one, unlike the video buttons on the cards: the click goes
    // straight to the panel.
    VideoButton(card, "WatchAdButton", "SID_UI_WATCH_AD", Bottom, Vector2(300.0f, 64.0f),
                Vector2(0.0f, 28.0f))
        .EventOnClick.Add(panel, &UIOpenBoxNowPanel::OnWatchAdClick);
    panel->CloseButton = &CornerClose(card);
    Root.SetActive(false);
}

// Wires an advertisement button to the widget whose offer it pays for: the ticket of the offer on
// show, and the result handed to the widget while it exists.
template <class T>
void WireOffer(ShopAdButton& Button, T* Widget, std::optional<std::uint64_t> (T::*Ticket)() const,
               void (T::*Result)(bool))
{
    // The button keeps these functions and may call them after the widget is gone, so they capture
    // a Ref and not the raw pointer.
    const Engine::Ref<T> widget(Widget);
    Button.OfferTicket = [widget, Ticket]() -> std::optional<std::uint64_t>
    {
        const T* w = widget.Get();
        // A destroyed widget answers like one with no offer: no ticket.
        return w != nullptr ? (w->*Ticket)() : std::nullopt;
    };
    Button.OnResult = [widget, Result](bool bSuccess)
    {
        // A result that arrives after the widget was destroyed is dropped.
        if (T* w = widget.Get())
            (w->*Result)(bSuccess);
    };
}

} // namespace

std::string LobbyShopTemplates::ArtAddress(const std::string& Name)
{
    // Register and ShopPicture both build their addresses here, so what is registered and what is
    // looked up cannot drift apart.
    return ArtPrefix + Name + ".png";
}

void LobbyShopTemplates::Register(Engine::Assets& Assets, bool bPixels)
{
    // An address that is already taken is left alone: art registered earlier under the same
    // address wins, and a second call adds nothing.
    for (auto& [name, recipe] : ShopRecipes())
        if (!Assets.Exists(ArtAddress(name)))
            Engine::ArtLibrary::RegisterOnDemand(Assets, ArtAddress(name), recipe,
                                                 Engine::ArtOptions{bPixels});
    // The popups follow the same rule, so a prefab registered earlier replaces the one built here.
    if (!Assets.Exists(RateUsPanelAddress))
        Assets.RegisterPrefab(RateUsPanelAddress, "UIRateUs", BuildRateUsPanel);
    if (!Assets.Exists(OpenBoxNowPanelAddress))
        Assets.RegisterPrefab(OpenBoxNowPanelAddress, "UIOpenBoxNowPanel", BuildOpenBoxNowPanel);
}

// Call it once per lobby screen, after Register and before the game mode starts, since each call
// creates a new controller and new cards. The pointers returned in Parts do not own anything; the
// components belong to their game objects.
LobbyShopTemplates::Parts LobbyShopTemplates::AddLobbyShop(Engine::World& World, UILobby& Screen,
                                                           LobbyGameMode& Mode)
{
    Parts parts;
    Engine::Assets& assets = World.GetService<Engine::Assets>();

    // The loot boxes: the controller merges the saved row before any widget starts (the hot deals
    // look for their supply box once, at their start) and ticks from the first frame on.
    Engine::GameObject* boxesGo = World.CreateGameObject("LootBoxController");
    auto* roller = boxesGo->AddComponent<Corvant::Gacha>();
    auto* controller = boxesGo->AddComponent<Corvant::LootBoxController>();
    // The roller, the data and the reward binding are all set before BeginPlay, so the controller
    // starts with them in place.
    controller->GACHA = roller;
    // A missing config gives null data instead of a load of an unknown address.
    controller->Data = assets.Exists(ConfigAssets::LootBoxConfigAddress)
                           ? assets.Load<Corvant::LootBoxConfigSO>(ConfigAssets::LootBoxConfigAddress)
                           : nullptr;
    boxesGo->AddComponent<LootBoxRewards>()->Bind(*controller);
    controller->BeginPlay();
    controller->ToggleTickCoroutine(true);
    parts.LootBoxes = controller;

    // The cards sit under the cosmetics browser and the panels' layer, so the browser, popups and
    // the curtain cover them.
    RectTransform& root = RectTransform::Of(Screen.gameObject());
    Engine::GameObject* panels = Screen.UIPanels.Get();
    ShopAdButton* openAd = nullptr;
    ShopAdButton* lengthAd = nullptr;
    UIHotDeals* deals = BuildHotDeals(root, openAd);
    UIDailyGifts* gifts = BuildDailyGifts(root, lengthAd);
    // The lowest sibling index among the layers that must cover the cards; it stays empty when
    // neither is a direct child of the screen's root.
    std::optional<std::size_t> below;
    // Layers under another parent are passed over, because their index counts among different
    // siblings. With the browser at 5 and the panels at 7 the result is 5.
    for (const Engine::Transform* over :
         {Screen.AllSkins ? &Screen.AllSkins->transform() : nullptr, panels ? &panels->transform() : nullptr})
        if (over != nullptr && over->Parent() == &root.transform())
            below = std::min(below.value_or(over->SiblingIndex()), over->SiblingIndex());
    // With no such layer, the cards stay at the end of the children, where they were built.
    if (below)
    {
        // The cards were added last, so they move forward and push the rest back. With 5, the
        // gifts take 5, then the deals take 5 and push the gifts to 6, and the browser ends at 7,
        // after both cards.
        gifts->transform().SetSiblingIndex(*below);
        deals->transform().SetSiblingIndex(*below);
    }
    // The deals roll with a Gacha of their own, separate from the controller's, on a child object
    // of their card.
    Engine::GameObject* dealRoller = World.CreateGameObject("HotDealsGacha", &deals->transform());
    deals->Gacha = dealRoller->AddComponent<Corvant::Gacha>();
    // Both cards get the same controller, so they see the same boxes.
    deals->LBController = controller;
    gifts->LootBoxController = controller;

    // The two videos' results reach their widgets only while the offer clicked is still the one
    // on show.
    WireOffer(*openAd, deals, &UIHotDeals::SupplyOfferTicket, &UIHotDeals::OnFinishAds);
    WireOffer(*lengthAd, gifts, &UIDailyGifts::OfferTicket, &UIDailyGifts::OnFinishAds);
    parts.HotDeals = deals;
    parts.DailyGifts = gifts;

    // The rating question, asked by the game mode at its start.
    Engine::GameObject* rateGo = World.CreateGameObject("RateUsController");
    auto* rateUs = rateGo->AddComponent<NemoraRateUsController>();
    // Without a panels layer the question opens directly under the screen.
    rateUs->RateUsPanelParent = panels != nullptr ? panels : &Screen.gameObject();
    rateUs->UIInfoPanelRef = RateUsPanelAddress;
    // The mode looks for this at its start, so it has to be set before then.
    Mode.RateUsCTR = rateUs;
    parts.RateUs = rateUs;
    return parts;
}

} // namespace Nemora
