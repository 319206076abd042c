/*
 * Turns a set of layer recipes into the match screen's pictures and builds the widget tree that
 * shows them. Build first makes sure pictures and templates are registered, because the builders
 * load sprites by address and Spawn instantiates prefabs by address. It then creates one canvas
 * and hangs the widgets on it in drawing order, storing a reference to the main ones in the
 * UIPlayground component that it returns. Two small components finish the work at run time: one
 * paints the pictures if they were registered without pixels, the other moves the top widgets when
 * the screen is narrow. HudArtState, kept as a service of the world, tells RegisterArt and the
 * painter whether pixels exist.
 */
#include "game/UI/Playground/PlaygroundHud.h"

#include <vector>

#include "engine/Art/ArtLibrary.h"
#include "engine/Art/ArtRecipe.h"
#include "engine/Assets/Assets.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Render/NullRenderBackend.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/TextureStore.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/Image.h"
#include "engine/UI/Joystick.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/VerticalLayoutGroup.h"
#include "framework/General/Locale/LocaleText.h"
#include "framework/UI/GeneralHelpers/UIShowHideElement.h"
#include "framework/UI/Panels/UIPopUps.h"
#include "framework/UI/Panels/UIPopupMessage.h"
#include "game/Playground/Pawn/HeadScream.h"
#include "game/UI/Loading/UILoaderBetween.h"
#include "game/UI/Loading/UILoaderBetweenTemplate.h"
#include "game/UI/Playground/Boosts/UIActivatedBoostIndication.h"
#include "game/UI/Playground/Boosts/UIActivatedBoosts.h"
#include "game/UI/Playground/Boosts/UIBoostView.h"
#include "game/UI/Playground/Boosts/UISpeedUpButton.h"
#include "game/UI/Playground/Boosts/UIUserBoosts.h"
#include "game/UI/Playground/MatchPanelTemplates.h"
#include "game/UI/Playground/RevivePanel.h"
#include "game/UI/Playground/UIGameOverPanel.h"
#include "game/UI/Playground/UIPlayground.h"
#include "game/UI/Playground/UIScoresPanel.h"
#include "game/UI/Playground/UIStartHint.h"
#include "game/UI/Playground/UITaskResultPanel.h"
#include "game/UI/Playground/UITasks.h"
#include "game/UI/Playground/UIWormStat.h"

namespace Nemora
{

namespace
{

using Engine::Color;
using Engine::Vector2;
using Engine::UI::Image;
using Engine::UI::Label;
using Engine::UI::RectTransform;
using Engine::UI::TextAnchor;

// Nearly opaque: the names and food of the world never show through the HUD's cards.
const Color Panel = Engine::Colors::FromBytes(18, 22, 36, 250);
// Dark ink for the amount on the gold badge, where the light text colours used elsewhere would be
// hard to read.
const Color Ink = Engine::Colors::FromBytes(16, 19, 28);
const Color Gold = Engine::Colors::FromBytes(255, 209, 102);
const Color Mint = Engine::Colors::FromBytes(129, 214, 150);
const Color Coral = Engine::Colors::FromBytes(239, 108, 96);
const Color Sky = Engine::Colors::FromBytes(110, 190, 255);
// Goes into EnemyColor of the leaderboard rows, whose labels start out gold.
const Color Rival = Engine::Colors::FromBytes(226, 232, 244);

// ---------------------------------------------------------------------------------------------
// Pictures

Engine::ArtLayer Shape(Engine::ArtShape Kind, Vector2 Center, float Radius, Color Paint)
{
    // Fills in just the fields that the layers share; callers set thickness, shadow, icon or
    // rotation on the returned copy. Centre and radius are fractions of the picture, so 0.5 is the
    // middle whatever the pixel size.
    Engine::ArtLayer l;
    l.shape = Kind;
    l.center = Center;
    l.radius = Radius;
    l.paint.color = Paint;
    return l;
}

// A line is described by its two ends and its thickness. The centre and radius handed to Shape
// merely fill its parameters.
Engine::ArtLayer Stroke(Vector2 From, Vector2 To, float Thickness, Color Paint)
{
    Engine::ArtLayer l = Shape(Engine::ArtShape::Line, Vector2(0.5f), 0.5f, Paint);
    l.from = From;
    l.to = To;
    l.thickness = Thickness;
    return l;
}

// Makes a square picture of Size by Size pixels. Border is applied to all four sides and matters
// to pictures drawn through Sliced; the default of 0 suits those drawn whole.
Engine::ArtRecipe Recipe(std::string Name, int Size, std::vector<Engine::ArtLayer> Layers,
                         float Border = 0.0f)
{
    Engine::ArtRecipe r;
    r.name = std::move(Name);
    r.width = Size;
    r.height = Size;
    r.border = Engine::Vector4(Border);
    r.layers = std::move(Layers);
    return r;
}

// The names given here are the ones Art looks up, so renaming a recipe means changing its users
// too. Most layers are white because the widgets tint them: HUD_Disc serves as a dark slot, a blue
// loader and a translucent backing. Later layers lie over earlier ones, so backgrounds come first
// in each list.
std::vector<Engine::ArtRecipe> HudRecipes()
{
    const Color white = Engine::Colors::White;
    std::vector<Engine::ArtRecipe> out;
    Engine::ArtLayer card = Shape(Engine::ArtShape::RoundedRect, Vector2(0.5f), 0.5f, white);
    // Slightly under full size, leaving about half a pixel free on each side of the 48-pixel
    // picture. The border of 16 leaves a middle of 48 - 2 * 16 = 16 pixels to stretch.
    card.size = Vector2(0.98f);
    card.cornerRadius = 0.3f;
    out.push_back(Recipe("HUD_Card", 48, {card}, 16.0f));
    Engine::ArtLayer pill = card;
    pill.cornerRadius = 0.48f;
    out.push_back(Recipe("HUD_Pill", 48, {pill}, 22.0f));
    out.push_back(Recipe("HUD_Disc", 128, {Shape(Engine::ArtShape::Circle, Vector2(0.5f), 0.48f, white)}));

    // The joystick's base: a faint disc inside a bright ring with four direction ticks.
    Engine::ArtLayer inner = Shape(Engine::ArtShape::Circle, Vector2(0.5f), 0.46f, white);
    // Kept faint so that the world stays visible through the stick's base.
    inner.opacity = 0.22f;
    Engine::ArtLayer ring = Shape(Engine::ArtShape::Ring, Vector2(0.5f), 0.45f, white);
    ring.thickness = 0.045f;
    ring.shadow.enabled = true;
    std::vector<Engine::ArtLayer> base{inner, ring};
    // Places a triangle on each side, 0.36 from the centre, and turns it a further 90 degrees per
    // step. Recipe y grows downwards, so i = 0 gives the top tick at (0.5, 0.14) and i = 1 the
    // right one at (0.86, 0.5), turned 90 degrees.
    for (int i = 0; i < 4; ++i)
    {
        Engine::ArtLayer tick = Shape(Engine::ArtShape::RegularPolygon, Vector2(0.5f), 0.05f, white);
        const Vector2 dir[4] = {{0.0f, -1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}};
        tick.center = Vector2(0.5f) + dir[i] * 0.36f;
        tick.sides = 3;
        tick.rotation = 90.0f * static_cast<float>(i);
        tick.opacity = 0.8f;
        base.push_back(tick);
    }
    out.push_back(Recipe("HUD_JoystickBase", 256, std::move(base)));

    // The radial paint starts up and to the left of the centre and darkens towards color2, which
    // makes the flat disc look like a lit, rounded knob.
    Engine::ArtLayer knob = Shape(Engine::ArtShape::Circle, Vector2(0.5f), 0.42f, white);
    knob.paint.kind = Engine::ArtPaintKind::Radial;
    knob.paint.color2 = Engine::Colors::FromBytes(200, 208, 224);
    knob.paint.from = Vector2(0.4f, 0.35f);
    knob.paint.radius = 0.6f;
    knob.shadow.enabled = true;
    Engine::ArtLayer knobRim =
        Shape(Engine::ArtShape::Ring, Vector2(0.5f), 0.42f, Engine::Colors::FromBytes(150, 160, 180));
    knobRim.thickness = 0.03f;
    out.push_back(Recipe("HUD_JoystickKnob", 128, {knob, knobRim}));

    // Both strokes share the point (0.44, 0.68), so they join into one tick mark. The disc has its
    // own colour here, which is why BuildGoal draws this picture and the cross with a white tint.
    out.push_back(Recipe("HUD_Check", 96,
                         {Shape(Engine::ArtShape::Circle, Vector2(0.5f), 0.46f, Mint),
                          Stroke({0.28f, 0.52f}, {0.44f, 0.68f}, 0.11f, white),
                          Stroke({0.44f, 0.68f}, {0.74f, 0.34f}, 0.11f, white)}));
    // Two diagonals between the same limits, 0.32 and 0.68, cross exactly in the middle of the
    // disc.
    out.push_back(Recipe("HUD_Cross", 96,
                         {Shape(Engine::ArtShape::Circle, Vector2(0.5f), 0.46f, Coral),
                          Stroke({0.32f, 0.32f}, {0.68f, 0.68f}, 0.11f, white),
                          Stroke({0.68f, 0.32f}, {0.32f, 0.68f}, 0.11f, white)}));

    // Declared first but listed last in the recipe, so that the bolt lies over the disc and its
    // rim.
    Engine::ArtLayer bolt = Shape(Engine::ArtShape::Icon, Vector2(0.5f), 0.3f, white);
    bolt.icon = Engine::ArtIcon::Lightning;
    Engine::ArtLayer speedDisc = Shape(Engine::ArtShape::Circle, Vector2(0.5f), 0.46f, white);
    speedDisc.paint.kind = Engine::ArtPaintKind::Radial;
    speedDisc.paint.color = Engine::Colors::FromBytes(255, 170, 60);
    speedDisc.paint.color2 = Engine::Colors::FromBytes(232, 96, 40);
    speedDisc.paint.from = Vector2(0.4f, 0.35f);
    speedDisc.paint.radius = 0.65f;
    speedDisc.shadow.enabled = true;
    Engine::ArtLayer speedRim = Shape(Engine::ArtShape::Ring, Vector2(0.5f), 0.46f, white);
    speedRim.thickness = 0.03f;
    out.push_back(Recipe("HUD_SpeedButton", 192, {speedDisc, speedRim, bolt}));

    // The start hint: a touch point with arrows to either side.
    Engine::ArtLayer glow = Shape(Engine::ArtShape::Glow, Vector2(0.5f), 0.48f, white);
    glow.opacity = 0.5f;
    Engine::ArtLayer touch = Shape(Engine::ArtShape::Circle, Vector2(0.5f), 0.12f, white);
    touch.shadow.enabled = true;
    Engine::ArtLayer touchRing = Shape(Engine::ArtShape::Ring, Vector2(0.5f), 0.2f, white);
    touchRing.thickness = 0.03f;
    std::vector<Engine::ArtLayer> hint{glow, touchRing, touch};
    // The side is used as a sign: -1 puts an arrow at x = 0.16 turned by 180 degrees, +1 puts one
    // at x = 0.84 unturned, so both point away from the touch point.
    for (float side : {-1.0f, 1.0f})
    {
        Engine::ArtLayer arrow =
            Shape(Engine::ArtShape::Icon, Vector2(0.5f + 0.34f * side, 0.5f), 0.12f, white);
        arrow.icon = Engine::ArtIcon::Arrow;
        arrow.rotation = side > 0.0f ? 0.0f : 180.0f;
        hint.push_back(arrow);
    }
    out.push_back(Recipe("HUD_StartHint", 256, std::move(hint)));
    return out;
}

// Finds a picture by its short recipe name. The recipes must be registered before this is called,
// which Build ensures before it creates any widget.
std::shared_ptr<Engine::Sprite> Art(Engine::World& World, const char* Name)
{
    return World.GetService<Engine::Assets>().Load<Engine::Sprite>(PlaygroundHud::ArtAddress(Name));
}

// True when the render system's backend is something other than the null one. The cast to
// NullRenderBackend yields null in that case, so the comparison reads the opposite way to a usual
// null test.
bool Draws(Engine::World& World)
{
    return World.GetService<Engine::RenderSystem>().BackendAs<Engine::NullRenderBackend>() == nullptr;
}

// Whether this world's HUD pictures have their pixels.
struct HudArtState
{
    // Written by RegisterArt and read by HudArtPainter. It starts false, so art that has not been
    // painted counts as needing it.
    bool bPainted = false;
};

// Paints the HUD's pictures once something can show them: a scene built before the window opened
// registered their sizes only. Registering a name again repaints it in place for every widget.
class HudArtPainter : public Engine::Component
{
  public:
    // Repaints at most once, at start: a HUD whose art was registered with pixels finds the flag
    // set and skips the work, and a world with the null backend skips it too.
    void Start() override
    {
        HudArtState& state = GetWorld().GetService<HudArtState>();
        if (Draws(GetWorld()) && !state.bPainted)
            PlaygroundHud::RegisterArt(GetWorld(), true);
    }
};

// Keeps the goal widget and the active effects clear of the leaderboard: centred at the top on a
// wide screen, moved to the top-right corner when the screen is too narrow for the centred card to
// pass the leaderboard (a portrait phone).
class HudTopRow : public Engine::Component
{
  public:
    // Smallest space, in canvas units, allowed between the leaderboard's right edge and the
    // centred goal card.
    static constexpr float Gap = 12.0f;
    Engine::Ref<RectTransform> Leaderboard;
    Engine::Ref<RectTransform> Goal;
    Engine::Ref<RectTransform> Effects;
    Engine::Ref<Engine::UI::CanvasScaler> Scaler;

    // Compares the left edge of a centred goal card with the right edge of the leaderboard. The
    // board ends at 14 + 268 = 282, so with the gap the goal must start at 294 or later. On a
    // canvas 1280 wide it starts at 640 - 165 = 475 and stays centred; on one 720 wide it would
    // start at 360 - 165 = 195, so it moves to the corner.
    void Update() override
    {
        // Nothing can be measured until Build has filled in all four references.
        if (!Leaderboard || !Goal || !Effects || !Scaler)
            return;
        const Vector2 screen = GetWorld().GetService<Engine::InputState>().ScreenSize();
        // Converts pixels to canvas units, the units in which the widgets' positions and sizes are
        // given.
        const float width = screen.x / Scaler->ScaleFactorFor(screen);
        // Position plus width is the right edge only because the card is anchored and pivoted on
        // its left side; another pivot would need another sum.
        const float boardRight = Leaderboard->AnchoredPosition().x + Leaderboard->SizeDelta().x;
        const bool bNarrow = width * 0.5f - Goal->SizeDelta().x * 0.5f < boardRight + Gap;
        // The layout is touched only when the answer changes. bPlaced forces the first pass, since
        // bWasNarrow means nothing before it.
        if (bPlaced && bNarrow == bWasNarrow)
            return;
        bPlaced = true;
        bWasNarrow = bNarrow;
        const Vector2 anchor = bNarrow ? Vector2(1.0f, 1.0f) : Vector2(0.5f, 1.0f);
        const float x = bNarrow ? -14.0f : 0.0f;
        // The effects follow the goal without a test of their own: their row is 246 wide against
        // the goal's 330, so it clears the board whenever the goal does. Anchor and pivot change
        // together to keep the widgets flush with the corner or the centre line, and the old y is
        // kept so the effects stay under the goal.
        for (RectTransform* rt : {Goal.Get(), Effects.Get()})
        {
            rt->SetAnchors(anchor, anchor);
            rt->SetPivot(anchor);
            rt->SetAnchoredPosition(Vector2(x, rt->AnchoredPosition().y));
        }
    }

  private:
    bool bPlaced = false;
    bool bWasNarrow = false;
};

// ---------------------------------------------------------------------------------------------
// Layout helpers

RectTransform& Place(RectTransform& Parent, const char* Name, Vector2 Anchor, Vector2 Pivot, Vector2 Pos,
                     Vector2 Size)
{
    // Both anchors are the same point, so the size delta is the real size and the position is the
    // distance from that anchor to the pivot. Canvas y grows upwards, so widgets hung from the top
    // take a negative y.
    RectTransform& rt = RectTransform::Create(Name, Parent);
    rt.SetAnchors(Anchor, Anchor);
    rt.SetPivot(Pivot);
    rt.SetSizeDelta(Size);
    rt.SetAnchoredPosition(Pos);
    return rt;
}

// Touches are ignored unless asked for, so decorations do not take them from the controls. The
// sprite may be null, as for the reward and boost icons, which have no picture at build time.
Image& Picture(RectTransform& Rect, std::shared_ptr<Engine::Sprite> Sprite, Color Tint, bool bRaycast = false)
{
    auto* image = Rect.gameObject().AddComponent<Image>();
    image->SetSprite(std::move(Sprite));
    image->SetColor(Tint);
    image->SetRaycastTarget(bRaycast);
    return *image;
}

// Stretches the middle and keeps the corners in shape, so it needs a picture that was given a
// border: HUD_Card or HUD_Pill.
Image& Sliced(RectTransform& Rect, std::shared_ptr<Engine::Sprite> Sprite, Color Tint)
{
    Image& image = Picture(Rect, std::move(Sprite), Tint);
    image.SetType(Engine::UI::ImageType::Sliced);
    return image;
}

// Makes a single line of text that neither wraps nor takes touches. Long text is therefore the
// caller's concern, handled with auto size or an ellipsis on the returned label.
Label& Text(RectTransform& Rect, float Size, Color Tint, TextAnchor Align, bool bBold = false)
{
    auto* label = Rect.gameObject().AddComponent<Label>();
    label->SetFontSize(Size);
    label->SetColor(Tint);
    label->SetAlignment(Align);
    label->SetBold(bBold);
    label->SetWrap(false);
    label->SetShadow(Vector2(1.0f, -1.0f), Color(0.0f, 0.0f, 0.0f, 0.6f));
    label->SetRaycastTarget(false);
    return *label;
}

// ---------------------------------------------------------------------------------------------
// Widgets

constexpr float RowWidth = 252.0f;
constexpr float RowHeight = 23.0f;

// A leaderboard row: place, name, score; the player's row in gold.
Engine::Prefab RowTemplate()
{
    // The template holds a function that builds the row on a given root. It captures nothing, so
    // it can run long after RowTemplate has returned.
    return Engine::Prefab{
        "", "WormStat",
        [](Engine::GameObject& root)
        {
            RectTransform& rt = RectTransform::Of(root);
            rt.SetSizeDelta(Vector2(RowWidth, RowHeight));
            auto* row = root.AddComponent<UIWormStat>();
            row->EnemyColor = Rival;
            const Vector2 left(0.0f, 0.5f);
            // The three columns share the 252 units without touching: place 0 to 34, name 36 to
            // 178, score 186 to 252. Widening one means moving its neighbours or changing
            // RowWidth.
            RectTransform& order = Place(rt, "Order", left, left, Vector2(0.0f), Vector2(34, RowHeight));
            // A name too long for its place ends in "…" a little short of the score; a score too
            // long for its place shrinks.
            RectTransform& name = Place(rt, "Name", left, left, Vector2(36, 0), Vector2(142, RowHeight));
            const Vector2 right(1.0f, 0.5f);
            RectTransform& score = Place(rt, "Score", right, right, Vector2(0.0f), Vector2(66, RowHeight));
            row->OrderText = Engine::Ref<Label>(&Text(order, 16, Gold, TextAnchor::MiddleRight, true));
            row->NameText = Engine::Ref<Label>(&Text(name, 16, Gold, TextAnchor::MiddleLeft));
            row->NameText->SetEllipsis(true);
            row->ScoreText = Engine::Ref<Label>(&Text(score, 16, Gold, TextAnchor::MiddleRight, true));
            row->ScoreText->SetAutoSize(true, 10.0f, 16.0f);
            // Comes after the three label references are set, so that the row's labels are in
            // place when it receives its starting values.
            row->SetOrderNum(0);
            row->SetScore(0);
        }};
}

UIScoresPanel* BuildLeaderboard(Engine::World& World, RectTransform& Screen)
{
    // The card grows downwards with its rows, one per worm of the match.
    RectTransform& card = Place(Screen, "ScoresPanel", Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f),
                                Vector2(14, -14), Vector2(RowWidth + 16.0f, RowHeight + 16.0f));
    Sliced(card, Art(World, "HUD_Card"), Panel);
    // Padding of 8 on each side accounts for the 16 added to the row's size above. The content fit
    // follows the height only; the width stays fixed, and HudTopRow relies on it.
    auto* layout = card.gameObject().AddComponent<Engine::UI::VerticalLayoutGroup>();
    layout->SetPadding(Engine::UI::RectOffset{8.0f, 8.0f, 8.0f, 8.0f});
    layout->SetContentFit(false, true);
    auto* panel = card.gameObject().AddComponent<UIScoresPanel>();
    panel->RowTemplate = RowTemplate();
    panel->Parent = Engine::Ref<Engine::GameObject>(&card.gameObject());
    // The player's own row is created at once from the same template, so it is the card's first
    // child and the panel has a reference to it from the start.
    Engine::GameObject* mine = World.Instantiate(panel->RowTemplate, &card.transform());
    panel->UIWormStat = Engine::Ref<UIWormStat>(mine->GetComponent<UIWormStat>());
    return panel;
}

UITasks* BuildGoal(Engine::World& World, RectTransform& Screen)
{
    // Everything in this card is placed by hand within 330 by 86 units. The reward takes x = 254
    // to 318, so the title, ending at 236, and the progress track, ending at 246, both stay clear
    // of it.
    RectTransform& card =
        Place(Screen, "UITasks", Vector2(0.5f, 1.0f), Vector2(0.5f, 1.0f), Vector2(0, -12), Vector2(330, 86));
    Sliced(card, Art(World, "HUD_Card"), Panel);
    auto* goal = card.gameObject().AddComponent<UITasks>();
    const Vector2 topLeft(0.0f, 1.0f);
    RectTransform& title = Place(card, "Title", topLeft, topLeft, Vector2(16, -8), Vector2(220, 34));
    goal->Title = Engine::Ref<Label>(&Text(title, 26, Engine::Colors::White, TextAnchor::MiddleLeft, true));
    // Large points and targets shrink to stay clear of the reward.
    goal->Title->SetAutoSize(true, 14.0f, 26.0f);
    RectTransform& timer =
        Place(card, "TimerText", Vector2(0.0f), Vector2(0.0f), Vector2(16, 8), Vector2(100, 24));
    goal->TimerText = Engine::Ref<Label>(&Text(timer, 19, Gold, TextAnchor::MiddleLeft, true));
    goal->TimerText->SetAutoSize(true, 12.0f, 19.0f);

    RectTransform& track =
        Place(card, "ProgressTrack", Vector2(0.0f), Vector2(0.0f), Vector2(120, 13), Vector2(126, 14));
    Sliced(track, Art(World, "HUD_Pill"), Color(1.0f, 1.0f, 1.0f, 0.18f));
    RectTransform& fill = RectTransform::Create("ProgressSlider", track);
    // The bar fills the whole track, and its progress is shown by the fill amount rather than by
    // changing its width.
    fill.Stretch();
    Image& slider = Picture(fill, Art(World, "HUD_Card"), Mint);
    slider.SetType(Engine::UI::ImageType::Filled);
    slider.SetFillMethod(Engine::UI::FillMethod::Horizontal);
    goal->ProgressSliderImage = Engine::Ref<Image>(&slider);

    const Vector2 right(1.0f, 0.5f);
    RectTransform& reward = Place(card, "Reward", right, right, Vector2(-12, 0), Vector2(64, 64));
    Picture(reward, Art(World, "HUD_Disc"), Color(0.0f, 0.0f, 0.0f, 0.35f));
    RectTransform& bg =
        Place(reward, "RewardBG", Vector2(0.5f), Vector2(0.5f), Vector2(0.0f), Vector2(56, 56));
    // The same place holds two images: a faint one behind and a full-strength one that fills from
    // the bottom, so the reward appears to fill up. Both start without a sprite.
    goal->RewardImageBGImage = Engine::Ref<Image>(&Picture(bg, nullptr, Color(1.0f, 1.0f, 1.0f, 0.3f)));
    RectTransform& progress = RectTransform::Create("RewardProgress", bg);
    progress.Stretch();
    Image& rewardFill = Picture(progress, nullptr, Engine::Colors::White);
    rewardFill.SetType(Engine::UI::ImageType::Filled);
    rewardFill.SetFillMethod(Engine::UI::FillMethod::Vertical);
    rewardFill.SetFillOrigin(Engine::UI::FillOrigin::Bottom);
    goal->RewardProgressImage = Engine::Ref<Image>(&rewardFill);

    // Success and fail marks sit on the same corner of the reward and would cover each other, so
    // both start inactive.
    RectTransform& success =
        Place(reward, "SuccessMark", Vector2(1.0f, 0.0f), Vector2(0.5f), Vector2(-6, 6), Vector2(30, 30));
    Picture(success, Art(World, "HUD_Check"), Engine::Colors::White);
    RectTransform& fail =
        Place(reward, "FailMark", Vector2(1.0f, 0.0f), Vector2(0.5f), Vector2(-6, 6), Vector2(30, 30));
    Picture(fail, Art(World, "HUD_Cross"), Engine::Colors::White);
    goal->SuccessMark = Engine::Ref<Engine::GameObject>(&success.gameObject());
    goal->FailMark = Engine::Ref<Engine::GameObject>(&fail.gameObject());
    success.gameObject().SetActive(false);
    fail.gameObject().SetActive(false);
    // The z part is zero because the punch scales a flat widget.
    goal->PunchScaleFX = Engine::Vector3(0.25f, 0.25f, 0.0f);
    goal->PunchScaleDuration = 0.3f;
    return goal;
}

UIActivatedBoosts* BuildEffects(Engine::World& World, RectTransform& Screen)
{
    constexpr float slot = 54.0f;
    constexpr float gap = 10.0f;
    // Four slots of 54 with three gaps of 10 give 246, so the cells start at 0, 64, 128 and 192
    // and the last one ends exactly at the row's edge. The row hangs at -108, which is 10 below
    // the goal card's lower edge at -12 - 86 = -98.
    const float width = PlaygroundHud::EffectSlots * slot + (PlaygroundHud::EffectSlots - 1) * gap;
    RectTransform& row = Place(Screen, "EffectsIndications", Vector2(0.5f, 1.0f), Vector2(0.5f, 1.0f),
                               Vector2(0, -108), Vector2(width, slot));
    for (int i = 0; i < PlaygroundHud::EffectSlots; ++i)
    {
        RectTransform& cell = Place(row, "Indication", Vector2(0.0f, 0.5f), Vector2(0.0f, 0.5f),
                                    Vector2(static_cast<float>(i) * (slot + gap), 0.0f), Vector2(slot, slot));
        Picture(cell, Art(World, "HUD_Disc"), Panel);
        auto* indication = cell.gameObject().AddComponent<UIActivatedBoostIndication>();
        RectTransform& loader =
            Place(cell, "Loader", Vector2(0.5f), Vector2(0.5f), Vector2(0.0f), Vector2(slot, slot));
        // A translucent blue disc that empties or fills around the circle from the top. It is
        // created before the icon, so the icon stays readable over it.
        Image& fill = Picture(loader, Art(World, "HUD_Disc"), Color(Sky.r, Sky.g, Sky.b, 0.75f));
        fill.SetType(Engine::UI::ImageType::Filled);
        fill.SetFillMethod(Engine::UI::FillMethod::Radial360);
        fill.SetFillOrigin(Engine::UI::FillOrigin::Top);
        RectTransform& icon = Place(cell, "Icon", Vector2(0.5f), Vector2(0.5f), Vector2(0.0f),
                                    Vector2(slot - 10.0f, slot - 10.0f));
        indication->LoaderImage = Engine::Ref<Image>(&fill);
        indication->BoostImage = Engine::Ref<Image>(&Picture(icon, nullptr, Engine::Colors::White));
        // Slots start hidden, so no empty discs show before an effect is active.
        cell.gameObject().SetActive(false);
    }
    // Receives no references to the cells here, unlike the other widgets; it is added to their
    // parent once all of them exist.
    return row.gameObject().AddComponent<UIActivatedBoosts>();
}

constexpr float BoostSlot = 76.0f;

// A boosts-bar slot: a round button with the power-up's icon and its amount on a badge.
Engine::Prefab BoostSlotTemplate()
{
    return Engine::Prefab{
        "", "BoostView",
        [](Engine::GameObject& root)
        {
            // A template's build function is handed only the root object, so the world comes from
            // World::Current(). A current world is therefore required whenever a slot is
            // instantiated.
            Engine::World& world = *Engine::World::Current();
            RectTransform& rt = RectTransform::Of(root);
            rt.SetSizeDelta(Vector2(BoostSlot));
            // The disc takes touches, since it is the surface of the button added next.
            Picture(rt, Art(world, "HUD_Disc"), Panel, true);
            root.AddComponent<Engine::UI::Button>();
            auto* view = root.AddComponent<UIBoostView>();
            RectTransform& icon =
                Place(rt, "Icon", Vector2(0.5f), Vector2(0.5f), Vector2(0.0f), Vector2(BoostSlot - 18.0f));
            view->MainImage = Engine::Ref<Image>(&Picture(icon, nullptr, Engine::Colors::White));
            // The badge hangs over the slot's lower right corner, 4 units to the right and 2
            // below.
            RectTransform& badge =
                Place(rt, "Badge", Vector2(1.0f, 0.0f), Vector2(1.0f, 0.0f), Vector2(4, -2), Vector2(38, 24));
            Sliced(badge, Art(world, "HUD_Pill"), Gold);
            RectTransform& amount = RectTransform::Create("Amount", badge);
            amount.Stretch();
            view->AmountLabel = Engine::Ref<Label>(&Text(amount, 17, Ink, TextAnchor::MiddleCenter, true));
            // Removes the dark shadow that Text adds, which would blur dark ink on the gold badge.
            view->AmountLabel->SetShadow(Vector2(0.0f));
            view->AmountLabel->SetAutoSize(true, 10.0f, 17.0f);
        }};
}

UIUserBoosts* BuildBoosts(RectTransform& Screen)
{
    constexpr int slots = 5;
    constexpr float gap = 8.0f;
    // Room for five slots: 5 * 76 + 4 * 8 = 412 units, from y = 206 up to 618, within the 720 of a
    // landscape canvas. The speed button below ends at 36 + 150 = 186, leaving 20 between them.
    // The count sets the bar's size here, not a limit on the slots.
    RectTransform& bar = Place(Screen, "UserBoosts", Vector2(1.0f, 0.0f), Vector2(1.0f, 0.0f),
                               Vector2(-30, 206), Vector2(BoostSlot, slots * BoostSlot + (slots - 1) * gap));
    auto* layout = bar.gameObject().AddComponent<Engine::UI::VerticalLayoutGroup>();
    layout->SetSpacing(gap);
    // Slots stack from the bottom, so a short list stays near the speed button instead of floating
    // at the top of the bar.
    layout->SetChildAlignment(TextAnchor::LowerCenter);
    auto* boosts = bar.gameObject().AddComponent<UIUserBoosts>();
    boosts->BoostView = BoostSlotTemplate();
    boosts->Parent = Engine::Ref<Engine::GameObject>(&bar.gameObject());
    return boosts;
}

void BuildSpeedButton(Engine::World& World, RectTransform& Screen)
{
    RectTransform& rt = Place(Screen, "SpeedUpButton", Vector2(1.0f, 0.0f), Vector2(1.0f, 0.0f),
                              Vector2(-22, 36), Vector2(150, 150));
    Picture(rt, Art(World, "HUD_SpeedButton"), Engine::Colors::White, true);
    auto* button = rt.gameObject().AddComponent<UISpeedUpButton>();
    button->BlinkColor = Color(1.0f, 0.6f, 0.15f, 1.0f);
    // Looked up once, while the HUD is being built, so a HeadScream created later is not linked by
    // this code.
    button->HScream = Engine::Ref<HeadScream>(World.FindObjectOfType<HeadScream>(true));
}

Engine::UI::Joystick* BuildJoystick(Engine::World& World, RectTransform& Screen)
{
    // The touch zone is the lower-left quarter of the screen; the stick's base sits in it.
    RectTransform& zone = RectTransform::Create("JoystickZone", Screen);
    // Anchors from 0 to 0.5 with both offsets at zero make the zone follow the screen size,
    // whatever the aspect ratio.
    zone.SetAnchors(Vector2(0.0f), Vector2(0.5f));
    zone.SetOffsetMin(Vector2(0.0f));
    zone.SetOffsetMax(Vector2(0.0f));
    // Gives the touch zone a graphic that draws nothing. It is added directly because Picture
    // would switch its raycast flag off by default.
    zone.gameObject().AddComponent<Image>()->SetAlpha(0.0f);
    auto* stick = zone.gameObject().AddComponent<Engine::UI::Joystick>();
    // The base's centre lands at (44 + 100, 40 + 100) = (144, 140). BuildStartHint repeats that
    // point, so moving or resizing the base means changing both.
    RectTransform& base =
        Place(zone, "Base", Vector2(0.0f), Vector2(0.0f), Vector2(44, 40), Vector2(200, 200));
    Picture(base, Art(World, "HUD_JoystickBase"), Color(1.0f, 1.0f, 1.0f, 0.8f));
    RectTransform& handle = RectTransform::Create("Handle", base);
    handle.SetSizeDelta(Vector2(86, 86));
    Picture(handle, Art(World, "HUD_JoystickKnob"), Engine::Colors::White);
    stick->SetBackground(&base);
    stick->SetHandle(&handle);
    return stick;
}

UIStartHint* BuildStartHint(Engine::World& World, RectTransform& Screen, Engine::UI::Joystick* Stick)
{
    RectTransform& overlay = RectTransform::Create("MoveHint", Screen);
    overlay.Stretch();
    // Invisible but touchable across the whole screen, so while the hint is active a touch
    // anywhere reaches this overlay.
    Picture(overlay, nullptr, Color(0.0f, 0.0f, 0.0f, 0.0f), true);
    auto* hint = overlay.gameObject().AddComponent<UIStartHint>();
    // On the joystick, where the worm is steered, with the words beside it: drag there, or use the
    // keyboard.
    RectTransform& visual = Place(overlay, "Visual", Vector2(0.0f), Vector2(0.0f), Vector2(0.0f), Vector2(0.0f));
    // Overrides the zero size given to Place. The visual now fills the overlay, so its children's
    // lower-left anchors mean the screen's corner, the same origin the joystick uses.
    visual.Stretch();
    RectTransform& touch =
        Place(visual, "Touch", Vector2(0.0f), Vector2(0.5f), Vector2(144.0f, 140.0f), Vector2(220, 220));
    Picture(touch, Art(World, "HUD_StartHint"), Color(1.0f, 1.0f, 1.0f, 0.85f));
    // The words on a card of their own, so nothing of the world runs through them.
    RectTransform& plate =
        Place(visual, "WordsCard", Vector2(0.0f), Vector2(0.0f), Vector2(34.0f, 256.0f), Vector2(440.0f, 52.0f));
    // The card starts at y = 256, just above the touch picture, whose top is at 140 + 110 = 250.
    Sliced(plate, Art(World, "HUD_Pill"), Panel);
    RectTransform& words = RectTransform::Create("Words", plate);
    words.Stretch();
    words.SetOffsetMin(Vector2(18.0f, 4.0f));
    words.SetOffsetMax(Vector2(-18.0f, -4.0f));
    Label& text = Text(words, 22, Engine::Colors::White, TextAnchor::MiddleCenter, true);
    text.SetAutoSize(true, 12.0f, 22.0f);
    // The text key stands in the label at first; LocaleText gets the same key and the label, so
    // that the words shown can follow the language.
    text.SetText(PlaygroundHud::StartHintSid);
    auto* localised = words.gameObject().AddComponent<Corvant::LocaleText>();
    localised->Sid = PlaygroundHud::StartHintSid;
    localised->SetLabel(&text);
    hint->Visual = Engine::Ref<Engine::GameObject>(&visual.gameObject());
    hint->MyJoystick = Engine::Ref<Engine::UI::Joystick>(Stick);
    // Hidden last, once all its parts are wired; something has to activate the overlay before it
    // shows or takes touches.
    overlay.gameObject().SetActive(false);
    return hint;
}

// A toast: a dark pill with one line of text that slides down from above the top edge.
void BuildPopupMessage(Engine::GameObject& Root)
{
    // Runs when a toast is instantiated, not when it is registered, so the current world is looked
    // up at that moment.
    Engine::World& world = *Engine::World::Current();
    RectTransform& rt = RectTransform::Of(Root);
    const Vector2 top(0.5f, 1.0f);
    rt.SetAnchors(top, top);
    rt.SetPivot(top);
    rt.SetSizeDelta(Vector2(560.0f, 64.0f));
    Sliced(rt, Art(world, "HUD_Pill"), Panel);
    auto* slide = Root.AddComponent<Corvant::UIShowHideElement>();
    slide->bMove = true;
    // With the pivot on the top edge and a height of 64, y = 80 puts the pill's lower edge 16
    // units above the screen. At the shown position its top is 200 down, clear of the effects row,
    // which ends at 108 + 54 = 162.
    slide->HiddenPosition = Vector2(0.0f, 80.0f);
    slide->ShownPosition = Vector2(0.0f, -200.0f);
    RectTransform& text = RectTransform::Create("Description", rt);
    text.Stretch();
    auto* toast = Root.AddComponent<Corvant::UIPopupMessage>();
    // Margins of 24 keep the text out of the pill's round ends and leave 512 units for the line;
    // longer messages shrink, down to size 12.
    text.SetOffsetMin(Vector2(24.0f, 0.0f));
    text.SetOffsetMax(Vector2(-24.0f, 0.0f));
    toast->Description = Engine::Ref<Label>(&Text(text, 24, Engine::Colors::White, TextAnchor::MiddleCenter, true));
    toast->Description->SetAutoSize(true, 12.0f, 24.0f);
    toast->SHE = Engine::Ref<Corvant::UIShowHideElement>(slide);
}

// Instantiates a registered prefab under Parent and returns the component found on its root. A
// prefab that cannot be made gives null, which the callers pass straight into their references.
template <class T> T* Spawn(Engine::World& World, const char* Address, RectTransform& Parent)
{
    Engine::GameObject* go = World.GetService<Engine::Assets>().Instantiate(Address, &Parent.transform());
    return go != nullptr ? go->GetComponent<T>() : nullptr;
}

} // namespace

void PlaygroundHud::RegisterTemplates(Engine::Assets& Assets, bool bPixels)
{
    // The revive panel's address stands for the whole group of match panels. If it is registered,
    // the call is skipped, so the game over and task result panels are expected to be there as
    // well.
    if (!Assets.Exists(MatchPanelTemplates::RevivePanelAddress))
        RegisterMatchPanelTemplates(Assets, MatchPanelArtOptions{bPixels});
    if (!Assets.Exists(UILoaderBetweenTemplate::Address))
        UILoaderBetweenTemplate::Register(Assets);
    if (!Assets.Exists(PopupMessageAddress))
        Assets.RegisterPrefab(PopupMessageAddress, "UIPopupMessage", BuildPopupMessage);
}

void PlaygroundHud::RegisterArt(Engine::World& World, bool bPixels)
{
    std::vector<Engine::ArtRecipe> recipes = HudRecipes();
    Engine::ArtLibrary::RegisterAll(World.GetService<Engine::Assets>(), World.GetService<Engine::TextureStore>(), ArtPrefix,
                                    recipes, Engine::ArtOptions{bPixels});
    // Records what the latest registration did. A call for sizes only sets the flag to false,
    // which leaves the painting to HudArtPainter.
    World.GetService<HudArtState>().bPainted = bPixels;
}

UIPlayground* PlaygroundHud::Build(Engine::World& World)
{
    // One picture is enough to test, since RegisterArt registers the whole list together. On a
    // second HUD in the same world the existing art is kept, even if it has no pixels yet.
    if (!World.GetService<Engine::Assets>().Exists(ArtAddress("HUD_Card")))
        RegisterArt(World, Draws(World));
    RegisterTemplates(World.GetService<Engine::Assets>(), Draws(World));

    Engine::GameObject* canvasGo = World.CreateGameObject("UIPlayground");
    auto* scaler = canvasGo->AddComponent<Engine::UI::CanvasScaler>();
    scaler->SetReferenceResolution(Vector2(ReferenceSide, ReferenceSide));
    // With a square reference, Expand scales by the shorter side: 1920 by 1080 pixels gives 1080 /
    // 720 = 1.5 and a canvas of 1280 by 720 units.
    scaler->SetMatchMode(Engine::UI::ScreenMatchMode::Expand);
    auto* canvas = canvasGo->AddComponent<Engine::UI::Canvas>();
    canvasGo->AddComponent<HudArtPainter>();
    auto* screen = canvasGo->AddComponent<UIPlayground>();
    RectTransform& root = canvas->GetRectTransform();

    // From here on the order of creation is the drawing order, with later widgets over earlier
    // ones. The joystick comes first because its zone covers a quarter of the screen and must lie
    // under the rest.
    Engine::UI::Joystick* stick = BuildJoystick(World, root);
    screen->ScoresPanel = Engine::Ref<UIScoresPanel>(BuildLeaderboard(World, root));
    screen->UITasks = Engine::Ref<UITasks>(BuildGoal(World, root));
    screen->EffectsIndications = Engine::Ref<UIActivatedBoosts>(BuildEffects(World, root));
    // Added after the leaderboard, goal and effects, since it needs the rectangles of all three.
    auto* topRow = canvasGo->AddComponent<HudTopRow>();
    topRow->Leaderboard = Engine::Ref<RectTransform>(&RectTransform::Of(screen->ScoresPanel->gameObject()));
    topRow->Goal = Engine::Ref<RectTransform>(&RectTransform::Of(screen->UITasks->gameObject()));
    topRow->Effects =
        Engine::Ref<RectTransform>(&RectTransform::Of(screen->EffectsIndications->gameObject()));
    topRow->Scaler = Engine::Ref<Engine::UI::CanvasScaler>(scaler);
    screen->UserBoosts = Engine::Ref<UIUserBoosts>(BuildBoosts(root));
    BuildSpeedButton(World, root);
    // Needs the stick built above, and must follow the controls so that its overlay lies over them
    // and gets the first touch.
    screen->MoveHint = Engine::Ref<UIStartHint>(BuildStartHint(World, root, stick));

    screen->ReviveOffer = Engine::Ref<RevivePanel>(Spawn<RevivePanel>(World, MatchPanelTemplates::RevivePanelAddress, root));
    screen->UIGameOverPanel =
        Engine::Ref<UIGameOverPanel>(Spawn<UIGameOverPanel>(World, MatchPanelTemplates::GameOverPanelAddress, root));
    screen->TaskResultPanel = Engine::Ref<UITaskResultPanel>(
        Spawn<UITaskResultPanel>(World, MatchPanelTemplates::TaskResultPanelAddress, root));
    // Must follow the assignments of the three match panels above, so that they are set when the
    // screen binds them.
    screen->BindPanels();
    auto* toasts = canvasGo->AddComponent<Corvant::UIPopUps>();
    toasts->InfoPanelRef = PopupMessageAddress;
    screen->MessagePopups = Engine::Ref<Corvant::UIPopUps>(toasts);
    // Spawned after all the other children of the canvas, so that the curtain covers them.
    screen->Loader = Engine::Ref<UILoaderBetween>(Spawn<UILoaderBetween>(World, UILoaderBetweenTemplate::Address, root));
    return screen;
}

} // namespace Nemora
