/*
 * Builds the three match panels from shared widget helpers and registers them, with their
 * pictures, under fixed addresses. Each builder adds its panel component first, lets Frame create
 * the background and card, fills the card with labels and buttons, and stores pointers to them in
 * the panel's fields. The pictures are found by name at build time, so a name given to Picture
 * must also be one in PanelRecipes. Each root is switched off as the builder's last step.
 */
#include "game/UI/Playground/MatchPanelTemplates.h"

#include <string>
#include <vector>

#include "engine/Art/ArtLibrary.h"
#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/TextureStore.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "framework/General/Locale/LocaleText.h"
#include "framework/UI/GeneralHelpers/ButtonAnimation.h"
#include "game/UI/Playground/RevivePanel.h"
#include "game/UI/Playground/UIGameOverPanel.h"
#include "game/UI/Playground/UITaskResultPanel.h"

namespace Nemora
{

namespace
{
using Engine::Color;
using Engine::Vector2;
using namespace Engine::UI;

const Color CardColor = Engine::Colors::FromBytes(28, 33, 48);
const Color TextColor = Engine::Colors::FromBytes(232, 236, 244);
const Color MutedColor = Engine::Colors::FromBytes(154, 166, 191);
const Color TrackColor = Engine::Colors::FromBytes(46, 53, 72);
const Color Blue = Engine::Colors::FromBytes(79, 195, 247);
const Color Coral = Engine::Colors::FromBytes(255, 138, 101);
const Color Yellow = Engine::Colors::FromBytes(255, 209, 102);
const Color Green = Engine::Colors::FromBytes(129, 199, 132);
// The button captions' colour: dark, because the pills under them are all light.
const Color Ink = Engine::Colors::FromBytes(16, 19, 28);

// Card texts take their width from this: titles leave 48 units in all, so 512 wide.
constexpr float CardWidth = 560.0f;
constexpr float ButtonHeight = 72.0f;

// ---------------------------------------------------------------------------------------------
// Pictures: white pieces the widgets tint.

Engine::ArtLayer Rounded(float size, float corner)
{
    Engine::ArtLayer l;
    l.shape = Engine::ArtShape::RoundedRect;
    l.size = Vector2(size);
    l.cornerRadius = corner;
    return l;
}

Engine::ArtLayer LineLayer(Vector2 from, Vector2 to, float thickness)
{
    Engine::ArtLayer l;
    l.shape = Engine::ArtShape::Line;
    l.from = from;
    l.to = to;
    l.thickness = thickness;
    return l;
}

// Every picture is a square canvas. The border matters only for pieces drawn sliced and is zero
// otherwise.
Engine::ArtRecipe Recipe(std::string name, int size, std::vector<Engine::ArtLayer> layers,
                         Engine::Vector4 border = Engine::Vector4(0.0f))
{
    Engine::ArtRecipe r;
    // This names the recipe only. The address uses the bare name, so "Card" is the recipe
    // "Panel_Card" but is loaded as "Card.png" under ArtPrefix.
    r.name = "Panel_" + name;
    r.width = size;
    r.height = size;
    r.border = border;
    r.layers = std::move(layers);
    return r;
}

// The first of each pair is the name that completes the picture's address; Art builds the same
// address when it loads. Renaming a piece here means renaming it in the Picture calls and in the
// check for sliced pieces.
std::vector<std::pair<std::string, Engine::ArtRecipe>> PanelRecipes()
{
    // Sets no shape, so the disc relies on the default shape of ArtLayer.
    Engine::ArtLayer disc;
    disc.radius = 0.48f;
    Engine::ArtLayer ring;
    ring.shape = Engine::ArtShape::Ring;
    ring.radius = 0.42f;
    ring.thickness = 0.12f;
    // The borders are in pixels of the 48 pixel canvas. The card's corner is 0.27 x 48, about 13
    // pixels, and fits inside its border of 16, so slicing leaves the rounding unstretched. The
    // pill's border of 22 on both sides leaves 4 pixels in the middle to stretch.
    return {
        {"Card", Recipe("Card", 48, {Rounded(0.98f, 0.27f)}, Engine::Vector4(16.0f))},
        {"Pill", Recipe("Pill", 48, {Rounded(0.98f, 0.48f)}, Engine::Vector4(22.0f))},
        {"Disc", Recipe("Disc", 128, {disc})},
        {"Ring", Recipe("Ring", 128, {ring})},
        // Canvas fractions run down from the top.
        {"Check", Recipe("Check", 96,
                         {LineLayer({0.2f, 0.52f}, {0.42f, 0.74f}, 0.12f),
                          LineLayer({0.42f, 0.74f}, {0.8f, 0.28f}, 0.12f)})},
        {"Cross", Recipe("Cross", 96,
                         {LineLayer({0.25f, 0.25f}, {0.75f, 0.75f}, 0.12f),
                          LineLayer({0.25f, 0.75f}, {0.75f, 0.25f}, 0.12f)})},
    };
}

std::shared_ptr<Engine::Sprite> Art(const std::string& name)
{
    Engine::World* world = Engine::World::Current();
    // Without a current world there is nothing to load from; the image then gets a null sprite,
    // but the panel is still built.
    if (world == nullptr)
        return nullptr;
    return world->GetService<Engine::Assets>().Load<Engine::Sprite>(MatchPanelTemplates::ArtPrefix + name + ".png");
}

// ---------------------------------------------------------------------------------------------
// Widgets

RectTransform& Child(RectTransform& parent, const std::string& name, Vector2 anchor, Vector2 size,
                     Vector2 offset = Vector2(0.0f))
{
    RectTransform& rect = RectTransform::Create(name, parent);
    rect.Place(anchor, size, offset);
    return rect;
}

Image& Picture(RectTransform& rect, const std::string& art, const Color& color)
{
    Image* image = rect.gameObject().AddComponent<Image>();
    image->SetSprite(Art(art));
    // Only these two recipes have a border, so only they can fill a rectangle of another shape and
    // keep their corners. A new piece with a border has to be added here as well.
    if (art == "Card" || art == "Pill")
        image->SetType(ImageType::Sliced);
    // The art is white, so this tint is the colour seen.
    image->SetColor(color);
    return *image;
}

Label& Text(RectTransform& parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 offset,
            float fontSize, const Color& color, bool bold = false)
{
    RectTransform& rect = Child(parent, name, anchor, size, offset);
    Label* label = rect.gameObject().AddComponent<Label>();
    label->SetFontSize(fontSize);
    // Long translations shrink to fit rather than spill out of the card.
    label->SetAutoSize(true, fontSize * 0.5f, fontSize);
    label->SetColor(color);
    label->SetBold(bold);
    label->SetAlignment(TextAnchor::MiddleCenter);
    // A label lies over its button, so it must not take the pointer from it.
    label->SetRaycastTarget(false);
    return *label;
}

// A label whose text is a localised identifier of the scene.
Label& Caption(RectTransform& parent, const std::string& name, const std::string& sid, Vector2 anchor,
               Vector2 size, Vector2 offset, float fontSize, const Color& color, bool bold = false)
{
    Label& label = Text(parent, name, anchor, size, offset, fontSize, color, bold);
    // The raw identifier is what the label shows until a translation replaces it.
    label.SetText(sid);
    auto* localised = label.gameObject().AddComponent<Corvant::LocaleText>();
    localised->Sid = sid;
    localised->SetLabel(&label);
    return label;
}

// Lets the caller keep the button, the label or both; the pointers belong to the created objects,
// not to this struct.
struct ButtonParts
{
    Button* button;
    Label* label;
};

// A pill button; its caption is the localised identifier, or, when the panel sets the text itself,
// a plain label showing the identifier until then.
ButtonParts PillButton(RectTransform& parent, const std::string& name, const std::string& sid, Vector2 offset,
                       float width, const Color& color, bool bFixedCaption = true)
{
    // Anchored to the middle of the parent's bottom edge, so a larger vertical offset sits higher.
    // The panels use 40 and 132: 92 apart with a height of 72, which leaves 20 units between two
    // buttons.
    RectTransform& rect = Child(parent, name, Vector2(0.5f, 0.0f), Vector2(width, ButtonHeight), offset);
    Picture(rect, "Pill", color);
    Button* button = rect.gameObject().AddComponent<Button>();
    rect.gameObject().AddComponent<Corvant::ButtonAnimation>();
    // Leaves 12 units free on each side, so a button 360 wide has a label 336 wide.
    const Vector2 labelSize(width - 24.0f, ButtonHeight);
    Label& label =
        bFixedCaption ? Caption(rect, "Label", sid, Vector2(0.5f), labelSize, Vector2(0.0f), 28.0f, Ink, true)
                      : Text(rect, "Label", Vector2(0.5f), labelSize, Vector2(0.0f), 28.0f, Ink, true);
    // This label gets no LocaleText, so the panel that changes the text must also translate it.
    if (!bFixedCaption)
        label.SetText(sid);
    return ButtonParts{button, &label};
}

// The popup frame every match panel shares: the root stretched over its canvas, the dimming
// background, and the card that punches in.
RectTransform& Frame(Engine::GameObject& root, Corvant::PopupPanel& popup, float cardHeight)
{
    // Takes the panel as its PopupPanel base, which is how three different panel types share one
    // frame. The caller must have added the component to this root already.
    RectTransform& rootRect = RectTransform::Of(root);
    rootRect.Stretch();
    RectTransform& dim = RectTransform::Create("Background", rootRect);
    dim.Stretch();
    Image* background = dim.gameObject().AddComponent<Image>();
    // Starts fully transparent, so the screen is not darkened before the popup changes this
    // colour.
    background->SetColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
    RectTransform& card = Child(rootRect, "Card", Vector2(0.5f), Vector2(CardWidth, cardHeight));
    Picture(card, "Card", CardColor);
    popup.Background = background;
    popup.ScalableRect = &card;
    // The group sits on the card, not on the root, so fading it leaves the background alone.
    popup.InnerCGroup = card.gameObject().AddComponent<CanvasGroup>();
    popup.DeleteOnClose = false;
    return card;
}

void BuildRevivePanel(Engine::GameObject& root)
{
    auto* panel = root.AddComponent<RevivePanel>();
    RectTransform& card = Frame(root, *panel, 520.0f);
    Caption(card, "Title", "SID_UI_REVIVE_TITLE", Vector2(0.5f, 1.0f), Vector2(CardWidth - 48.0f, 64.0f),
            Vector2(0.0f, -56.0f), 40.0f, TextColor, true);
    RectTransform& dial = Child(card, "Dial", Vector2(0.5f), Vector2(180.0f), Vector2(0.0f, 40.0f));
    Picture(dial, "Disc", TrackColor);
    // The ring has the dial's size and lies on the disc, which shows through as the track once
    // part of the ring is gone.
    RectTransform& fill = Child(dial, "Fill", Vector2(0.5f), Vector2(180.0f));
    Image& slider = Picture(fill, "Ring", Yellow);
    // Replaces the type left by Picture: a radial fill starting at the top lets the fill amount
    // draw the remaining share as an arc.
    slider.SetType(ImageType::Filled);
    slider.SetFillMethod(FillMethod::Radial360);
    slider.SetFillOrigin(FillOrigin::Top);
    slider.SetRaycastTarget(false);
    Label& timer =
        Text(dial, "Timer", Vector2(0.5f), Vector2(140.0f, 100.0f), Vector2(0.0f), 72.0f, TextColor, true);
    timer.SetText("5");
    panel->ReviveSliderImage = &slider;
    panel->TimerLabel = &timer;
    panel->AdsButton =
        PillButton(card, "AdsButton", "SID_UI_REVIVE", Vector2(0.0f, 132.0f), 360.0f, Green).button;
    panel->NoButton =
        PillButton(card, "NoButton", "SID_UI_NO_THANKS", Vector2(0.0f, 40.0f), 360.0f, MutedColor).button;
    // Switched off only now, when all the references above are set.
    root.SetActive(false);
}

void BuildGameOverPanel(Engine::GameObject& root)
{
    auto* panel = root.AddComponent<UIGameOverPanel>();
    RectTransform& card = Frame(root, *panel, 500.0f);
    // Title, rank and score are created without text, unlike the captions; the panel writes them
    // through these pointers.
    panel->TitleLabel = &Text(card, "Title", Vector2(0.5f, 1.0f), Vector2(CardWidth - 48.0f, 64.0f),
                              Vector2(0.0f, -56.0f), 44.0f, TextColor, true);
    // Two columns, 130 units left and right of the centre and 220 wide: they span -240 to -20 and
    // 20 to 240, so they keep 40 units between them and stay inside the card's half width of 280.
    Caption(card, "PlaceCaption", "SID_UI_PLACE", Vector2(0.5f, 1.0f), Vector2(220.0f, 40.0f),
            Vector2(-130.0f, -130.0f), 26.0f, MutedColor);
    panel->RankLabel = &Text(card, "Rank", Vector2(0.5f, 1.0f), Vector2(220.0f, 80.0f),
                             Vector2(-130.0f, -190.0f), 64.0f, Yellow, true);
    Caption(card, "ScoreCaption", "SID_UI_SCORE", Vector2(0.5f, 1.0f), Vector2(220.0f, 40.0f),
            Vector2(130.0f, -130.0f), 26.0f, MutedColor);
    panel->WeightLabel = &Text(card, "Score", Vector2(0.5f, 1.0f), Vector2(220.0f, 80.0f),
                               Vector2(130.0f, -190.0f), 64.0f, Blue, true);
    // Replay after a loss and going on after a win share a place; the lobby is always offered.
    panel->RestartButton =
        PillButton(card, "RestartButton", "SID_UI_PLAY_AGAIN", Vector2(0.0f, 132.0f), 360.0f, Green).button;
    // It has the same size and offset as RestartButton and neither is hidden here, so the panel
    // has to choose which of the two is active.
    panel->NextLevelButton =
        PillButton(card, "NextLevelButton", "SID_UI_NEXT", Vector2(0.0f, 132.0f), 360.0f, Green).button;
    panel->LobbyButton =
        PillButton(card, "LobbyButton", "SID_UI_TO_LOBBY", Vector2(0.0f, 40.0f), 360.0f, MutedColor).button;
    root.SetActive(false);
}

void BuildTaskResultPanel(Engine::GameObject& root)
{
    auto* panel = root.AddComponent<UITaskResultPanel>();
    // From the top: the title, the reward's icon, its description in the room between the icon
    // and the buttons (up to three lines, shrinking to fit), the two buttons.
    RectTransform& card = Frame(root, *panel, 600.0f);
    panel->TitleText = &Text(card, "Title", Vector2(0.5f, 1.0f), Vector2(CardWidth - 48.0f, 64.0f),
                             Vector2(0.0f, -40.0f), 40.0f, TextColor, true);
    RectTransform& icon = Child(card, "Reward", Vector2(0.5f, 1.0f), Vector2(150.0f), Vector2(0.0f, -116.0f));
    Picture(icon, "Disc", TrackColor).SetRaycastTarget(false);
    // The picture is 120 wide on a disc of 150, which leaves a rim of 15 units around it.
    RectTransform& picture = Child(icon, "Icon", Vector2(0.5f), Vector2(120.0f));
    // White leaves a sprite's own colours unchanged, which matters once a reward's icon takes the
    // place of the disc.
    Image& rewardImage = Picture(picture, "Disc", Engine::Colors::White);
    // Icons that are not square keep their proportions inside the square.
    rewardImage.SetPreserveAspect(true);
    rewardImage.SetRaycastTarget(false);
    panel->TaskRewardImage = &rewardImage;
    RectTransform& check =
        Child(icon, "CheckMark", Vector2(1.0f, 1.0f), Vector2(56.0f), Vector2(-8.0f, -8.0f));
    Picture(check, "Check", Green).SetRaycastTarget(false);
    // Same corner and size as the check mark, and both are active here; the panel gets both
    // objects so that it can show the one that fits the result.
    RectTransform& cross =
        Child(icon, "CrossMark", Vector2(1.0f, 1.0f), Vector2(56.0f), Vector2(-8.0f, -8.0f));
    Picture(cross, "Cross", Coral).SetRaycastTarget(false);
    panel->CheckMark = &check.gameObject();
    panel->CrossMark = &cross.gameObject();
    Label& description = Text(card, "Description", Vector2(0.5f, 1.0f), Vector2(CardWidth - 64.0f, 96.0f),
                              Vector2(0.0f, -280.0f), 26.0f, MutedColor);
    panel->RewardDescription = &description;
    // The advertisement button's text changes with the goal.
    ButtonParts ad = PillButton(card, "AdButton", "SID_DOUBLE", Vector2(0.0f, 132.0f), 360.0f, Yellow, false);
    panel->AdButton = ad.button;
    panel->AdButtonText = ad.label;
    panel->ContinueButton =
        PillButton(card, "ContinueButton", "SID_UI_CONTINUE", Vector2(0.0f, 40.0f), 360.0f, MutedColor)
            .button;
    root.SetActive(false);
}

} // namespace

// Must run before the first panel is built, since the builders load their pictures from these
// addresses.
void RegisterMatchPanelTemplates(Engine::Assets& assets, const MatchPanelArtOptions& options)
{
    // Registered on demand, with pixels only when the options ask for them; the addresses exist
    // either way, so the panels are built the same.
    for (auto& [name, recipe] : PanelRecipes())
        Engine::ArtLibrary::RegisterOnDemand(assets, MatchPanelTemplates::ArtPrefix + name + ".png", recipe,
                                             Engine::ArtOptions{options.generatePixels});
    // The builders are handed over here, not called.
    assets.RegisterPrefab(MatchPanelTemplates::RevivePanelAddress, "RevivePanel", BuildRevivePanel);
    assets.RegisterPrefab(MatchPanelTemplates::GameOverPanelAddress, "UIGameOverPanel", BuildGameOverPanel);
    assets.RegisterPrefab(MatchPanelTemplates::TaskResultPanelAddress, "UITaskResultPanel",
                          BuildTaskResultPanel);
}

} // namespace Nemora
