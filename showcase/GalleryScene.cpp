/*
 * Builds a 1280 by 720 test page in three columns of cards, showing the engine's widgets, text,
 * painted art, a lit mesh and sound. Art is registered under names first and the builders then
 * fetch sprites by name, so that order has to hold. Each builder places its card's contents by
 * hand through the small layout helpers and ties widgets to listeners. Listeners reach other
 * objects through Ref handles, and one shared component leads them to the click sound and the
 * head. An environment variable set to 1 adds a scripted player that feeds input to the same
 * widgets.
 */
#include "showcase/GalleryScene.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/Art/ArtLibrary.h"
#include "engine/Assets/Assets.h"
#include "engine/Audio/AudioClipAssets.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/SynthLibrary.h"
#include "engine/Core/Log.h"
#include "engine/Core/World.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Paths.h"
#include "engine/Render/Camera.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/NullRenderBackend.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/ShapeRenderer.h"
#include "engine/Render/TextureStore.h"
#include "engine/Tween/Tweens.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Joystick.h"
#include "engine/UI/Label.h"
#include "engine/UI/ParticleSystem.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Toggle.h"
#include "engine/UI/ToggleGroup.h"
#include "engine/UI/UITweens.h"

namespace Showcase
{
using namespace Engine;
using namespace Engine::UI;

namespace
{
// A calm dark palette: cards a step lighter than the background, one accent per role.
const Color BackgroundColor = Colors::FromBytes(16, 19, 28);
const Color CardColor = Colors::FromBytes(28, 33, 48);
const Color WellColor = Colors::FromBytes(20, 24, 36);
const Color TrackColor = Colors::FromBytes(46, 53, 72);
const Color TitleColor = Colors::FromBytes(143, 163, 199);
const Color TextColor = Colors::FromBytes(232, 236, 244);
const Color MutedColor = Colors::FromBytes(154, 166, 191);
const Color Blue = Colors::FromBytes(79, 195, 247);
const Color Coral = Colors::FromBytes(255, 138, 101);
const Color Yellow = Colors::FromBytes(255, 209, 102);
const Color Green = Colors::FromBytes(129, 199, 132);
// The same bytes as the background, used as the dark caption colour on the bright buttons.
const Color Ink = Colors::FromBytes(16, 19, 28);

constexpr float ScreenWidth = 1280.0f;
constexpr float ScreenHeight = 720.0f;
constexpr float Margin = 24.0f;
constexpr float Gap = 16.0f;
// Two margins and two gaps leave 1280 - 48 - 32 = 1200 for three columns.
constexpr float ColumnWidth = (ScreenWidth - 2.0f * Margin - 2.0f * Gap) / 3.0f; // 400
constexpr float HeaderHeight = 52.0f;
constexpr float CardsTop = Margin + HeaderHeight + Gap;  // 92 from the top
// The middle and right columns split this height between two cards and one gap: 292 + 16 + 296 and
// 300 + 16 + 288. A change to one card's height has to be carried into the card below it.
constexpr float CardsHeight = ScreenHeight - CardsTop - Margin; // 604
constexpr float Pad = 16.0f;
constexpr float TitleHeight = 34.0f;
// World units equal reference pixels in this scene, so the head is 172 pixels across.
constexpr float HeadRadius = 86.0f;

// Registration and lookup both put this in front of a recipe's own name, so Gallery_Card is stored
// and loaded as Gallery/Gallery_Card.
const char* const ArtPrefix = "Gallery/";

// ---------------------------------------------------------------------------------------------
// Pictures and sounds

ArtLayer Layer(ArtShape shape, Vector2 center, float radius, Color paint)
{
    // Fills in just the fields that the recipes share. Callers then set what their shape needs,
    // such as thickness, sides or a second paint colour, and anything left alone keeps the default
    // of ArtLayer.
    ArtLayer l;
    l.shape = shape;
    l.center = center;
    l.radius = radius;
    l.paint.color = paint;
    return l;
}

// The border marks the edges that a sliced image keeps unstretched. It stays zero for pictures
// that are drawn whole.
ArtRecipe Recipe(std::string name, int w, int h, std::vector<ArtLayer> layers, Vector4 border = Vector4(0.0f))
{
    ArtRecipe r;
    r.name = std::move(name);
    r.width = w;
    r.height = h;
    r.border = border;
    r.layers = std::move(layers);
    return r;
}

// White pieces the widgets tint: a card, a pill button, a disc, a small rounded box.
std::vector<ArtRecipe> WidgetRecipes()
{
    // Size and corner are fractions of the picture, while the border passed to Recipe is in
    // pixels. The border has to contain the rounded corner, or the curve would stretch with the
    // card: 0.27 of 48 is about 13 pixels, inside the card's border of 16.
    auto rounded = [](float size, float corner) {
        ArtLayer l = Layer(ArtShape::RoundedRect, {0.5f, 0.5f}, 0.5f, Colors::White);
        l.size = Vector2(size);
        l.cornerRadius = corner;
        return l;
    };
    std::vector<ArtRecipe> out;
    out.push_back(Recipe("Gallery_Card", 48, 48, {rounded(0.98f, 0.27f)}, Vector4(16.0f)));
    out.push_back(Recipe("Gallery_Pill", 48, 48, {rounded(0.98f, 0.48f)}, Vector4(22.0f)));
    out.push_back(Recipe("Gallery_Box", 32, 32, {rounded(0.96f, 0.22f)}, Vector4(10.0f)));
    ArtLayer disc = Layer(ArtShape::Circle, {0.5f, 0.5f}, 0.48f, Colors::White);
    out.push_back(Recipe("Gallery_Disc", 128, 128, {disc}));
    // Starts from a copy of the disc, so it keeps the centre and shape. The smaller radius leaves
    // a margin inside the picture for the shadow.
    ArtLayer knob = disc;
    knob.radius = 0.44f;
    knob.paint.kind = ArtPaintKind::Radial;
    knob.paint.color = Colors::White;
    knob.paint.color2 = Colors::FromBytes(214, 220, 232);
    knob.paint.from = Vector2(0.4f, 0.35f);
    knob.paint.radius = 0.6f;
    knob.shadow.enabled = true;
    out.push_back(Recipe("Gallery_Knob", 128, 128, {knob}));
    return out;
}

// One of each shape the painter knows, with its paints.
std::vector<ArtRecipe> ShapeRecipes()
{
    // BuildArt shows one cell per entry, in this order, and its cell width is worked out for
    // eight. A ninth shape needs that sum changed as well, or the row would run past the card.
    std::vector<ArtRecipe> out;
    const Vector2 c(0.5f);
    {
        ArtLayer l = Layer(ArtShape::Circle, c, 0.42f, Blue);
        l.paint.kind = ArtPaintKind::Radial;
        l.paint.color2 = Colors::FromBytes(2, 119, 189);
        l.paint.from = Vector2(0.38f, 0.32f);
        l.paint.radius = 0.6f;
        l.shadow.enabled = true;
        out.push_back(Recipe("Shape_Circle", 96, 96, {l}));
    }
    {
        ArtLayer l = Layer(ArtShape::Ring, c, 0.34f, Coral);
        l.thickness = 0.14f;
        out.push_back(Recipe("Shape_Ring", 96, 96, {l}));
    }
    {
        ArtLayer l = Layer(ArtShape::RoundedRect, c, 0.4f, Yellow);
        l.size = Vector2(0.8f, 0.62f);
        l.cornerRadius = 0.14f;
        l.rotation = -12.0f;
        l.paint.kind = ArtPaintKind::Stripes;
        l.paint.color2 = Colors::FromBytes(255, 160, 0);
        l.paint.width = 0.09f;
        out.push_back(Recipe("Shape_Stripes", 96, 96, {l}));
    }
    {
        ArtLayer l = Layer(ArtShape::Star, c, 0.44f, Yellow);
        l.sides = 5;
        l.innerRatio = 0.48f;
        l.outline = 0.03f;
        l.outlineColor = Colors::FromBytes(230, 81, 0);
        out.push_back(Recipe("Shape_Star", 96, 96, {l}));
    }
    {
        ArtLayer l = Layer(ArtShape::RegularPolygon, c, 0.44f, Green);
        l.sides = 6;
        l.paint.kind = ArtPaintKind::Dots;
        l.paint.color = Colors::FromBytes(232, 245, 233);
        l.paint.color2 = Colors::FromBytes(56, 142, 60);
        l.paint.spacing = 0.16f;
        l.paint.dotRadius = 0.035f;
        out.push_back(Recipe("Shape_Hexagon", 96, 96, {l}));
    }
    {
        ArtLayer l = Layer(ArtShape::Polygon, c, 0.42f, Colors::FromBytes(149, 117, 205));
        // The points are offsets about the layer's centre in a range of -1 to 1, with y growing
        // downwards, so the first one is the top corner.
        l.points = {{0.0f, -1.0f}, {0.9f, 0.1f}, {0.35f, 0.95f}, {-0.6f, 0.75f}, {-0.95f, -0.2f}};
        l.paint.kind = ArtPaintKind::Linear;
        l.paint.color2 = Colors::FromBytes(69, 39, 160);
        out.push_back(Recipe("Shape_Polygon", 96, 96, {l}));
    }
    {
        ArtLayer l = Layer(ArtShape::Line, c, 0.4f, Coral);
        // A line is described by its two end points in picture fractions, here from lower left to
        // upper right.
        l.from = Vector2(0.2f, 0.75f);
        l.to = Vector2(0.8f, 0.25f);
        l.thickness = 0.16f;
        out.push_back(Recipe("Shape_Line", 96, 96, {l}));
    }
    {
        ArtLayer l = Layer(ArtShape::Glow, c, 0.48f, Colors::FromBytes(128, 222, 234));
        ArtLayer core = Layer(ArtShape::Circle, c, 0.12f, Colors::White);
        // Layers are painted in list order, so the white core must follow the glow to lie on top
        // of it.
        out.push_back(Recipe("Shape_Glow", 96, 96, {l, core}));
    }
    return out;
}

// The worm head's face, wrapped once around the sphere: u = 0.5 faces the camera, so the eyes and
// the smile sit in the middle of a texture twice as wide as high.
ArtRecipe FaceRecipe()
{
    std::vector<ArtLayer> layers;
    for (float side : {-1.0f, 1.0f})
    {
        // For each eye the white comes first, then the pupil, then the highlight, since later
        // layers cover earlier ones. The pupils sit slightly nearer the middle than the whites, at
        // 0.05 against 0.055. The highlight is shifted by -0.012 on both eyes, not mirrored, so
        // the light seems to come from one side.
        ArtLayer white = Layer(ArtShape::Circle, {0.5f + side * 0.055f, 0.4f}, 0.075f, Colors::White);
        white.outline = 0.012f;
        white.outlineColor = Colors::FromBytes(20, 60, 30);
        layers.push_back(white);
        layers.push_back(Layer(ArtShape::Circle, {0.5f + side * 0.05f, 0.42f}, 0.038f, Colors::FromBytes(16, 19, 28)));
        layers.push_back(Layer(ArtShape::Circle, {0.5f + side * 0.05f - 0.012f, 0.4f}, 0.012f, Colors::White));
    }
    ArtLayer smile = Layer(ArtShape::Polygon, {0.5f, 0.6f}, 0.11f, Colors::FromBytes(120, 20, 40));
    for (int i = 0; i <= 10; ++i)
    {
        // Eleven points trace half an ellipse: i = 0 gives (1, 0), i = 5 gives (0, 0.75) and i =
        // 10 gives (-1, 0). With y downwards the curve hangs below, and the polygon's closing edge
        // forms the straight upper lip.
        const float a = 3.14159265f * static_cast<float>(i) / 10.0f;
        smile.points.push_back({std::cos(a), 0.75f * std::sin(a)});
    }
    layers.push_back(smile);
    ArtRecipe r = Recipe("Gallery_Face", 512, 256, std::move(layers));
    return r;
}

std::vector<ArtRecipe> StarterRecipes(World& w)
{
    // The root held by the asset service wins, and the platform's asset folder stands in when that
    // root is empty. Registration and the icon list both come through here, so they ask for the
    // same file and agree on the names.
    std::filesystem::path root = w.GetService<Engine::Assets>().Root();
    if (root.empty())
        root = Paths::AssetRoot();
    return ArtLibrary::LoadRecipes(root / "Art" / "StarterArt.json");
}

// The scene's pictures and sounds. Registered at build with sizes and lengths only; Start fills
// in pixels and samples when something will show or play them.
class GalleryAssets : public Component
{
public:
    // Gathers every recipe into one list and registers it, together with the two sounds. The two
    // flags say whether pixels and samples are generated now or left for later; names and sizes
    // are registered either way, so widgets can already be built.
    void Register(World& w, bool pixels, bool samples)
    {
        std::vector<ArtRecipe> all = WidgetRecipes();
        for (auto& r : ShapeRecipes())
            all.push_back(std::move(r));
        for (auto& r : StarterRecipes(w))
            all.push_back(std::move(r));
        all.push_back(FaceRecipe());
        auto& textures = w.GetService<TextureStore>();
        ArtLibrary::RegisterAll(w.GetService<Engine::Assets>(), textures, ArtPrefix, all, ArtOptions{pixels});
        std::vector<SynthRecipe> sounds{SynthLibrary::Click(), SynthLibrary::MusicLoop()};
        SynthOptions so;
        so.generateSamples = samples;
        SynthLibrary::RegisterAll(w.GetService<Engine::Assets>(), sounds, so);
        // The flags are sticky: a later call without pixels or samples does not erase the record
        // that they were made once.
        painted_ = painted_ || pixels;
        sampled_ = sampled_ || samples;
    }

    void Start() override
    {
        World& w = GetWorld();
        // A backend other than the null one counts as drawing, and an audio system without a
        // recorder counts as playing. BuildGallery makes the same two tests, so Start has work to
        // do when one of them was false during the build and has become true since.
        const bool draws = w.GetService<RenderSystem>().BackendAs<NullRenderBackend>() == nullptr;
        const bool plays = w.GetService<AudioSystem>().Recorder() == nullptr;
        // Registering a texture name again repaints the texture in place, so every sprite already
        // handed to a widget shows the new pixels.
        if ((draws && !painted_) || (plays && !sampled_))
            Register(w, draws || painted_, plays || sampled_);
    }

private:
    bool painted_ = false;
    bool sampled_ = false;
};

// Callers give the recipe's own name without the prefix. It must be one that GalleryAssets has
// registered.
std::shared_ptr<Sprite> Art(World& w, const std::string& name)
{
    return w.GetService<Engine::Assets>().Load<Sprite>(ArtPrefix + name);
}

// ---------------------------------------------------------------------------------------------
// Layout helpers: rects placed by their top-left corner inside the parent, y growing downwards.

RectTransform& Box(RectTransform& parent, const std::string& name, float x, float y, float w, float h)
{
    // Both anchors sit on the parent's top-left corner, so the size delta is the rect's real size
    // whatever the parent measures. The interface's y axis grows upwards, hence the minus sign: a
    // box at x = 16, y = 40 gets the anchored position (16, -40).
    RectTransform& rt = RectTransform::Create(name, parent);
    rt.SetAnchors(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f));
    rt.SetPivot(Vector2(0.0f, 1.0f));
    rt.SetSizeDelta(Vector2(w, h));
    rt.SetAnchoredPosition(Vector2(x, -y));
    return rt;
}

UI::Image& Picture(RectTransform& rt, std::shared_ptr<Sprite> sprite, Color color,
                   ImageType type = ImageType::Simple)
{
    // Returns the image so that callers can switch off its raycast target when it is decoration.
    // With a null sprite and a clear colour it serves as an unseen surface that takes clicks for
    // the widget on the same object.
    auto* img = rt.gameObject().AddComponent<UI::Image>();
    img->SetSprite(std::move(sprite));
    img->SetColor(color);
    img->SetType(type);
    return *img;
}

Label& Text(RectTransform& rt, const std::string& text, float size, Color color,
            TextAnchor align = TextAnchor::MiddleLeft, bool bold = false)
{
    auto* l = rt.gameObject().AddComponent<Label>();
    l->SetText(text);
    l->SetFontSize(size);
    l->SetColor(color);
    l->SetAlignment(align);
    l->SetBold(bold);
    // Labels lie over buttons and toggles, and would otherwise catch the pointer meant for the
    // widget below.
    l->SetRaycastTarget(false);
    return *l;
}

Label& TextBox(RectTransform& parent, const std::string& name, const std::string& text, float x, float y, float w,
               float h, float size, Color color, TextAnchor align = TextAnchor::MiddleLeft, bool bold = false)
{
    return Text(Box(parent, name, x, y, w, h), text, size, color, align, bold);
}

// A card: a rounded panel with a small title, answering the rect below the title to fill.
RectTransform& Card(World& w, RectTransform& parent, const std::string& title, float x, float y, float width,
                    float height)
{
    // The rect handed back is the whole card, title strip included, so callers start their own
    // rows at TitleHeight or lower.
    RectTransform& card = Box(parent, title + " Card", x, y, width, height);
    Picture(card, Art(w, "Gallery_Card"), CardColor, ImageType::Sliced).SetRaycastTarget(false);
    TextBox(card, title + " Title", title, Pad, 10.0f, width - 2.0f * Pad, 22.0f, 15.0f, TitleColor,
            TextAnchor::MiddleLeft, true);
    return card;
}

Button& MakeButton(World& w, RectTransform& parent, const std::string& name, const std::string& caption, float x,
                   float y, float width, Color color)
{
    RectTransform& rt = Box(parent, name, x, y, width, 40.0f);
    // The pill keeps its raycast target, so it is the surface that receives the click. The caption
    // stretches over it but lets the pointer through.
    Picture(rt, Art(w, "Gallery_Pill"), color, ImageType::Sliced);
    auto* button = rt.gameObject().AddComponent<Button>();
    RectTransform& label = RectTransform::Create(name + " Label", rt);
    label.Stretch();
    Text(label, caption, 16.0f, Ink, TextAnchor::MiddleCenter, true);
    return *button;
}

// ---------------------------------------------------------------------------------------------
// Behaviours

// Turns the head slowly from side to side and nods a little, so the lighting is seen changing.
class HeadTurner : public Component
{
public:
    void Update() override
    {
        const float t = Time::ScaledTime();
        // The two sines run at different rates, about 7 seconds for a nod and 10.5 for a turn, so
        // the combined movement is slow to repeat.
        transform().SetLocalRotation(Math::Euler(12.0f * std::sin(0.9f * t), 38.0f * std::sin(0.6f * t), 0.0f));
    }
};

// Moves the marker about its pad as the joystick points, wrapping at the edges.
class MarkerDriver : public Component
{
public:
    Ref<Joystick> stick;
    Ref<RectTransform> marker;
    Ref<Label> readout;
    // How far the marker may travel from the middle of its pad on each axis. BuildStick derives it
    // from the pad's size.
    Vector2 halfRange{0.0f};
    // Units per second for a stick direction of length 1; a smaller deflection moves the marker
    // more slowly.
    float speed = 160.0f;

    void Update() override
    {
        // The stick and the marker are both required, while the readout below is optional. Refs
        // are resolved anew each frame, so a destroyed widget stops the movement and is not
        // touched.
        Joystick* s = stick.Get();
        RectTransform* m = marker.Get();
        if (!s || !m)
            return;
        Vector2 p = m->AnchoredPosition() + s->Direction() * speed * Time::DeltaTime();
        // Leaving by one edge enters at the opposite one: with a half range of 97, x = 98 becomes
        // -97. The overshoot is dropped, and because the test is strict the new position does not
        // wrap straight back.
        for (int axis = 0; axis < 2; ++axis)
            if (std::fabs(p[axis]) > halfRange[axis])
                p[axis] = -std::copysign(halfRange[axis], p[axis]);
        m->SetAnchoredPosition(p);
        if (Label* r = readout.Get())
            r->SetText(fmt::format("direction ({:+.2f}, {:+.2f})", s->Direction().x, s->Direction().y));
    }
};

// The scripted player: pointer and text feeds into InputState, at fixed moments, aimed at the
// widgets' rects as laid out in that frame.
class GalleryScriptPlayer : public Component
{
public:
    Ref<RectTransform> field;
    Ref<RectTransform> burst;
    Ref<RectTransform> stick;

    void Update() override
    {
        InputState& in = GetWorld().GetService<Engine::InputState>();
        const float t = Time::TimeSinceLevelLoad();
        // An unset target gives (0, 0), so the script goes on and presses at the screen's corner.
        auto centre = [](const Ref<RectTransform>& r) { return r ? r->ScreenRect().Center() : Vector2(0.0f); };
        // Lets a step through one time, once its moment has come, and moves done_ past it. It does
        // not check that earlier steps have run, so the moments must ascend with the step numbers;
        // a later step with an earlier time would fire first and cause the others to be skipped.
        auto once = [&](int step, float at) {
            if (done_ > step || t < at)
                return false;
            done_ = step + 1;
            return true;
        };
        // Clicks use a second finger so they never disturb the held stick (pointer 0).
        if (once(0, GalleryScript::FocusField))
        {
            in.PointerDown(centre(field), 1);
            in.PointerUp(centre(field), 1);
        }
        else if (once(1, GalleryScript::Type))
            in.Text(GalleryScript::TypedText);
        else if (once(2, GalleryScript::Burst))
        {
            in.PointerDown(centre(burst), 1);
            in.PointerUp(centre(burst), 1);
        }
        else if (once(3, GalleryScript::GrabStick))
        {
            // The press point is remembered because the drag is measured from it, and not from
            // wherever the stick's rect lies in later frames.
            stickHome_ = centre(stick);
            in.PointerDown(stickHome_, 0);
        }
        else if (done_ == 4 || done_ == 5)
        {
            // k runs from 0 to 1 over the drag time and then stays at 1, so the pointer holds the
            // full offset. Halfway through the time it is half the offset away. The pointer is not
            // released by this script, which keeps the stick deflected.
            const float k = Math::Clamp01((t - GalleryScript::GrabStick) / GalleryScript::StickDragSeconds);
            in.PointerMove(stickHome_ + k * Vector2(GalleryScript::StickDragX, GalleryScript::StickDragY), 0);
            // State 4 means that the second burst is still due and state 5 that it is done. Both
            // keep the drag above running, while the change to 5 stops the burst from repeating
            // every frame.
            if (done_ == 4 && t >= GalleryScript::SecondBurst)
            {
                in.PointerDown(centre(burst), 1);
                in.PointerUp(centre(burst), 1);
                done_ = 5;
            }
        }
    }

private:
    // The number of steps completed, which is also the index of the next one.
    int done_ = 0;
    Vector2 stickHome_{0.0f};
};

// ---------------------------------------------------------------------------------------------
// The scene

// What the widgets' listeners reach: the click sound's source and the head whose skin they change.
// Listeners hold it by Ref, never by pointer.
class Shared : public Component
{
public:
    // Set by BuildGallery before the widgets are built.
    Ref<AudioSource> sfx;
    // Empty until BuildHead runs, which is after the toggles that use it have been made. Listeners
    // therefore look it up at the time of the click.
    Ref<MeshRenderer> head;
};

void PlayClick(const Ref<Shared>& s)
{
    // Each handle is checked in turn, so a click after the shared object or its source has been
    // destroyed makes no sound and does no harm to the listener that called.
    if (Shared* sh = s.Get())
        if (AudioSource* src = sh->sfx.Get())
            src->PlayOneShot(AudioClipAssets::TryLoad(src->GetWorld().GetService<Engine::Assets>(), "S_Click"));
}

void BuildWidgets(World& w, RectTransform& root, Ref<Shared> shared)
{
    RectTransform& card = Card(w, root, "Widgets", Margin, CardsTop, ColumnWidth, CardsHeight);
    const float inner = ColumnWidth - 2.0f * Pad;
    // y is the running offset from the card's top, and each block adds its own height when it is
    // finished. The sums are 40, 118, 182, 280, 346, 418 and 478; the last row ends at 546, inside
    // the card's 604. Making one block taller moves all those after it.
    float y = TitleHeight + 6.0f;

    // Buttons: a click counter, and a burst of particles.
    Button& click = MakeButton(w, card, "Click Button", "Click me", Pad, y, 150.0f, Blue);
    Button& burst = MakeButton(w, card, GalleryNames::BurstButton, "Burst", Pad + 162.0f, y, 110.0f, Coral);
    Label& status = TextBox(card, "Button Status", "Not clicked yet", Pad, y + 46.0f, inner, 20.0f, 14.0f,
                            MutedColor);
    y += 78.0f;
    // The listener outlives this function, so the count lives on the heap and is kept alive by the
    // lambda's own shared pointer.
    auto clicks = std::make_shared<int>(0);
    Ref<Label> statusRef(&status);
    click.EventOnClick.Add([clicks, statusRef, shared] {
        ++*clicks;
        if (Label* l = statusRef.Get())
            l->SetText(fmt::format("Clicked {} {}", *clicks, *clicks == 1 ? "time" : "times"));
        PlayClick(shared);
    });

    // Slider driving the master volume.
    TextBox(card, "Slider Caption", "Master volume", Pad, y, 200.0f, 20.0f, 15.0f, TextColor);
    Label& volume = TextBox(card, "Slider Value", "80 %", Pad + inner - 80.0f, y, 80.0f, 20.0f, 15.0f, Blue,
                            TextAnchor::MiddleRight, true);
    RectTransform& area = Box(card, "Slider", Pad, y + 26.0f, inner, 22.0f);
    // The unseen picture makes the full 22-pixel height respond to the pointer, although the
    // visible track is just 6 high.
    Picture(area, nullptr, Colors::Clear);
    auto* slider = area.gameObject().AddComponent<Slider>();
    RectTransform& track = Box(area, "Slider Track", 0.0f, 8.0f, inner, 6.0f);
    // Box has pinned the track to the top-left corner, and these calls replace that with a stretch
    // across the slider, centred in height.
    track.SetAnchors(Vector2(0.0f, 0.5f), Vector2(1.0f, 0.5f));
    track.SetPivot(Vector2(0.5f));
    // With anchors a parent's width apart, the size delta is added to that width. It must go back
    // to 0 here: left at 368, the track would be 736 wide.
    track.SetSizeDelta(Vector2(0.0f, 6.0f));
    track.SetAnchoredPosition(Vector2(0.0f));
    Picture(track, Art(w, "Gallery_Box"), TrackColor, ImageType::Sliced).SetRaycastTarget(false);
    RectTransform& fillArea = RectTransform::Create("Slider Fill Area", area);
    // The fill area takes the same stretch and height as the track, so the fill inside it lines up
    // with the track at any value.
    fillArea.SetAnchors(Vector2(0.0f, 0.5f), Vector2(1.0f, 0.5f));
    fillArea.SetSizeDelta(Vector2(0.0f, 6.0f));
    RectTransform& fill = RectTransform::Create("Slider Fill", fillArea);
    fill.Stretch();
    Picture(fill, Art(w, "Gallery_Box"), Blue, ImageType::Sliced).SetRaycastTarget(false);
    RectTransform& handle = RectTransform::Create("Slider Handle", area);
    handle.SetSizeDelta(Vector2(22.0f, 0.0f));
    Picture(handle, Art(w, "Gallery_Knob"), Colors::White).SetRaycastTarget(false);
    slider->SetFillRect(&fill);
    slider->SetHandleRect(&handle);
    slider->SetRange(0.0f, 100.0f);
    slider->SetWholeNumbers(true);
    Ref<Label> volumeRef(&volume);
    slider->EventOnValueChanged.Add([volumeRef](float v) {
        if (Label* l = volumeRef.Get())
            l->SetText(fmt::format("{:.0f} %", v));
        // The world is looked up when the event comes, not captured, so the listener does not hold
        // on to w. Without a current world the label still changes and the volume is left alone.
        if (World* cw = World::Current())
            cw->GetService<AudioSystem>().SetMasterVolume(v / 100.0f);
    });
    // Comes after the range and the listener, so that 80 is read on the 0 to 100 scale and the
    // listener can pass it on as a master volume of 0.8.
    slider->SetValue(80.0f);
    y += 64.0f;

    // Input field.
    TextBox(card, "Field Caption", "Input field (click and type)", Pad, y, inner, 20.0f, 15.0f, TextColor);
    RectTransform& fieldRect = Box(card, GalleryNames::InputField, Pad, y + 26.0f, inner, 38.0f);
    Picture(fieldRect, Art(w, "Gallery_Box"), WellColor, ImageType::Sliced);
    auto* field = fieldRect.gameObject().AddComponent<InputField>();
    RectTransform& fieldText = RectTransform::Create("Field Text", fieldRect);
    fieldText.Stretch();
    // The text and the placeholder have equal insets of 12 on the left and right, so typed text
    // appears exactly where the hint stood.
    fieldText.SetOffsetMin(Vector2(12.0f, 0.0f));
    fieldText.SetOffsetMax(Vector2(-12.0f, 0.0f));
    Label& typed = Text(fieldText, "", 17.0f, TextColor);
    // The field is a single line high, so long input must not break onto a second line.
    typed.SetWrap(false);
    RectTransform& placeholderRect = RectTransform::Create("Field Placeholder", fieldRect);
    placeholderRect.Stretch();
    placeholderRect.SetOffsetMin(Vector2(12.0f, 0.0f));
    placeholderRect.SetOffsetMax(Vector2(-12.0f, 0.0f));
    Label& placeholder = Text(placeholderRect, "Type a name…", 17.0f, Colors::WithAlpha(MutedColor, 0.6f));
    placeholder.SetItalic(true);
    field->SetTextComponent(&typed);
    field->SetPlaceholder(&placeholder);
    field->SetCharacterLimit(24);
    Label& echo = TextBox(card, "Field Echo", "Ends an edit with Return", Pad, y + 68.0f, inner, 18.0f, 13.0f,
                          MutedColor);
    Ref<Label> echoRef(&echo);
    // An edit that ends with nothing typed is reported as (empty), so it can be told from no edit
    // at all.
    field->EventOnEndEdit.Add([echoRef](const std::string& s) {
        if (Label* l = echoRef.Get())
            l->SetText("Last edit: " + (s.empty() ? std::string("(empty)") : s));
    });
    y += 98.0f;

    // Toggles in a group choose the head's skin.
    TextBox(card, "Toggle Caption", "Toggle group: head colour", Pad, y, inner, 20.0f, 15.0f, TextColor);
    RectTransform& row = Box(card, "Toggles", Pad, y + 26.0f, inner, 28.0f);
    auto* group = row.gameObject().AddComponent<ToggleGroup>();
    struct Skin
    {
        const char* name;
        Color color;
    };
    const Skin skins[] = {{"Green", Colors::FromBytes(102, 187, 106)},
                          {"Blue", Colors::FromBytes(66, 165, 245)},
                          {"Pink", Colors::FromBytes(240, 98, 146)}};
    float x = 0.0f;
    for (const Skin& skin : skins)
    {
        // Options are 112 wide and placed 120 apart, so three of them take 352 of the 368
        // available.
        RectTransform& option = Box(row, std::string("Toggle ") + skin.name, x, 0.0f, 112.0f, 28.0f);
        Picture(option, nullptr, Colors::Clear); // the whole row takes the click
        RectTransform& box = Box(option, std::string("Toggle Box ") + skin.name, 0.0f, 2.0f, 24.0f, 24.0f);
        UI::Image& boxImage = Picture(box, Art(w, "Gallery_Box"), TrackColor, ImageType::Sliced);
        boxImage.SetRaycastTarget(false);
        RectTransform& check = Box(box, std::string("Toggle Check ") + skin.name, 6.0f, 6.0f, 12.0f, 12.0f);
        UI::Image& checkImage = Picture(check, Art(w, "Gallery_Box"), skin.color, ImageType::Sliced);
        checkImage.SetRaycastTarget(false);
        TextBox(option, std::string("Toggle Label ") + skin.name, skin.name, 32.0f, 0.0f, 80.0f, 28.0f, 15.0f,
                TextColor);
        auto* toggle = option.gameObject().AddComponent<Toggle>();
        toggle->SetTargetGraphic(&boxImage);
        toggle->SetCheckGraphic(&checkImage);
        toggle->SetGroup(group);
        // The first option, the one at x = 0, starts on. It is set without an event because the
        // head does not exist yet and no click should sound; BuildHead gives the skin the same
        // green, so the toggle and the head agree from the start.
        toggle->SetIsOnWithoutNotify(x == 0.0f);
        // A copy for the listener, because the skins array is gone once this function returns.
        const Color c = skin.color;
        // Choosing another option turns one toggle off and another on. Ignoring the off event
        // keeps the change to one colour and one click sound.
        toggle->EventOnValueChanged.Add([c, shared](bool on) {
            if (!on)
                return;
            if (Shared* sh = shared.Get())
                if (MeshRenderer* m = sh->head.Get())
                m->GetMaterial()->SetMainColor(c);
            PlayClick(shared);
        });
        x += 120.0f;
    }
    y += 66.0f;

    // Fill amounts: a bar and a radial gauge breathing together.
    TextBox(card, "Fill Caption", "Image fill amount", Pad, y, inner, 20.0f, 15.0f, TextColor);
    // The track leaves 64 free on the right: 48 for the gauge and a gap of 16.
    RectTransform& barTrack = Box(card, "Fill Track", Pad, y + 30.0f, inner - 64.0f, 16.0f);
    Picture(barTrack, nullptr, TrackColor).SetRaycastTarget(false);
    RectTransform& barRect = RectTransform::Create(GalleryNames::FillBar, barTrack);
    barRect.Stretch();
    UI::Image& bar = Picture(barRect, nullptr, Blue, ImageType::Filled);
    bar.SetRaycastTarget(false);
    // The bar and the gauge must start from the same amount, 0.1, as their tweens share end value,
    // length and easing. That is what keeps them in step.
    bar.SetFillMethod(FillMethod::Horizontal);
    bar.SetFillAmount(0.1f);
    RectTransform& gaugeRect = Box(card, "Fill Gauge", Pad + inner - 48.0f, y + 14.0f, 48.0f, 48.0f);
    Picture(gaugeRect, Art(w, "Gallery_Disc"), TrackColor).SetRaycastTarget(false);
    RectTransform& gaugeFillRect = RectTransform::Create("Fill Gauge Fill", gaugeRect);
    gaugeFillRect.Stretch();
    UI::Image& gauge = Picture(gaugeFillRect, Art(w, "Gallery_Disc"), Yellow, ImageType::Filled);
    gauge.SetRaycastTarget(false);
    gauge.SetFillMethod(FillMethod::Radial360);
    gauge.SetFillOrigin(FillOrigin::Top);
    gauge.SetFillAmount(0.1f);
    // Loops of -1 run without end, and Yoyo plays every second pass backwards: 0.1 to 0.95 in
    // three seconds, then back in three.
    UITweens::FillAmount(bar, 0.95f, 3.0f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    UITweens::FillAmount(gauge, 0.95f, 3.0f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    y += 72.0f;

    // A canvas group fading its whole panel in and out.
    RectTransform& toast = Box(card, "Fading Group", Pad, y, inner, 44.0f);
    Picture(toast, Art(w, "Gallery_Box"), Colors::FromBytes(38, 50, 72), ImageType::Sliced).SetRaycastTarget(false);
    // The group sits on the panel, so fading its single alpha carries the background, the dot and
    // the label together. No child needs a tween of its own.
    auto* fade = toast.gameObject().AddComponent<CanvasGroup>();
    RectTransform& dot = Box(toast, "Fading Dot", 14.0f, 14.0f, 16.0f, 16.0f);
    Picture(dot, Art(w, "Gallery_Disc"), Green).SetRaycastTarget(false);
    TextBox(toast, "Fading Label", "Canvas group: this panel fades as one", 40.0f, 0.0f, inner - 52.0f, 44.0f, 15.0f,
            TextColor);
    UITweens::Fade(*fade, 0.2f, 1.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    y += 60.0f;

    // Selectable states: a button that is not interactable shows its disabled tint.
    TextBox(card, "States Caption", "Selectable states", Pad, y, inner, 20.0f, 15.0f, TextColor);
    Button& disabled = MakeButton(w, card, "Disabled Button", "Disabled", Pad, y + 28.0f, 150.0f, Blue);
    disabled.SetInteractable(false);
    TextBox(card, "States Hint", "not interactable: dimmed by its colour block", Pad + 162.0f, y + 28.0f,
            inner - 162.0f, 40.0f, 13.0f, MutedColor);

    // Particles over everything in the card, from the burst button.
    RectTransform& sparks = Box(card, "Burst Particles", Pad + 162.0f + 55.0f, TitleHeight + 26.0f, 0.0f, 0.0f);
    auto* ps = sparks.gameObject().AddComponent<ParticleSystem>();
    auto& m = ps->Main();
    // Without looping, play on awake or a rate, the system gives off nothing by itself; particles
    // come from the Emit call in the click listener.
    m.looping = false;
    m.playOnAwake = false;
    m.rate = 0.0f;
    m.lifetime = Vector2(0.5f, 1.0f);
    m.speed = Vector2(90.0f, 260.0f);
    m.size = Vector2(6.0f, 12.0f);
    m.endSizeFactor = 0.3f;
    m.startColor = Yellow;
    // The end colour has zero alpha, so particles fade out and do not vanish at once.
    m.endColor = Colors::WithAlpha(Coral, 0.0f);
    m.gravity = Vector2(0.0f, -320.0f);
    m.drag = 0.8f;
    m.worldSpace = false;
    // A fixed seed keeps the particles' random choices repeatable from run to run.
    m.seed = 7;
    Ref<ParticleSystem> psRef(ps);
    burst.EventOnClick.Add([psRef, statusRef, shared] {
        if (ParticleSystem* p = psRef.Get())
            p->Emit(36);
        if (Label* l = statusRef.Get())
            l->SetText("Burst!");
        PlayClick(shared);
    });
}

void BuildText(World& w, RectTransform& root)
{
    // The second column starts at 24 + 400 + 16 = 440.
    const float x0 = Margin + ColumnWidth + Gap;
    RectTransform& card = Card(w, root, "Text", x0, CardsTop, ColumnWidth, 292.0f);
    const float inner = ColumnWidth - 2.0f * Pad;
    float y = TitleHeight;
    struct Line
    {
        const char* name;
        const char* text;
        float size;
        Color color;
        bool bold;
    };
    const Line lines[] = {
        {"Text Size 32", "Nemora’s gallery", 32.0f, TextColor, true},
        {GalleryNames::EnglishSample, "The worm’s quick brown jump", 24.0f, TextColor, false},
        {GalleryNames::RussianSample, "Съешь ещё этих булок", 24.0f, Yellow, false},
        {"Text Size 18", "Быстрый червь — it’s 18 px", 18.0f, MutedColor, false},
        {"Text Size 14", "Small print at 14 px: ёжик, щука, «кавычки»", 14.0f, MutedColor, false},
    };
    for (const Line& l : lines)
    {
        // The row height follows the font size, rounded up: size 32 gives 44 and size 14 gives 19.
        // With gaps of 4 the five lines end at 208, which leaves room for the 58-high rich text
        // before the card's end at 292.
        const float h = std::ceil(l.size * 1.35f);
        TextBox(card, l.name, l.text, Pad, y, inner, h, l.size, l.color, TextAnchor::MiddleLeft, l.bold);
        y += h + 4.0f;
    }
    Label& rich = TextBox(card, "Text Rich",
                          "Rich text: <b>bold</b>, <color=#FF8A65>coral</color>, <i>italic</i> and "
                          "<size=24><color=#4FC3F7>big</color></size> runs",
                          Pad, y + 4.0f, inner, 58.0f, 16.0f, TextColor, TextAnchor::UpperLeft);
    // Without this the tags would be shown as plain characters.
    rich.SetRichTextEnabled(true);
    rich.SetWrap(true);
}

void BuildArt(World& w, RectTransform& root)
{
    const float x0 = Margin + ColumnWidth + Gap;
    // The 292 here and in the height below is the text card's height from BuildText, and the three
    // numbers must change together. The card then starts at 400, is 296 high and ends at 696, on
    // the bottom margin.
    const float top = CardsTop + 292.0f + Gap;
    const float height = CardsHeight - 292.0f - Gap;
    RectTransform& card = Card(w, root, "Procedural art", x0, top, ColumnWidth, height);
    const float inner = ColumnWidth - 2.0f * Pad;

    // The same list that was registered, so every name here has a sprite behind it.
    const std::vector<ArtRecipe> shapes = ShapeRecipes();
    // Seven gaps of 6 between eight cells: (368 - 42) / 8 = 40.75.
    const float cell = (inner - 7.0f * 6.0f) / 8.0f;
    for (std::size_t i = 0; i < shapes.size(); ++i)
    {
        RectTransform& rt = Box(card, shapes[i].name, Pad + static_cast<float>(i) * (cell + 6.0f), TitleHeight, cell,
                                cell);
        Picture(rt, Art(w, shapes[i].name), Colors::White).SetRaycastTarget(false);
    }

    // A scroll list of the icon set and the samples, laid out as a grid.
    const float listTop = TitleHeight + cell + 10.0f;
    RectTransform& view = Box(card, "Icon List", Pad, listTop, inner, height - listTop - Pad);
    Picture(view, Art(w, "Gallery_Box"), WellColor, ImageType::Sliced);
    // Clips the icons to the list, since the content inside grows taller than the view.
    view.gameObject().AddComponent<RectMask2D>();
    auto* scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    RectTransform& content = RectTransform::Create("Icon List Content", view);
    // The content is as wide as the view and hangs from its top edge. With the pivot at the top as
    // well, added height extends downwards and the first row stays in place.
    content.SetAnchors(Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f));
    content.SetPivot(Vector2(0.5f, 1.0f));
    content.SetSizeDelta(Vector2(0.0f));
    auto* grid = content.gameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize(Vector2(60.0f));
    grid->SetSpacing(Vector2(10.0f));
    grid->SetPadding(RectOffset{12.0f, 12.0f, 10.0f, 10.0f});
    // Five cells of 60, four gaps of 10 and 24 of side padding take 364, just within the view's
    // 368.
    grid->SetConstraint(GridConstraint::FixedColumnCount, 5);
    grid->SetChildAlignment(TextAnchor::UpperCenter);
    // The width is left to the anchors, while the height follows the number of rows, which tells
    // the scroll view how far it can go.
    grid->SetContentFit(false, true);
    std::vector<std::string> names;
    for (const ArtRecipe& r : StarterRecipes(w))
        names.push_back(r.name);
    for (const ArtRecipe& r : shapes)
        names.push_back(r.name);
    for (const std::string& n : names)
    {
        RectTransform& item = RectTransform::Create("Icon " + n, content);
        UI::Image& img = Picture(item, Art(w, n), Colors::White);
        // Cells are square, and icons from the art file need not be.
        img.SetPreserveAspect(true);
    }
    scroll->SetContent(&content);
}

void BuildHead(World& w, RectTransform& root, Ref<Shared> shared)
{
    const float x0 = Margin + 2.0f * (ColumnWidth + Gap);
    const float height = 300.0f;
    // The card is drawn in the world, under the mesh: screen-space panels would cover it.
    const Rect card{x0, ScreenHeight - CardsTop - height, ColumnWidth, height};
    GameObject* backdrop = w.CreateGameObject(GalleryNames::HeadBackdrop);
    // World y grows from the bottom, so the card covers 328 to 628 and its centre is (1056, 478).
    // The canvas cards count from the top; converting with ScreenHeight makes this one line up
    // with their upper edge at 92.
    backdrop->transform().SetPosition(Vector3(card.Center(), 1.0f));
    auto* shape = backdrop->AddComponent<ShapeRenderer>();
    shape->SetShape(ShapeKind::RoundedRect);
    shape->SetSize(card.Size());
    shape->SetRadius(12.0f);
    shape->SetColor(CardColor);
    // Order 0 here and 1 on the head below put the backdrop behind it. Depth alone would not
    // settle this, as the sphere reaches 86 units behind its centre and the backdrop lies at z =
    // 1.
    shape->SetSortingOrder(0);

    GameObject* head = w.CreateGameObject(GalleryNames::Head);
    head->transform().SetPosition(Vector3(card.Center() + Vector2(0.0f, -12.0f), 0.0f));
    auto* mesh = head->AddComponent<MeshRenderer>();
    mesh->SetMesh(Mesh::UvSphere(HeadRadius, 18, 28));
    auto skin = std::make_shared<Material>("Gallery Head");
    // The same green as the toggle that starts switched on in BuildWidgets.
    skin->SetMainColor(Colors::FromBytes(102, 187, 106));
    // If the face sprite cannot be loaded, the head keeps its plain colour. The material takes the
    // sprite's own texture, so a later repaint of that texture shows on the head too.
    if (auto sprite = Art(w, "Gallery_Face"))
        skin->SetTexture("_Face", sprite->texture);
    mesh->SetSharedMaterial(skin);
    mesh->SetSortingOrder(1);
    head->AddComponent<HeadTurner>();
    // From here on the skin toggles can find the head.
    if (Shared* sh = shared.Get())
        sh->head = Ref<MeshRenderer>(mesh);

    // Its title and caption on the canvas, over the world card.
    TextBox(root, "Mesh Title", "3D mesh", x0 + Pad, CardsTop + 10.0f, ColumnWidth - 2.0f * Pad, 22.0f, 15.0f,
            TitleColor, TextAnchor::MiddleLeft, true);
    // The parent is the root, so the position counts from the screen's corner: 92 + 300 - 30 =
    // 362, and the text ends 10 above the backdrop's lower edge.
    TextBox(root, "Mesh Caption", "Lit UV sphere, face painted by the art library", x0 + Pad,
            CardsTop + height - 30.0f, ColumnWidth - 2.0f * Pad, 20.0f, 13.0f, MutedColor, TextAnchor::MiddleCenter);
}

void BuildStick(World& w, RectTransform& root)
{
    const float x0 = Margin + 2.0f * (ColumnWidth + Gap);
    // The 300 is the head card's height in BuildHead and has to match it. This card runs from 408
    // to 696.
    const float top = CardsTop + 300.0f + Gap;
    const float height = CardsHeight - 300.0f - Gap;
    RectTransform& card = Card(w, root, "Joystick and audio", x0, top, ColumnWidth, height);
    const float inner = ColumnWidth - 2.0f * Pad;

    const float baseSize = 136.0f;
    RectTransform& base = Box(card, GalleryNames::Joystick, Pad, TitleHeight + 4.0f, baseSize, baseSize);
    // The base keeps its raycast target, because the stick is grabbed through it. The knob drawn
    // above it lets the pointer pass.
    Picture(base, Art(w, "Gallery_Disc"), TrackColor);
    auto* stick = base.gameObject().AddComponent<Joystick>();
    RectTransform& knob = RectTransform::Create("Joystick Knob", base);
    knob.SetSizeDelta(Vector2(58.0f));
    Picture(knob, Art(w, "Gallery_Knob"), Coral).SetRaycastTarget(false);
    stick->SetHandle(&knob);
    stick->SetHandleRange(0.75f);

    const float padX = Pad + baseSize + 14.0f;
    // What remains of the 368 after the stick and a gap of 14 is 218 wide, and the pad is as high
    // as the stick's base.
    const Vector2 padSize(inner - baseSize - 14.0f, baseSize);
    RectTransform& pad = Box(card, "Marker Pad", padX, TitleHeight + 4.0f, padSize.x, padSize.y);
    Picture(pad, Art(w, "Gallery_Box"), WellColor, ImageType::Sliced).SetRaycastTarget(false);
    RectTransform& marker = RectTransform::Create("Marker", pad);
    marker.SetSizeDelta(Vector2(18.0f));
    Picture(marker, Art(w, "Gallery_Disc"), Yellow).SetRaycastTarget(false);
    Label& readout = TextBox(card, "Joystick Readout", "direction (+0.00, +0.00)", Pad, TitleHeight + baseSize + 10.0f,
                             inner, 18.0f, 13.0f, MutedColor);
    auto* driver = card.gameObject().AddComponent<MarkerDriver>();
    driver->stick = Ref<Joystick>(stick);
    driver->marker = Ref<RectTransform>(&marker);
    driver->readout = Ref<Label>(&readout);
    // Half of 218 by 136 less 12 gives 97 by 56. The marker's own half is 9, so it stops 3 short
    // of the pad's edge and does not cross it.
    driver->halfRange = padSize * 0.5f - Vector2(12.0f);

    // The music loop, on and off.
    const float rowY = height - Pad - 34.0f;
    RectTransform& option = Box(card, "Music Toggle", Pad, rowY, inner, 34.0f);
    Picture(option, Art(w, "Gallery_Pill"), WellColor, ImageType::Sliced);
    RectTransform& box = Box(option, "Music Box", 8.0f, 5.0f, 24.0f, 24.0f);
    UI::Image& boxImage = Picture(box, Art(w, "Gallery_Pill"), TrackColor, ImageType::Sliced);
    boxImage.SetRaycastTarget(false);
    RectTransform& check = Box(box, "Music Check", 6.0f, 6.0f, 12.0f, 12.0f);
    UI::Image& checkImage = Picture(check, Art(w, "Gallery_Disc"), Green);
    checkImage.SetRaycastTarget(false);
    Label& musicLabel = TextBox(option, "Music Label", "Music loop: off", 42.0f, 0.0f, inner - 50.0f, 34.0f, 15.0f,
                                TextColor);
    auto* toggle = option.gameObject().AddComponent<Toggle>();
    toggle->SetTargetGraphic(&boxImage);
    toggle->SetCheckGraphic(&checkImage);
    // Starts off and raises no event, which agrees with the label's first text.
    toggle->SetIsOnWithoutNotify(false);
    Ref<Label> musicRef(&musicLabel);
    toggle->EventOnValueChanged.Add([musicRef](bool on) {
        // Both the audio system and the clip come from the world that is current when the toggle
        // changes. With no world the listener stops before touching the label.
        World* cw = World::Current();
        if (!cw)
            return;
        auto& audio = cw->GetService<AudioSystem>();
        if (on)
            audio.PlayMusic(AudioClipAssets::TryLoad(cw->GetService<Engine::Assets>(), "Music_Loop"), 0.6f);
        else
            audio.StopMusic();
        if (Label* l = musicRef.Get())
            l->SetText(on ? "Music loop: playing (150 bpm, 8 bars)" : "Music loop: off");
    });
}

void BuildGallery(World& w)
{
    // Has to come before any builder, because Art looks sprites up by the names registered here.
    auto* assets = w.CreateGameObject("Gallery Assets")->AddComponent<GalleryAssets>();
    assets->Register(w, w.GetService<RenderSystem>().BackendAs<NullRenderBackend>() == nullptr,
                     w.GetService<AudioSystem>().Recorder() == nullptr);

    // An orthographic camera whose world units are the screen's pixels, origin bottom-left.
    GameObject* camObj = w.CreateGameObject("Main Camera");
    camObj->SetTag("MainCamera");
    // Centred at (640, 360) with a half height of 360, the camera sees exactly 0 to 720 in height.
    // From z = -500 the head lies about 414 to 586 away, well between the clip planes.
    camObj->transform().SetPosition(Vector3(ScreenWidth * 0.5f, ScreenHeight * 0.5f, -500.0f));
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographicSize(ScreenHeight * 0.5f);
    cam->SetClipPlanes(0.3f, 2000.0f);
    cam->SetBackgroundColor(BackgroundColor);

    // Made before the widgets, whose listeners take a Ref to it.
    Shared* shared = w.CreateGameObject("Gallery Audio")->AddComponent<Shared>();
    shared->sfx = Ref<AudioSource>(shared->gameObject().AddComponent<AudioSource>());

    GameObject* canvasObj = w.CreateGameObject("Gallery Canvas");
    auto* scaler = canvasObj->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution(Vector2(ScreenWidth, ScreenHeight));
    // Expand keeps the canvas at least as large as the reference in both directions, so a window
    // of another shape adds room and cuts off no card.
    scaler->SetMatchMode(ScreenMatchMode::Expand);
    auto* canvas = canvasObj->AddComponent<Canvas>();
    RectTransform& root = canvas->GetRectTransform();

    TextBox(root, "Header Title", "Engine gallery", Margin, Margin, 400.0f, 34.0f, 28.0f, TextColor,
            TextAnchor::MiddleLeft, true);
    TextBox(root, "Header Hint", "Every widget, text, art, mesh and sound the engine draws — a developer’s test bed",
            Margin, Margin + 34.0f, 900.0f, 18.0f, 14.0f, MutedColor);

    const Ref<Shared> sharedRef(shared);
    // The widgets come before the head they recolour. This works because the shared component is
    // filled in by BuildHead and is read when a toggle is clicked.
    BuildWidgets(w, root, sharedRef);
    BuildText(w, root);
    BuildArt(w, root);
    BuildHead(w, root, sharedRef);
    BuildStick(w, root);

    // The value must be exactly 1; an unset variable or any other text leaves the scripted player
    // out.
    if (const char* script = std::getenv(GalleryScriptVariable); script && std::string(script) == "1")
    {
        auto* player = w.CreateGameObject("Gallery Script")->AddComponent<GalleryScriptPlayer>();
        // Targets are found by object name, so this has to follow the builders that create them. A
        // name that is not found gives an empty Ref, which the player accepts.
        auto rectOf = [&w](const char* name) {
            GameObject* go = w.FindByName(name);
            return go ? Ref<RectTransform>(go->GetComponent<RectTransform>()) : Ref<RectTransform>();
        };
        player->field = rectOf(GalleryNames::InputField);
        player->burst = rectOf(GalleryNames::BurstButton);
        player->stick = rectOf(GalleryNames::Joystick);
        Log::Info("[Gallery] Scripted input is on");
    }
}
} // namespace

void RegisterGalleryScene(World& world)
{
    // The builder works on the world passed to it and captures nothing, so it does not depend on
    // the reference given to this function.
    world.GetScenes().Register(GallerySceneName, [](World& w) { BuildGallery(w); });
}

} // namespace Showcase
