/*
 * Assembles the lobby's interface from small steps: Child makes a rect, Picture and Text put one
 * component on it, and the buttons, the switch and the popup frame combine these. Pictures are
 * asked for by name through Art, so RegisterArt has to run before widgets that show the lobby's
 * own pictures are built. The components belong to the game objects they are added to, and callers
 * get plain references or pointers that last as long as those objects.
 */
#include "game/UI/Lobby/LobbyWidgets.h"

#include <cmath>
#include <vector>

#include "engine/Art/ArtLibrary.h"
#include "engine/Art/ArtRecipe.h"
#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "framework/General/Locale/LocaleText.h"
#include "framework/UI/GeneralHelpers/ButtonAnimation.h"
#include "framework/UI/GeneralHelpers/ButtonClickSound.h"
#include "framework/UI/Panels/PopupPanel.h"
#include "game/UI/Playground/MatchPanelTemplates.h"

namespace Nemora
{

using Engine::Color;
using Engine::Vector2;
using Engine::UI::RectTransform;

// The fourth byte is the opacity: 235 of 255 makes cards about 92% opaque and 230 makes wells
// about 90%, so a little of the scene shows through.
const Color LobbyWidgets::CardColor = Engine::Colors::FromBytes(28, 33, 48, 235);
const Color LobbyWidgets::WellColor = Engine::Colors::FromBytes(20, 24, 36, 230);
const Color LobbyWidgets::TextColor = Engine::Colors::FromBytes(236, 240, 248);
const Color LobbyWidgets::MutedColor = Engine::Colors::FromBytes(154, 166, 191);
const Color LobbyWidgets::InkColor = Engine::Colors::FromBytes(16, 19, 28);
const Color LobbyWidgets::PlayColor = Engine::Colors::FromBytes(255, 196, 64);
const Color LobbyWidgets::GoldColor = Engine::Colors::FromBytes(255, 209, 102);
const Color LobbyWidgets::OnColor = Engine::Colors::FromBytes(129, 199, 132);
const Color LobbyWidgets::OffColor = Engine::Colors::FromBytes(96, 104, 124);
const Color LobbyWidgets::LinkColor = Engine::Colors::FromBytes(110, 190, 255);

namespace
{

// Fills in what the pictures have in common and leaves the other fields at ArtLayer's defaults;
// callers then set sides, size, icon or opacity on the copy they get back.
Engine::ArtLayer Layer(Engine::ArtShape Shape, Vector2 Center, float Radius, Color Paint)
{
    Engine::ArtLayer l;
    l.shape = Shape;
    l.center = Center;
    l.radius = Radius;
    l.paint.color = Paint;
    return l;
}

// The "Lobby_" prefix keeps recipe names apart from those of other art: "Gear" becomes
// "Lobby_Gear". The name given here is not the asset address, which RegisterArt forms from the
// first element of the pair.
Engine::ArtRecipe Recipe(std::string Name, int Width, int Height, std::vector<Engine::ArtLayer> Layers)
{
    Engine::ArtRecipe r;
    r.name = "Lobby_" + Name;
    r.width = Width;
    r.height = Height;
    r.layers = std::move(Layers);
    return r;
}

// White shapes the buttons tint, and the pictures that keep their own colours.
std::vector<std::pair<std::string, Engine::ArtRecipe>> LobbyRecipes()
{
    const Color white = Engine::Colors::White;
    std::vector<std::pair<std::string, Engine::ArtRecipe>> out;

    // A gear: a toothed wheel with a hole.
    Engine::ArtLayer teeth = Layer(Engine::ArtShape::Star, Vector2(0.5f), 0.44f, white);
    teeth.sides = 8;
    teeth.innerRatio = 0.78f;
    teeth.cornerRadius = 0.02f;
    Engine::ArtLayer wheel = Layer(Engine::ArtShape::Circle, Vector2(0.5f), 0.3f, white);
    // The hole is painted over the wheel in the ink colour, not cut out, so it must stay the last
    // layer.
    Engine::ArtLayer hole = Layer(Engine::ArtShape::Circle, Vector2(0.5f), 0.12f, LobbyWidgets::InkColor);
    out.push_back({"Gear", Recipe("Gear", 128, 128, {teeth, wheel, hole})});

    // A bar chart: three rising bars on a base line (canvas fractions run down from the top).
    std::vector<Engine::ArtLayer> chart;
    const float heights[] = {0.3f, 0.5f, 0.7f};
    for (int i = 0; i < 3; ++i)
    {
        // The centre is lifted by half the bar's height so that the feet line up at 0.84: the 0.3
        // bar covers 0.54 to 0.84 and the 0.7 bar 0.14 to 0.84. Centres at 0.27, 0.50 and 0.73
        // with a width of 0.16 leave gaps of 0.07.
        Engine::ArtLayer bar = Layer(Engine::ArtShape::RoundedRect, Vector2(0.27f + 0.23f * static_cast<float>(i),
                                                                            0.84f - heights[i] * 0.5f),
                                     0.5f, white);
        bar.size = Vector2(0.16f, heights[i]);
        bar.cornerRadius = 0.04f;
        chart.push_back(bar);
    }
    out.push_back({"Chart", Recipe("Chart", 128, 128, std::move(chart))});

    // The soft currency's coin, in its own colours.
    Engine::ArtLayer coin = Layer(Engine::ArtShape::Icon, Vector2(0.5f), 0.44f, LobbyWidgets::GoldColor);
    // The coin brings its own gold, so it has to be shown with a white tint, as BuildCurrency
    // does; another tint would shift its colours.
    coin.icon = Engine::ArtIcon::Coin;
    coin.accent = Engine::Colors::FromBytes(214, 150, 30);
    coin.shadow.enabled = true;
    out.push_back({"Coin", Recipe("Coin", 128, 128, {coin})});

    // The play button's arrow: a triangle pointing right.
    Engine::ArtLayer arrow = Layer(Engine::ArtShape::RegularPolygon, Vector2(0.54f, 0.5f), 0.4f, white);
    arrow.sides = 3;
    arrow.rotation = 90.0f;
    arrow.cornerRadius = 0.04f;
    out.push_back({"PlayArrow", Recipe("PlayArrow", 96, 96, {arrow})});

    // The soft shadow under the preview worm.
    Engine::ArtLayer shadow = Layer(Engine::ArtShape::Glow, Vector2(0.5f), 0.5f, Engine::Colors::Black);
    shadow.opacity = 0.45f;
    out.push_back({"Shadow", Recipe("Shadow", 128, 128, {shadow})});
    return out;
}

} // namespace

// Looks for a lobby picture first and falls back to the match panels' folder. "Gear" is found
// under the lobby prefix once registered, while "Card" has no lobby recipe and comes from the
// panels. A new lobby picture named like a panel one would replace it in these widgets. Without a
// current world the result is null.
std::shared_ptr<Engine::Sprite> LobbyWidgets::Art(const std::string& Name)
{
    Engine::World* world = Engine::World::Current();
    if (world == nullptr)
        return nullptr;
    Engine::Assets& assets = world->GetService<Engine::Assets>();
    const std::string lobby = ArtPrefix + Name + ".png";
    if (assets.Exists(lobby))
        return assets.Load<Engine::Sprite>(lobby);
    return assets.Load<Engine::Sprite>(MatchPanelTemplates::ArtPrefix + Name + ".png");
}

// The address is put together exactly as in Art, prefix, name and ".png"; change one and the other
// must follow, or lookups slip through to the panels' folder.
void LobbyWidgets::RegisterArt(Engine::Assets& Assets, bool bPixels)
{
    for (auto& [name, recipe] : LobbyRecipes())
        Engine::ArtLibrary::RegisterOnDemand(Assets, ArtPrefix + name + ".png", recipe, Engine::ArtOptions{bPixels});
}

RectTransform& LobbyWidgets::Child(RectTransform& Parent, const std::string& Name, Vector2 Anchor, Vector2 Size,
                                   Vector2 Offset)
{
    RectTransform& rect = RectTransform::Create(Name, Parent);
    rect.Place(Anchor, Size, Offset);
    return rect;
}

Engine::UI::Image& LobbyWidgets::Picture(RectTransform& Rect, const std::string& ArtName, const Color& Tint,
                                         bool bRaycast)
{
    auto* image = Rect.gameObject().AddComponent<Engine::UI::Image>();
    image->SetSprite(Art(ArtName));
    // Card and Pill are used at many proportions, for example a pill of 196x60 and one of 320x104,
    // and slicing keeps their corners from being stretched. Other pictures scale as a whole, so
    // their rects should keep the picture's proportions.
    if (ArtName == "Card" || ArtName == "Pill")
        image->SetType(Engine::UI::ImageType::Sliced);
    image->SetColor(Tint);
    // Off unless asked for, so that a decorative picture does not take the press meant for the
    // button or touch area beneath it.
    image->SetRaycastTarget(bRaycast);
    return *image;
}

Engine::UI::Label& LobbyWidgets::Text(RectTransform& Rect, float Size, const Color& Tint, bool bBold)
{
    auto* label = Rect.gameObject().AddComponent<Engine::UI::Label>();
    // Player names pass through labels made here, and with markup off a typed tag shows as its
    // characters.
    label->SetRichTextEnabled(false);
    label->SetFontSize(Size);
    // Long text shrinks to fit, down to half the size: 28 may become 14. Wrapping is off below, so
    // the text stays on one line while it shrinks.
    label->SetAutoSize(true, Size * 0.5f, Size);
    label->SetColor(Tint);
    label->SetBold(bBold);
    label->SetWrap(false);
    label->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return *label;
}

Engine::UI::Label& LobbyWidgets::Caption(RectTransform& Rect, const std::string& Sid, float Size, const Color& Tint,
                                         bool bBold)
{
    Engine::UI::Label& label = Text(Rect, Size, Tint, bBold);
    // The key itself is the first text, so a label that receives no translation shows its Sid
    // instead of staying empty.
    label.SetText(Sid);
    auto* localised = Rect.gameObject().AddComponent<Corvant::LocaleText>();
    localised->Sid = Sid;
    localised->SetLabel(&label);
    return label;
}

Engine::UI::Button& LobbyWidgets::PillButton(RectTransform& Parent, const std::string& Name, const std::string& Sid,
                                             Vector2 Anchor, Vector2 Size, Vector2 Offset, const Color& Tint,
                                             float FontSize)
{
    RectTransform& rect = Child(Parent, Name, Anchor, Size, Offset);
    // The pill takes the press for the button; the caption above it has raycasts off and lets the
    // pointer through.
    Picture(rect, "Pill", Tint, true);
    auto* button = rect.gameObject().AddComponent<Engine::UI::Button>();
    rect.gameObject().AddComponent<Corvant::ButtonAnimation>();
    rect.gameObject().AddComponent<Corvant::ButtonClickSound>();
    // 28 narrower than the pill, 14 on either side. The name "Label" is part of the contract,
    // since BuildPlayButton finds the caption by it.
    RectTransform& caption = Child(rect, "Label", Vector2(0.5f), Vector2(Size.x - 28.0f, Size.y));
    Caption(caption, Sid, FontSize, InkColor, true);
    return *button;
}

Engine::UI::Button& LobbyWidgets::RoundButton(RectTransform& Parent, const std::string& Name, const std::string& Icon,
                                              Vector2 Anchor, float Size, Vector2 Offset)
{
    RectTransform& rect = Child(Parent, Name, Anchor, Vector2(Size), Offset);
    Picture(rect, "Disc", CardColor, true);
    auto* button = rect.gameObject().AddComponent<Engine::UI::Button>();
    rect.gameObject().AddComponent<Corvant::ButtonAnimation>();
    rect.gameObject().AddComponent<Corvant::ButtonClickSound>();
    // At 0.58 of the diameter the icon's square has a diagonal of about 0.82, so even its corners
    // stay inside the disc. For a size of 76 the icon is about 44.
    RectTransform& icon = Child(rect, "Icon", Vector2(0.5f), Vector2(Size * 0.58f));
    // Tinted with the text colour, which suits the white shapes; a picture with colours of its own
    // would be altered.
    Picture(icon, Icon, TextColor);
    return *button;
}

LobbyWidgets::Switch LobbyWidgets::MakeSwitch(RectTransform& Parent, const std::string& Name, Vector2 Anchor,
                                              Vector2 Offset)
{
    const Vector2 size(132.0f, 52.0f);
    RectTransform& rect = Child(Parent, Name, Anchor, size, Offset);
    // The button's own picture takes the press; the faces above it only show.
    rect.gameObject().AddComponent<Engine::UI::Image>()->SetAlpha(0.0f);
    Switch parts;
    parts.Button = rect.gameObject().AddComponent<Engine::UI::Button>();
    rect.gameObject().AddComponent<Corvant::ButtonClickSound>();
    // Makes one face over the button's full size, with raycasts off on the pill and its word. Both
    // faces are left active, and Off, made second, covers On until the caller hides one.
    const auto face = [&](const char* faceName, const char* sid, const Color& tint) {
        RectTransform& f = Child(rect, faceName, Vector2(0.5f), size);
        Picture(f, "Pill", tint);
        RectTransform& word = Child(f, "Label", Vector2(0.5f), Vector2(size.x - 20.0f, size.y));
        Caption(word, sid, 24.0f, InkColor, true);
        return &f.gameObject();
    };
    parts.On = face("On", "SID_UI_ON", OnColor);
    parts.Off = face("Off", "SID_UI_OFF", OffColor);
    return parts;
}

// Root gets two children, the dimming image first and the card second, so the card draws over it.
// Popup keeps pointers to both, so they must live as long as it does. Callers add their content to
// the returned card, which makes it move and fade with the card.
RectTransform& LobbyWidgets::PopupFrame(Engine::GameObject& Root, Corvant::PopupPanel& Popup, Engine::Vector2 Size,
                                        bool bDeleteOnClose, const std::string& TitleSid, const PopupLook& Look)
{
    RectTransform& rootRect = RectTransform::Of(Root);
    rootRect.Stretch();
    RectTransform& dim = RectTransform::Create("Background", rootRect);
    dim.Stretch();
    auto* background = dim.gameObject().AddComponent<Engine::UI::Image>();
    // Starts fully transparent, so nothing is dimmed until Popup, which is given this image below,
    // changes it.
    background->SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    RectTransform& card = Child(rootRect, "Card", Engine::Vector2(0.5f), Size);
    // Raycasts are on so that a press on an empty part of the card stops there and does not reach
    // the background.
    Picture(card, "Card", Look.Card, true);
    Popup.Background = background;
    Popup.ScalableRect = &card;
    Popup.InnerCGroup = card.gameObject().AddComponent<Engine::UI::CanvasGroup>();
    Popup.DeleteOnClose = bDeleteOnClose;
    // With the default height the title covers 22 to 82 below the card's top edge, so content
    // should start lower than that. A card 600 wide gives it 600 - 48 = 552.
    Caption(Child(card, "Title", Engine::Vector2(0.5f, 1.0f), Engine::Vector2(Size.x - Look.TitleMargin, Look.TitleHeight),
                  Engine::Vector2(0.0f, -22.0f)),
            TitleSid, Look.TitleSize, TextColor, true);
    return card;
}

} // namespace Nemora
