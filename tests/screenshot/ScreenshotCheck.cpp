// Checks a screenshot of the engine demo scene against the world it shows. The demo is replayed
// headless with the same seed for the same fixed steps as `nemora --screenshot` takes, then the
// PNG's pixels must show: each mover's circle in its colour at its centre (where no other circle's
// rim makes the answer ambiguous), the arena's edges, the lit preview head with its white eyes, the
// caption panel's text and the world-space label, over the camera's background.
// Usage: screenshot_check FRAME.png SECONDS SEED

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/Core/World.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Image.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/ShapeRenderer.h"
#include "showcase/EngineDemoScene.h"

using namespace Engine;

namespace
{
int failures = 0;

void Check(bool ok, const std::string& what)
{
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    if (!ok)
        ++failures;
}

bool Near(Color32 a, Color32 b, int tol)
{
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// The pixel under a screen point (origin bottom-left) in an image whose rows run top to bottom.
Color32 At(const Image& img, Vector2 screen)
{
    const int x = static_cast<int>(std::floor(screen.x));
    const int row = static_cast<int>(std::floor(static_cast<float>(img.Height()) - screen.y));
    return img.GetPixel(x, row);
}

int CountIn(const Image& img, Vector2 min, Vector2 max, const std::function<bool(Color32)>& pred)
{
    int n = 0;
    for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
        for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x)
            if (pred(At(img, Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f))))
                ++n;
    return n;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: %s FRAME.png SECONDS SEED\n", argv[0]);
        return 2;
    }
    const Image img = Image::LoadPng(argv[1]);
    const double at = std::atof(argv[2]);
    const auto seed = static_cast<std::uint64_t>(std::strtoull(argv[3], nullptr, 10));
    Check(img.Width() == 1280 && img.Height() == 720, "the frame is 1280 x 720");
    if (img.Empty())
        return 1;

    WorldOptions wo;
    wo.seed = seed;
    World world(std::move(wo));
    Showcase::RegisterEngineDemoScene(world);
    if (!world.LoadSceneNow(Showcase::EngineDemoSceneName))
        return 2;
    world.GetService<RenderSystem>().SetDrawing(true); // the null back end: camera rigs move as in the window
    const float step = 1.0f / 60.0f;
    const auto frames = static_cast<std::uint64_t>(std::max(1.0, std::ceil(at / step - 1e-6)));
    for (std::uint64_t i = 0; i < frames; ++i)
        world.Tick(step);

    Camera* cam = Camera::Main();
    Check(cam != nullptr, "the demo has a main camera");
    if (!cam)
        return 1;
    const Color32 background = Colors::ToColor32(cam->BackgroundColor());
    const float ppu = cam->MakeView().PixelsPerUnit(10.0f);

    // Background present, but the frame is not blank.
    const int bg = CountIn(img, {0, 0}, {1280, 720}, [&](Color32 c) { return Near(c, background, 2); });
    Check(bg > 1280 * 720 / 3 && bg < 1280 * 720 * 95 / 100,
          "background covers " + std::to_string(100 * bg / (1280 * 720)) + "% of the frame (a third to 95%)");

    // Movers: the topmost circle at each centre, unless some circle's rim passes close by.
    struct Disc
    {
        Vector2 centre;
        float radius;
        Color32 color;
    };
    std::vector<Disc> discs;
    std::vector<Vector2> edges[2];
    for (ShapeRenderer* s : world.FindObjectsOfType<ShapeRenderer>(false))
    {
        if (s->Shape() == ShapeKind::Circle)
            discs.push_back(Disc{Vector2(cam->WorldToScreenPoint(s->transform().Position())), s->Radius() * ppu,
                                 Colors::ToColor32(s->GetColor())});
        else if (s->Shape() == ShapeKind::Line)
        {
            edges[0].push_back(Vector2(cam->WorldToScreenPoint(Math::XY0(s->LineStart()))));
            edges[1].push_back(Vector2(cam->WorldToScreenPoint(Math::XY0(s->LineEnd()))));
        }
    }
    Check(discs.size() == 300, "300 movers in the replayed world");
    int checked = 0, matched = 0;
    for (const Disc& d : discs)
    {
        if (d.centre.x < 2 || d.centre.y < 2 || d.centre.x > 1278 || d.centre.y > 718)
            continue;
        if (d.centre.x < 400 && d.centre.y > 720 - 100) // under the caption panel's shade
            continue;
        const Disc* top = nullptr;
        bool ambiguous = false;
        for (const Disc& o : discs)
        {
            const float dist = glm::length(o.centre - d.centre);
            if (std::fabs(dist - o.radius) < 1.5f)
                ambiguous = true;
            else if (dist < o.radius)
                top = &o; // later circles are drawn over earlier ones
        }
        if (ambiguous || !top)
            continue;
        ++checked;
        if (Near(At(img, d.centre), top->color, 6))
            ++matched;
    }
    Check(checked >= 150, std::to_string(checked) + " mover centres unambiguous (at least 150)");
    Check(matched * 100 >= checked * 97,
          std::to_string(matched) + " of " + std::to_string(checked) + " mover centres show their colour (97%)");

    // The arena's four edges, at their midpoints.
    int edgeHits = 0;
    for (std::size_t i = 0; i < edges[0].size(); ++i)
        if (Near(At(img, (edges[0][i] + edges[1][i]) * 0.5f), Color32{140, 158, 204, 255}, 6))
            ++edgeHits;
    Check(edges[0].size() == 4 && edgeHits == 4, std::to_string(edgeHits) + " of 4 arena edges drawn");

    // The preview head: lit green skin at its centre, white eyes somewhere on it.
    GameObject* head = world.FindByName("Preview Head");
    Check(head != nullptr, "the preview head exists");
    if (head)
    {
        const Vector2 c(cam->WorldToScreenPoint(head->transform().Position()));
        const Color32 skin = At(img, c + Vector2(0.0f, -25.0f));
        Check(skin.g > skin.r + 40 && skin.g > skin.b + 40, "the head's lower half is green skin");
        // Inside the head's outline only (its bounding box corners are background).
        const float r = 9.0f * ppu * 0.95f;
        int white = 0, dark = 0;
        for (int y = static_cast<int>(c.y - r); y <= static_cast<int>(c.y + r); ++y)
            for (int x = static_cast<int>(c.x - r); x <= static_cast<int>(c.x + r); ++x)
            {
                const Vector2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                if (glm::length(p - c) > r)
                    continue;
                const Color32 px = At(img, p);
                white += px.r > 220 && px.g > 220 && px.b > 220;
                dark += px.r < 70 && px.g < 40 && px.b < 40;
            }
        Check(white > 40, std::to_string(white) + " white eye pixels on the head (more than 40)");
        Check(dark > 40, std::to_string(dark) + " dark pupil and mouth pixels on the head (more than 40)");
    }
    GameObject* label = world.FindByName("Head Label");
    if (label)
    {
        const Vector2 c(cam->WorldToScreenPoint(label->transform().Position()));
        const int ink = CountIn(img, c - Vector2(60.0f, 15.0f), c + Vector2(60.0f, 15.0f),
                                [](Color32 p) { return p.r > 200 && p.g > 200 && p.b > 200; });
        Check(ink > 60, std::to_string(ink) + " white label pixels under the head (more than 60)");
        const int outline = CountIn(img, c - Vector2(60.0f, 15.0f), c + Vector2(60.0f, 15.0f),
                                    [](Color32 p) { return p.r < 8 && p.g < 8 && p.b < 8; });
        Check(outline > 60, std::to_string(outline) + " black outline pixels around the label (more than 60)");
    }

    // The caption panel, top-left: white title and yellow subtitle over a dark panel.
    const int title = CountIn(img, {32, 720 - 60}, {400, 720 - 20}, [](Color32 p) { return p.r > 220 && p.g > 220 && p.b > 220; });
    const int subtitle =
        CountIn(img, {32, 720 - 90}, {400, 720 - 60}, [](Color32 p) { return p.r > 200 && p.g > 170 && p.b < 120; });
    Check(title > 300, std::to_string(title) + " white caption pixels (more than 300)");
    Check(subtitle > 150, std::to_string(subtitle) + " yellow subtitle pixels (more than 150)");
    const Color32 panel = At(img, {24.0f, 720.0f - 90.0f});
    Check(panel.r < background.r && panel.b < background.b, "the caption panel darkens what is under it");

    std::printf("%s\n", failures == 0 ? "screenshot check passed" : "screenshot check FAILED");
    return failures == 0 ? 0 : 1;
}
