// Checks a screenshot of the Gallery scene against the world it shows. The scene is replayed
// headless, with its scripted player, for the same fixed steps as `nemora --screenshot` takes;
// then the PNG's pixels must show: the English and the Russian sample lines and the typed text as
// ink of their labels' colours inside their rects, the turning head as a shaded blob of the
// sphere's size over its card, the joystick knob where the drag left it (away from the base's
// centre), the fill bar filled to the replayed fill amount and no further, and the radial gauge
// covering that share of its disc.
// Usage: gallery_screenshot_check FRAME.png SECONDS
//        gallery_screenshot_check --self-test FRAME.png SECONDS
// The self-test first requires the frame to pass, then doctors copies of it (blank, black, text
// wiped, head wiped, knob wiped, bar full, bar empty, gauge wiped) and requires each to fail the check it breaks.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Assets/Assets.h"
#include "engine/Core/World.h"
#include "engine/Platform/Paths.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Image.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/ShapeRenderer.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Joystick.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "showcase/GalleryScene.h"
#include "tests/screenshot/ScreenshotPixels.h"

using namespace Engine;
using namespace ScreenshotPixels;

namespace
{
constexpr float HeadRadius = 86.0f; // the scene's sphere radius, in pixels through its 1:1 camera

struct TextExpectation
{
    std::string what;
    Rect rect;
    Color32 color;
    int minInk; // pixels of the label's colour the text must leave at least
};

// Everything the frame must show, read from the replayed world.
struct Expectation
{
    Color32 background;
    std::vector<TextExpectation> texts;
    Vector2 headCentre{0.0f};
    float headRadius = 0.0f;
    Color32 backdrop;
    Rect stickBase;
    Vector2 knobCentre{0.0f};
    float knobRadius = 0.0f;
    Rect fillTrack;
    float fill = 0.0f;
    Color32 fillColor;
    Color32 trackColor;
    Rect gauge;
    float gaugeFill = 0.0f;
    Color32 gaugeColor;
};

Rect Grow(const Rect& r, float by) { return Rect{r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

Rect ScreenRectOf(World& w, const char* name)
{
    GameObject* go = w.FindByName(name);
    auto* rt = go ? go->GetComponent<UI::RectTransform>() : nullptr;
    return rt ? rt->ScreenRect() : Rect{};
}

bool Replay(double at, Expectation& e)
{
    World world;
    world.GetService<Engine::Assets>().SetRoot(Paths::AssetRoot());
    Showcase::RegisterGalleryScene(world);
    if (!world.LoadSceneNow(Showcase::GallerySceneName))
        return false;
    world.GetService<RenderSystem>().SetDrawing(true); // the null back end: canvases lay out and draw as in the window
    const float step = 1.0f / 60.0f;
    const auto frames = static_cast<std::uint64_t>(std::max(1.0, std::ceil(at / step - 1e-6)));
    for (std::uint64_t i = 0; i < frames; ++i)
        world.Tick(step);

    Camera* cam = Camera::Main();
    GameObject* head = world.FindByName(Showcase::GalleryNames::Head);
    GameObject* backdrop = world.FindByName(Showcase::GalleryNames::HeadBackdrop);
    GameObject* stick = world.FindByName(Showcase::GalleryNames::Joystick);
    GameObject* bar = world.FindByName(Showcase::GalleryNames::FillBar);
    GameObject* field = world.FindByName(Showcase::GalleryNames::InputField);
    if (!cam || !head || !backdrop || !stick || !bar || !field)
        return false;
    e.background = Colors::ToColor32(cam->BackgroundColor());

    auto text = [&](const char* name, const char* what, int minInk) {
        GameObject* go = world.FindByName(name);
        auto* label = go ? go->GetComponent<UI::Label>() : nullptr;
        if (label)
            e.texts.push_back(TextExpectation{what, ScreenRectOf(world, name), Colors::ToColor32(label->GetColor()), minInk});
        return label != nullptr;
    };
    if (!text(Showcase::GalleryNames::EnglishSample, "english text", 500) ||
        !text(Showcase::GalleryNames::RussianSample, "russian text", 500))
        return false;
    auto* input = field->GetComponent<UI::InputField>();
    if (!input || !input->TextComponent() || input->Text().empty())
        return false; // the scripted typing did not arrive: the replay itself is wrong
    UI::Label* typed = input->TextComponent();
    e.texts.push_back(TextExpectation{"typed text", typed->GetRectTransform().ScreenRect(),
                                      Colors::ToColor32(typed->GetColor()), 120});

    e.headCentre = Vector2(cam->WorldToScreenPoint(head->transform().Position()));
    e.headRadius = HeadRadius;
    e.backdrop = Colors::ToColor32(backdrop->GetComponent<ShapeRenderer>()->GetColor());

    auto* joystick = stick->GetComponent<UI::Joystick>();
    e.stickBase = stick->GetComponent<UI::RectTransform>()->ScreenRect();
    const Rect knob = joystick->Handle()->ScreenRect();
    e.knobCentre = knob.Center();
    e.knobRadius = knob.width * 0.5f;

    auto* fill = bar->GetComponent<UI::Image>();
    e.fillTrack = ScreenRectOf(world, "Fill Track");
    e.fill = fill->FillAmount();
    e.fillColor = Colors::ToColor32(fill->GetColor());
    GameObject* track = world.FindByName("Fill Track");
    e.trackColor = Colors::ToColor32(track->GetComponent<UI::Image>()->GetColor());

    GameObject* gauge = world.FindByName("Fill Gauge Fill");
    auto* gaugeImage = gauge ? gauge->GetComponent<UI::Image>() : nullptr;
    if (!gaugeImage)
        return false;
    e.gauge = ScreenRectOf(world, "Fill Gauge Fill");
    e.gaugeFill = gaugeImage->FillAmount();
    e.gaugeColor = Colors::ToColor32(gaugeImage->GetColor());
    return true;
}

std::set<std::string> RunChecks(const Image& img, const Expectation& e, bool print)
{
    Checker c(print);
    c.Check(img.Width() == 1280 && img.Height() == 720, "frame", std::to_string(img.Width()) + " x " +
                                                                 std::to_string(img.Height()) + " (1280 x 720)");
    if (img.Width() != 1280 || img.Height() != 720)
        return c.Failed();

    // The dark background shows in the margins, and the frame is not one colour.
    const int bg = Count(img, Rect{0, 0, 1280, 720}, [&](Color32 p) { return Diff(p, e.background) <= 3; });
    const int margins = Count(img, Rect{0, 0, 1280, 16}, [&](Color32 p) { return Diff(p, e.background) <= 3; });
    c.Check(margins >= 1280 * 16 * 95 / 100 && bg >= 1280 * 720 / 10 && bg <= 1280 * 720 * 7 / 10, "background",
            std::to_string(100 * bg / (1280 * 720)) + "% of the frame (10 to 70%), bottom margin " +
                std::to_string(100 * margins / (1280 * 16)) + "% (95%)");

    // Text: enough ink of the label's colour inside its rect, but not a filled block; starting at
    // the left, as the labels are left-aligned.
    for (const TextExpectation& t : e.texts)
    {
        auto ink = [&](Color32 p) { return Diff(p, t.color) <= 40; };
        const int n = Count(img, t.rect, ink);
        const int area = static_cast<int>(t.rect.width * t.rect.height);
        const int left = Count(img, Rect{t.rect.x, t.rect.y, t.rect.width * 0.25f, t.rect.height}, ink);
        c.Check(n >= t.minInk && n <= area * 35 / 100 && left >= t.minInk / 8, t.what,
                std::to_string(n) + " ink pixels in a " + std::to_string(area) + "-pixel rect (at least " +
                    std::to_string(t.minInk) + ", at most 35%), " + std::to_string(left) + " in its left quarter");
    }

    // The head: a blob over its card, the sphere's size, shaded by the light, with its white eyes.
    {
        const float r = e.headRadius;
        int inside = 0, covered = 0, blob = 0, ring = 0, ringClear = 0, white = 0;
        int lo = 255, hi = 0;
        ForEach(Rect{e.headCentre.x - 1.4f * r, e.headCentre.y - 1.4f * r, 2.8f * r, 2.8f * r}, [&](float x, float y) {
            const float d = glm::length(Vector2(x, y) - e.headCentre);
            const Color32 p = At(img, x, y);
            const bool off = Diff(p, e.backdrop) > 12;
            if (d <= 1.4f * r)
                blob += off;
            if (d <= 0.92f * r)
            {
                ++inside;
                covered += off;
                const int lum = (p.r * 3 + p.g * 6 + p.b) / 10;
                lo = std::min(lo, lum);
                hi = std::max(hi, lum);
                white += p.r > 225 && p.g > 225 && p.b > 225;
            }
            else if (d >= 1.12f * r && d <= 1.35f * r)
            {
                ++ring;
                ringClear += Diff(p, e.backdrop) <= 4;
            }
        });
        const float disc = 3.14159265f * r * r;
        c.Check(inside > 0 && covered >= inside * 97 / 100, "mesh",
                std::to_string(covered) + " of " + std::to_string(inside) + " pixels inside the silhouette drawn (97%)");
        c.Check(blob >= disc * 0.85f && blob <= disc * 1.15f, "mesh",
                "blob of " + std::to_string(blob) + " pixels, the sphere's disc is " +
                    std::to_string(static_cast<int>(disc)) + " (within 15%)");
        c.Check(ring > 0 && ringClear >= ring * 95 / 100, "mesh",
                std::to_string(ringClear) + " of " + std::to_string(ring) + " pixels just outside it show the card (95%)");
        c.Check(hi - lo >= 40, "mesh", "lit shading spans " + std::to_string(hi - lo) + " levels (at least 40)");
        c.Check(white >= 40, "mesh", std::to_string(white) + " white eye pixels (at least 40)");
    }

    // The knob: its coral pixels are centred where the replay put it, away from the base's centre.
    {
        auto coral = [](Color32 p) { return p.r > 170 && p.r - p.b > 70 && p.g > 80 && p.g < 165 && p.b < 140; };
        double sx = 0, sy = 0;
        int n = 0;
        ForEach(Grow(e.stickBase, 40.0f), [&](float x, float y) {
            if (coral(At(img, x, y)))
            {
                sx += x;
                sy += y;
                ++n;
            }
        });
        const float knobArea = 3.14159265f * e.knobRadius * e.knobRadius;
        const Vector2 centroid = n ? Vector2(static_cast<float>(sx / n), static_cast<float>(sy / n)) : Vector2(-1e4f);
        const float expectedShift = glm::length(e.knobCentre - e.stickBase.Center());
        const float shift = glm::length(centroid - e.stickBase.Center());
        const float error = glm::length(centroid - e.knobCentre);
        c.Check(n >= knobArea * 0.6f && n <= knobArea * 1.3f, "joystick",
                std::to_string(n) + " knob pixels (a " + std::to_string(static_cast<int>(knobArea)) + "-pixel disc)");
        c.Check(expectedShift >= 12.0f && shift >= 12.0f && error <= 4.0f, "joystick",
                "knob centred " + std::to_string(shift) + " px from the base's centre (replay: " +
                    std::to_string(expectedShift) + ", at least 12), " + std::to_string(error) +
                    " px from where the replay has it (at most 4)");
    }

    // The fill bar: fill colour up to the fill amount, the track beyond, along its middle row.
    {
        const float y = e.fillTrack.y + e.fillTrack.height * 0.5f;
        const float edge = e.fillTrack.x + e.fillTrack.width * e.fill;
        int filledLeft = 0, left = 0, emptyRight = 0, right = 0;
        for (float x = e.fillTrack.x + 1.5f; x < e.fillTrack.x + e.fillTrack.width - 1.0f; x += 1.0f)
        {
            const Color32 p = At(img, x, y);
            if (x < edge - 2.0f)
            {
                ++left;
                filledLeft += Diff(p, e.fillColor) <= 8;
            }
            else if (x > edge + 2.0f)
            {
                ++right;
                emptyRight += Diff(p, e.trackColor) <= 8;
            }
        }
        c.Check(e.fill > 0.15f && e.fill < 0.9f, "fill", "replayed fill amount " + std::to_string(e.fill) + " (partial)");
        c.Check(left > 0 && right > 0 && filledLeft >= left * 95 / 100 && emptyRight >= right * 95 / 100, "fill",
                std::to_string(filledLeft) + " of " + std::to_string(left) + " columns filled before the edge, " +
                    std::to_string(emptyRight) + " of " + std::to_string(right) + " empty after it (95%)");
    }

    // The radial gauge: its colour over the fill amount's share of the disc (rim kept out).
    {
        const Vector2 centre = e.gauge.Center();
        const float r = e.gauge.width * 0.5f - 2.0f;
        int disc = 0, painted = 0;
        ForEach(e.gauge, [&](float x, float y) {
            if (glm::length(Vector2(x, y) - centre) > r)
                return;
            ++disc;
            painted += Diff(At(img, x, y), e.gaugeColor) <= 12;
        });
        const float share = disc > 0 ? static_cast<float>(painted) / static_cast<float>(disc) : 0.0f;
        c.Check(disc > 0 && std::fabs(share - e.gaugeFill) <= 0.08f, "gauge",
                std::to_string(share) + " of the disc painted, replayed fill amount " + std::to_string(e.gaugeFill) +
                    " (within 0.08)");
    }
    return c.Failed();
}

int SelfTest(const Image& frame, const Expectation& e)
{
    int problems = 0;
    const auto original = RunChecks(frame, e, false);
    if (!original.empty())
    {
        std::printf("FAIL the original frame does not pass\n");
        return 1;
    }
    struct Variant
    {
        const char* name;
        std::function<void(Image&)> doctor;
        const char* mustFail; // the check that must catch it
    };
    const Color32 black{0, 0, 0, 255};
    const Variant variants[] = {
        {"blank background", [&](Image& img) { img.Fill(e.background); }, "english text"},
        {"black frame", [&](Image& img) { img.Fill(black); }, "background"},
        {"english line wiped", [&](Image& img) { Paint(img, e.texts[0].rect, e.backdrop); }, "english text"},
        {"russian line wiped", [&](Image& img) { Paint(img, e.texts[1].rect, e.backdrop); }, "russian text"},
        {"typed text wiped", [&](Image& img) { Paint(img, e.texts[2].rect, e.backdrop); }, "typed text"},
        {"head wiped",
         [&](Image& img) {
             Paint(img, Grow(Rect{e.headCentre.x, e.headCentre.y, 0, 0}, e.headRadius * 1.05f), e.backdrop);
         },
         "mesh"},
        {"knob wiped", [&](Image& img) { Paint(img, Grow(e.stickBase, 30.0f), e.background); }, "joystick"},
        {"bar full", [&](Image& img) { Paint(img, e.fillTrack, e.fillColor); }, "fill"},
        {"bar empty", [&](Image& img) { Paint(img, e.fillTrack, e.trackColor); }, "fill"},
        {"gauge wiped", [&](Image& img) { Paint(img, e.gauge, e.trackColor); }, "gauge"},
    };
    for (const Variant& v : variants)
    {
        Image img = frame;
        v.doctor(img);
        const auto failed = RunChecks(img, e, false);
        const bool caught = failed.count(v.mustFail) != 0;
        std::printf("%s %s: rejected by the %s check%s\n", caught ? "ok  " : "FAIL", v.name, v.mustFail,
                    caught ? "" : " (it passed)");
        problems += caught ? 0 : 1;
    }
    std::printf("%s\n", problems == 0 ? "self-test passed" : "self-test FAILED");
    return problems == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    const bool selfTest = argc == 4 && std::strcmp(argv[1], "--self-test") == 0;
    if (argc != 3 && !selfTest)
    {
        std::fprintf(stderr, "usage: %s [--self-test] FRAME.png SECONDS\n", argv[0]);
        return 2;
    }
    const char* file = argv[selfTest ? 2 : 1];
    const double at = std::atof(argv[selfTest ? 3 : 2]);
    const Image img = Image::LoadPng(file);
    if (img.Empty())
    {
        std::printf("FAIL frame: %s could not be read\n", file);
        return 1;
    }
    Expectation e;
    if (!Replay(at, e))
    {
        std::printf("FAIL replay: the gallery could not be replayed with its scripted player (is %s=1 set?)\n",
                    Showcase::GalleryScriptVariable);
        return 2;
    }
    if (selfTest)
        return SelfTest(img, e);
    const auto failed = RunChecks(img, e, true);
    std::printf("%s\n", failed.empty() ? "screenshot check passed" : "screenshot check FAILED");
    return failed.empty() ? 0 : 1;
}
