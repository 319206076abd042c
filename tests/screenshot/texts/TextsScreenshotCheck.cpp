// Checks a screenshot of the arena (its HUD in play, or one of the match panels open) for texts that
// collide, at the window size it was taken at. The scene is replayed headless for the same seed,
// size and fixed steps as `nemora --screenshot` takes, and the frame's draw list (what the window
// drew, in drawing order) gives every text drawn, on the screen and in the world (names over the
// worms, floating score numbers), with the box the back end draws its block in. Then:
//   overlap   no two texts a player can see share any pixel of their boxes (a text counts as unseen
//             where an opaque card drawn after it covers it);
//   fit       every label on the screen holds its text inside its rect (long texts ellipsised);
//   strokes   from the pixels: every text drawn on the screen that nothing covers shows each of its
//             strokes where its block is drawn, in its colour (so an underscore, a descender or a
//             letter that the drawing loses fails);
//   clear     from the pixels: around the strokes of such a text on the screen there is only its own
//             ground, one colour (so another text, a picture or the world under or across it fails);
//   opaque    from the pixels: every card a text sits on is one colour wherever nothing is drawn on
//             it (so the world does not show through it);
//   above     no world item is drawn over a floating number (it flies over every worm and effect);
//   panel     the mode's panel is open and settled (goal, timeup, revive, results), or none is and
//             the match runs (hud).
// Usage: texts_screenshot_check [--self-test] MODE FRAME.png SECONDS SEED WIDTHxHEIGHT
//   MODE: hud ("Playground" with the autopilot), goal ("MatchPanelsGoal"), timeup
//   ("MatchPanelsTimeUp"), revive or results ("MatchPanelsDeath").
// The self-test requires the frame to pass and then each doctored copy of it (another text's
// strokes painted across a text, an underscore rubbed out, the world painted through a card) to fail
// the check it breaks. Exit 0: passed; 1: a check failed; 2: bad usage, or a replay without the
// expected screen.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/DrawItem.h"
#include "engine/Render/FontLibrary.h"
#include "engine/Render/Image.h"
#include "engine/Render/NullRenderBackend.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Sdl/SdlRenderBackend.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundScene.h"
#include "game/Playground/PlaygroundState.h"
#include "game/UI/Playground/RevivePanel.h"
#include "game/UI/Playground/UIGameOverPanel.h"
#include "game/UI/Playground/UIPlayground.h"
#include "game/UI/Playground/UITaskResultPanel.h"
#include "showcase/MatchPanelsScene.h"
#include "tests/screenshot/MatchReplay.h"
#include "tests/screenshot/ScreenshotGlyphs.h"
#include "tests/screenshot/ScreenshotPixels.h"

using namespace Engine;
using namespace ScreenshotPixels;

namespace
{

// What the back end draws for one item: its box on the screen (origin bottom-left) and, for a
// text, where its rasterised block lands and at which size.
struct Drawn
{
    std::size_t index = 0; // in drawing order
    const DrawItem* item = nullptr;
    Rect box;
    bool bText = false;
    bool bWorld = false;    // drawn through the camera
    bool bUnderHud = false; // a world item, or a screen text under the HUD (the names over the worms)
    // Text only.
    std::string text;
    Color32 color{};
    float alpha = 1.0f;
    int pixels = 0;        // the rasterised size
    float scale = 1.0f;    // screen pixels per rasterised pixel
    bool bUpright = false; // drawn unturned
    int left = 0, top = 0; // the glyphs' top-left corner in PNG pixels
    bool bOneLine = true;
    // A sliced picture (its nine slices drawn as one): a card or a pill that texts may sit on.
    bool bPlate = false;
    // A plate drawn nearly opaque: it hides what is drawn before it.
    bool bCard = false;
    std::size_t last = 0; // the index of its last slice
    Vector2 corner{0.0f}; // the size of its first (corner) slice: where its rounding lies
};

using ScreenshotGlyphs::Mask;

Rect Bounds(const std::vector<Vector2>& points, float height)
{
    Vector2 lo(1e9f), hi(-1e9f);
    for (const Vector2& p : points)
    {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Target pixels (top-left origin) to screen pixels (bottom-left).
    return Rect{lo.x, height - hi.y, hi.x - lo.x, hi.y - lo.y};
}

bool Intersects(const Rect& a, const Rect& b, Rect* out = nullptr)
{
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 - x0 < 1.0f || y1 - y0 < 1.0f)
        return false;
    if (out != nullptr)
        *out = Rect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

bool Contains(const Rect& outer, const Rect& inner)
{
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

// The frame's items as the window's back end places them.
std::vector<Drawn> Place(const NullRenderBackend& frame, FontLibrary& fonts)
{
    const Vector2 screen = frame.LastScreenSize();
    Matrix4 screenToTarget(1.0f);
    screenToTarget[1][1] = -1.0f;
    screenToTarget[3][1] = screen.y;
    const CameraView* camera = frame.LastCameras().empty() ? nullptr : &frame.LastCameras().front();
    Matrix4 camToPixels(1.0f);
    if (camera != nullptr)
    {
        const Rect& r = camera->pixelRect;
        const Matrix4 ndcToScreen =
            glm::translate(Matrix4(1.0f), Vector3(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f)) *
            glm::scale(Matrix4(1.0f), Vector3(r.width * 0.5f, r.height * 0.5f, 1.0f));
        camToPixels = screenToTarget * ndcToScreen * camera->viewProjection;
    }
    std::vector<Drawn> out;
    const std::vector<DrawItem>& items = frame.LastItems();
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        const DrawItem& d = items[i];
        Drawn w;
        w.index = i;
        w.item = &d;
        w.bWorld = d.space == DrawSpace::World;
        if (w.bWorld && (camera == nullptr || !camera->Sees(d.objectLayer)))
            continue;
        const Matrix4 m = (w.bWorld ? camToPixels : screenToTarget) * d.model;
        std::vector<Vector2> corners;
        const auto quad = [&](Vector2 size, Vector2 pivot)
        {
            for (const Vector2 c : {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)})
            {
                Vector2 p;
                if (SdlRenderBackend::Project(m, (c - pivot) * size, p))
                    corners.push_back(p);
            }
        };
        switch (d.kind)
        {
        case DrawKind::Sprite:
        case DrawKind::RoundedRect: quad(d.size, d.pivot); break;
        case DrawKind::Circle:
        case DrawKind::Ring: quad(Vector2(2.0f * d.radius), Vector2(0.5f)); break;
        case DrawKind::Line:
        {
            const Vector2 lo = glm::min(d.a, d.b) - Vector2(d.thickness * 0.5f);
            const Vector2 hi = glm::max(d.a, d.b) + Vector2(d.thickness * 0.5f);
            for (const Vector2 c : {lo, hi, Vector2(lo.x, hi.y), Vector2(hi.x, lo.y)})
            {
                Vector2 p;
                if (SdlRenderBackend::Project(m, c, p))
                    corners.push_back(p);
            }
            break;
        }
        case DrawKind::Mesh:
            if (d.mesh)
                for (const Vector3& v : d.mesh->positions)
                {
                    const Vector4 c = m * Vector4(v, 1.0f);
                    if (c.w > Math::Epsilon)
                        corners.emplace_back(c.x / c.w, c.y / c.w);
                }
            break;
        case DrawKind::Geometry:
            for (const Vertex2D& v : d.vertices)
            {
                Vector2 p;
                if (SdlRenderBackend::Project(m, v.position, p))
                    corners.push_back(p);
            }
            break;
        case DrawKind::Text:
        {
            Vector2 o, px, py;
            if (!SdlRenderBackend::Project(m, {0.0f, 0.0f}, o) || !SdlRenderBackend::Project(m, {1.0f, 0.0f}, px) ||
                !SdlRenderBackend::Project(m, {0.0f, 1.0f}, py))
                continue;
            const float pplX = glm::length(px - o), pplY = glm::length(py - o);
            const float wanted = d.textStyle.size * pplY;
            if (!(wanted >= 1.0f) || pplX <= Math::Epsilon || d.text.empty())
                continue;
            const int size = SdlRenderBackend::SnapTextSize(wanted);
            const float k = wanted / static_cast<float>(size);
            const int wrap =
                d.textStyle.wrapWidth > 0.0f ? static_cast<int>(std::lround(d.textStyle.wrapWidth * pplX / k)) : 0;
            const auto lines = fonts.Layout(d.text, size, d.textStyle.bold, d.textStyle.italic, static_cast<float>(wrap));
            float width = 0.0f, inked = 0.0f;
            for (const std::string& l : lines)
            {
                width = std::max(width, std::floor(fonts.MeasureLine(l, size, d.textStyle.bold, d.textStyle.italic)));
                // Trailing spaces take room in the block but draw nothing.
                const std::string shown = l.substr(0, l.find_last_not_of(' ') + 1);
                inked = std::max(inked, std::floor(fonts.MeasureLine(shown, size, d.textStyle.bold, d.textStyle.italic)));
            }
            const int outline =
                d.textStyle.outline > 0.0f ? std::max(1, static_cast<int>(std::lround(d.textStyle.outline / k))) : 0;
            const float bw = width * k;
            const float bh = static_cast<float>(lines.size()) *
                             static_cast<float>(fonts.LineHeight(size, d.textStyle.bold, d.textStyle.italic)) * k;
            const Vector2 xdir = (px - o) / pplX;
            const Vector2 up = (py - o) / std::max(pplY, Math::Epsilon);
            const Vector2 centre = o + xdir * ((0.5f - d.pivot.x) * bw) + up * ((0.5f - d.pivot.y) * bh);
            const float grow = static_cast<float>(outline) * k;
            const Vector2 half(bw * 0.5f + grow, bh * 0.5f + grow);
            corners = {centre - half, centre + half - xdir * ((width - inked) * k)};
            w.bText = true;
            w.text = d.text;
            w.color = Colors::ToColor32(d.color);
            w.alpha = d.color.a;
            w.pixels = size;
            w.bOneLine = lines.size() == 1;
            w.bUpright = std::fabs(xdir.y) < 1e-3f;
            const bool native = std::fabs(k - 1.0f) < 0.02f;
            w.scale = native ? 1.0f : k;
            // The rasterised block is drawn centred (on whole pixels at its own size); its glyphs
            // start one outline in.
            const float tw = (width + 2.0f * static_cast<float>(outline)) * w.scale;
            const float th = (static_cast<float>(lines.size()) *
                                  static_cast<float>(fonts.LineHeight(size, d.textStyle.bold, d.textStyle.italic)) +
                              2.0f * static_cast<float>(outline)) *
                             w.scale;
            const float inset = static_cast<float>(outline) * w.scale;
            w.left = static_cast<int>(native ? std::lround(centre.x - tw * 0.5f) + outline
                                             : std::lround(centre.x - tw * 0.5f + inset));
            w.top = static_cast<int>(native ? std::lround(centre.y - th * 0.5f) + outline
                                            : std::lround(centre.y - th * 0.5f + inset));
            break;
        }
        }
        if (corners.empty())
            continue;
        w.box = Bounds(corners, screen.y);
        if (d.clip && !w.bText)
        {
            Rect clipped;
            if (!Intersects(w.box, d.clipRect, &clipped))
                continue;
            w.box = clipped;
        }
        w.bUnderHud = w.bWorld || d.layer < 0;
        w.bPlate = !w.bWorld && d.kind == DrawKind::Sprite && d.sprite && d.sprite->border != Vector4(0.0f);
        w.bCard = w.bPlate && d.color.a >= 0.95f;
        w.last = i;
        w.corner = Vector2(w.box.width, w.box.height);
        if (d.color.a < 0.02f && !w.bText)
            continue;
        // The slices of one sliced picture come one after another: one plate.
        if (w.bPlate && !out.empty())
        {
            Drawn& prev = out.back();
            if (prev.bPlate && prev.last + 1 == i && prev.item->sprite == d.sprite && prev.item->color == d.color &&
                prev.last - prev.index < 8)
            {
                const float x0 = std::min(prev.box.x, w.box.x), y0 = std::min(prev.box.y, w.box.y);
                const float x1 = std::max(prev.box.x + prev.box.width, w.box.x + w.box.width);
                const float y1 = std::max(prev.box.y + prev.box.height, w.box.y + w.box.height);
                prev.box = Rect{x0, y0, x1 - x0, y1 - y0};
                prev.last = i;
                continue;
            }
        }
        out.push_back(std::move(w));
    }
    return out;
}

// A text a player can see: drawn with some opacity, not wholly under a card drawn after it.
bool Seen(const std::vector<Drawn>& all, const Drawn& t)
{
    if (t.alpha < 0.3f)
        return false;
    for (const Drawn& c : all)
        if (c.index > t.index && c.bCard && Contains(c.box, t.box))
            return false; // (a plate is drawn after a text when its first slice is)
    return true;
}

// Whether the region where two texts meet is out of sight for the first drawn of them: a card
// drawn after it covers the region (and so hides it there, whether or not it hides the other).
bool CoveredBetween(const std::vector<Drawn>& all, const Drawn& a, const Drawn& b, const Rect& region)
{
    const std::size_t first = std::min(a.index, b.index);
    for (const Drawn& c : all)
        if (c.index > first && c.bCard && Contains(c.box, region))
            return true;
    return false;
}

// A mask as drawn scaled (bilinear, as the renderer's scale quality asks).
Mask Scaled(const Mask& m, float k)
{
    if (std::fabs(k - 1.0f) < 1e-3f || m.w == 0)
        return m;
    Mask out;
    out.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(m.w) * k)));
    out.h = std::max(1, static_cast<int>(std::lround(static_cast<float>(m.h) * k)));
    out.a.resize(static_cast<std::size_t>(out.w * out.h));
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x)
        {
            const float sx = (static_cast<float>(x) + 0.5f) / k - 0.5f, sy = (static_cast<float>(y) + 0.5f) / k - 0.5f;
            const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            const float fx = sx - static_cast<float>(x0), fy = sy - static_cast<float>(y0);
            out.a[static_cast<std::size_t>(y * out.w + x)] =
                (m.At(x0, y0) * (1 - fx) + m.At(x0 + 1, y0) * fx) * (1 - fy) +
                (m.At(x0, y0 + 1) * (1 - fx) + m.At(x0 + 1, y0 + 1) * fx) * fy;
        }
    return out;
}

// The strokes of a mask: groups of its solid pixels that touch (an underscore is one of them).
std::vector<std::vector<std::pair<int, int>>> Strokes(const Mask& m, float solid)
{
    std::vector<int> seen(m.a.size(), 0);
    std::vector<std::vector<std::pair<int, int>>> out;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
        {
            if (m.At(x, y) < solid || seen[static_cast<std::size_t>(y * m.w + x)])
                continue;
            std::vector<std::pair<int, int>> stroke, todo{{x, y}};
            seen[static_cast<std::size_t>(y * m.w + x)] = 1;
            while (!todo.empty())
            {
                const auto [cx, cy] = todo.back();
                todo.pop_back();
                stroke.emplace_back(cx, cy);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                    {
                        const int nx = cx + dx, ny = cy + dy;
                        if (m.At(nx, ny) >= solid && !seen[static_cast<std::size_t>(ny * m.w + nx)])
                        {
                            seen[static_cast<std::size_t>(ny * m.w + nx)] = 1;
                            todo.emplace_back(nx, ny);
                        }
                    }
            }
            out.push_back(std::move(stroke));
        }
    return out;
}

struct Label
{
    std::string what;
    Rect rect;
    Vector2 need;
};

struct Expectation
{
    std::vector<Drawn> drawn;
    std::vector<const Drawn*> texts; // seen
    std::vector<Label> labels;       // every label on a screen canvas that draws a text
    std::map<std::size_t, Mask> masks; // by drawn index: the strokes of the texts checked from pixels
    int width = 0, height = 0;
};

// A text nothing is drawn over (so its pixels are its own and its ground's) on the screen.
bool Unobstructed(const Expectation& e, const Drawn& t)
{
    for (const Drawn& o : e.drawn)
        if (o.index > t.index && Intersects(o.box, t.box))
            return false;
    return true;
}

// Texts whose strokes are read from the pixels: on the screen, drawn whole at their rasterised size,
// nearly opaque and with nothing over them.
bool PixelChecked(const Expectation& e, const Drawn& t)
{
    const Rect frame{0.0f, 0.0f, static_cast<float>(e.width), static_cast<float>(e.height)};
    return !t.bWorld && t.bUpright && t.bOneLine && t.alpha >= 0.85f && Contains(frame, t.box) &&
           Unobstructed(e, t) && e.masks.count(t.index) > 0;
}

// The mask of a text at its drawn place: is (x, y) (PNG pixels) one of its solid pixels?
float MaskAt(const Drawn& t, const Mask& m, int x, int y)
{
    return m.At(x - t.left, y - t.top);
}

// The ground of a text: the commonest colour in its box away from its glyphs.
Color32 GroundOf(const Image& img, const Drawn& t, const Mask& m)
{
    std::map<int, std::pair<int, Color32>> votes;
    ForEach(t.box,
            [&](float x, float y)
            {
                const int px = static_cast<int>(x), py = img.Height() - 1 - static_cast<int>(y);
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        if (MaskAt(t, m, px + dx, py + dy) > 0.02f)
                            return;
                const Color32 p = At(img, x, y);
                auto& v = votes[(p.r / 8) * 1024 + (p.g / 8) * 32 + p.b / 8];
                ++v.first;
                v.second = p;
            });
    Color32 best{0, 0, 0, 255};
    int most = -1;
    for (const auto& [key, v] : votes)
        if (v.first > most)
        {
            most = v.first;
            best = v.second;
        }
    return best;
}

// Answers where the glyphs were found to lie (the shift from where this reckons them).
std::pair<int, int> CheckStrokes(const Image& img, const Expectation& e, const Drawn& t, Checker& c)
{
    const Mask& m = e.masks.at(t.index);
    const auto strokes = Strokes(m, 0.6f);
    const Color32 ground = GroundOf(img, t, m);
    const int tolerance = std::clamp(Diff(t.color, ground) * 35 / 100, 16, 48);
    // A stroke pixel shows the text's colour over its ground by the glyph's coverage there.
    const auto expected = [&](float cover)
    {
        const auto mix = [cover](int g, int f) { return static_cast<std::uint8_t>(std::lround(g + (f - g) * cover)); };
        return Color32{mix(ground.r, t.color.r), mix(ground.g, t.color.g), mix(ground.b, t.color.b), 255};
    };
    // The glyphs may land a pixel off where this reckons they do: the best of small shifts counts.
    int bestShown = -1, total = 0, fewestLost = 1 << 30;
    std::pair<int, int> found{0, 0};
    std::string worst;
    for (int sy = -1; sy <= 1; ++sy)
        for (int sx = -1; sx <= 1; ++sx)
        {
            int shown = 0, all = 0, lost = 0;
            std::string lostAt;
            for (const auto& stroke : strokes)
            {
                int on = 0;
                for (const auto& [x, y] : stroke)
                {
                    const int px = t.left + x + sx, py = t.top + y + sy;
                    if (px < 0 || py < 0 || px >= img.Width() || py >= img.Height())
                        continue;
                    on += Diff(img.GetPixel(px, py), expected(m.At(x, y))) <= tolerance ? 1 : 0;
                }
                shown += on;
                all += static_cast<int>(stroke.size());
                if (on * 2 < static_cast<int>(stroke.size()))
                {
                    ++lost;
                    lostAt = "a stroke of " + std::to_string(stroke.size()) + " pixels at x " +
                             std::to_string(stroke.front().first);
                }
            }
            if (lost == 0 && shown > bestShown)
            {
                bestShown = shown;
                total = all;
                found = {sx, sy};
            }
            else if (lost > 0 && lost < fewestLost)
            {
                fewestLost = lost;
                worst = std::to_string(lost) + " of " + std::to_string(strokes.size()) + " strokes lost, " + lostAt;
            }
        }
    const bool ok = bestShown >= 0 && bestShown * 100 >= total * 85;
    c.Check(ok, "strokes",
            "\"" + t.text + "\": " +
                (bestShown >= 0 ? std::to_string(bestShown) + " of " + std::to_string(total) + " stroke pixels shown"
                                : worst));
    return found;
}

void CheckClear(const Image& img, const Expectation& e, const Drawn& t, std::pair<int, int> shift, Checker& c)
{
    const Mask& m = e.masks.at(t.index);
    Drawn at = t; // where its glyphs were found
    at.left += shift.first;
    at.top += shift.second;
    const Color32 ground = GroundOf(img, t, m);
    int around = 0, foreign = 0;
    // Inside the box by a pixel, away from the glyphs and their soft edges (a pixel of play for
    // where they land) and from their shadow (a pixel right and down).
    const Rect inner{t.box.x + 1.0f, t.box.y + 1.0f, t.box.width - 2.0f, t.box.height - 2.0f};
    ForEach(inner,
            [&](float x, float y)
            {
                const int px = static_cast<int>(x), py = img.Height() - 1 - static_cast<int>(y);
                for (int dy = -1; dy <= 2; ++dy)
                    for (int dx = -1; dx <= 2; ++dx)
                        if ((dx <= 1 && dy <= 1 && MaskAt(at, m, px + dx, py + dy) > 0.02f) ||
                            MaskAt(at, m, px - dx, py - dy) > 0.02f)
                            return;
                ++around;
                foreign += Diff(At(img, x, y), ground) > 20 ? 1 : 0;
            });
    const int allowed = std::max(3, around / 200);
    c.Check(foreign <= allowed, "clear",
            "\"" + t.text + "\": " + std::to_string(foreign) + " of " + std::to_string(around) +
                " pixels around its strokes are not its ground (at most " + std::to_string(allowed) + ")");
}

void CheckCards(const Image& img, const Expectation& e, Checker& c)
{
    for (const Drawn& card : e.drawn)
    {
        if (!card.bPlate)
            continue;
        bool carriesText = false, covered = false;
        std::vector<Rect> holes;
        for (const Drawn& o : e.drawn)
        {
            if (o.index <= card.last || !Intersects(o.box, card.box))
                continue;
            if (!Contains(card.box, o.box))
                covered = true; // something from elsewhere is drawn over it: not a clean read
            holes.push_back(o.box);
            carriesText = carriesText || (o.bText && Contains(card.box, o.box));
        }
        if (!carriesText)
            continue;
        // A card that texts sit on hides the world behind it.
        c.Check(card.bCard, "opaque",
                "card at " + std::to_string(static_cast<int>(card.box.x)) + "," +
                    std::to_string(static_cast<int>(card.box.y)) + " drawn at opacity " +
                    std::to_string(card.item->color.a).substr(0, 4) + " (0.95)");
        if (!card.bCard || covered)
            continue;
        const Color32 colour = Colors::ToColor32(card.item->color);
        // Away from its rounded corners, its soft edge and what it carries.
        const Rect inner{card.box.x + 3.0f, card.box.y + 3.0f, card.box.width - 6.0f, card.box.height - 6.0f};
        const Vector2 cw = card.corner + Vector2(1.0f);
        int bare = 0, off = 0;
        ForEach(inner,
                [&](float x, float y)
                {
                    const bool nearX = x < card.box.x + cw.x || x > card.box.x + card.box.width - cw.x;
                    const bool nearY = y < card.box.y + cw.y || y > card.box.y + card.box.height - cw.y;
                    if (nearX && nearY)
                        return;
                    for (const Rect& h : holes)
                        if (x >= h.x - 2.0f && x <= h.x + h.width + 2.0f && y >= h.y - 2.0f &&
                            y <= h.y + h.height + 2.0f)
                            return;
                    ++bare;
                    off += Diff(At(img, x, y), colour) > 12 ? 1 : 0;
                });
        c.Check(off * 100 <= bare * 2, "opaque",
                "card at " + std::to_string(static_cast<int>(card.box.x)) + "," +
                    std::to_string(static_cast<int>(card.box.y)) + ": " + std::to_string(off) + " of " +
                    std::to_string(bare) + " bare pixels not its colour (2%)");
    }
}

std::set<std::string> RunChecks(const Image& img, const Expectation& e, bool print)
{
    Checker c(print);
    c.Check(img.Width() == e.width && img.Height() == e.height, "frame",
            std::to_string(img.Width()) + " x " + std::to_string(img.Height()) + " (" + std::to_string(e.width) +
                " x " + std::to_string(e.height) + ")");
    if (img.Width() != e.width || img.Height() != e.height)
        return c.Failed();
    int checked = 0;
    for (const Drawn* t : e.texts)
        if (PixelChecked(e, *t))
        {
            const std::pair<int, int> shift = CheckStrokes(img, e, *t, c);
            // The names over the worms have the world for their ground.
            if (!t->bUnderHud)
                CheckClear(img, e, *t, shift, c);
            ++checked;
        }
    c.Check(checked >= 3, "strokes", std::to_string(checked) + " texts checked from their pixels");
    CheckCards(img, e, c);
    return c.Failed();
}

// The checks that need no pixels: what the replay lays out.
bool CheckLayout(const Expectation& e)
{
    Checker c(true);
    for (std::size_t i = 0; i < e.texts.size(); ++i)
        for (std::size_t j = i + 1; j < e.texts.size(); ++j)
        {
            const Drawn& a = *e.texts[i];
            const Drawn& b = *e.texts[j];
            Rect meet;
            if (!Intersects(a.box, b.box, &meet) || CoveredBetween(e.drawn, a, b, meet))
                continue;
            c.Check(false, "overlap",
                    "\"" + a.text + "\" and \"" + b.text + "\" share " + std::to_string(static_cast<int>(meet.width)) +
                        " x " + std::to_string(static_cast<int>(meet.height)) + " pixels at " +
                        std::to_string(static_cast<int>(meet.x)) + "," + std::to_string(static_cast<int>(meet.y)));
        }
    int names = 0, numbers = 0;
    for (const Drawn* t : e.texts)
    {
        numbers += t->bWorld ? 1 : 0;
        names += t->bUnderHud && !t->bWorld ? 1 : 0;
    }
    c.Check(true, "overlap",
            std::to_string(e.texts.size()) + " texts seen (" + std::to_string(names) + " names over worms, " +
                std::to_string(numbers) + " score numbers), none over another");
    for (const Label& l : e.labels)
        if (l.need.x > l.rect.width + 1.0f || l.need.y > l.rect.height + 1.0f)
            c.Check(false, "fit",
                    l.what + " needs " + std::to_string(static_cast<int>(l.need.x)) + " x " +
                        std::to_string(static_cast<int>(l.need.y)) + " in " +
                        std::to_string(static_cast<int>(l.rect.width)) + " x " +
                        std::to_string(static_cast<int>(l.rect.height)));
    c.Check(true, "fit", std::to_string(e.labels.size()) + " labels hold their texts");
    // Floating numbers fly over everything else in the world.
    for (const Drawn* t : e.texts)
    {
        if (!t->bWorld)
            continue; // the names over the worms are drawn over the whole world
        for (const Drawn& o : e.drawn)
            if (o.bWorld && !o.bText && o.index > t->index && Intersects(o.box, t->box))
            {
                c.Check(false, "above", "\"" + t->text + "\" is drawn under a world item (layer " +
                                            std::to_string(o.item->layer) + ", order " +
                                            std::to_string(o.item->order) + ")");
                break;
            }
    }
    return c.Failed().empty();
}

std::string PathOf(const GameObject& go)
{
    std::string path = go.Name();
    for (const Transform* p = go.transform().Parent(); p != nullptr; p = p->Parent())
        path = p->gameObject().Name() + "/" + path;
    return path;
}

bool Settled(const Corvant::Panel* p)
{
    return p != nullptr && p->gameObject().ActiveInHierarchy() && p->IsPanelShown && !p->IsShowingAnim &&
           !p->IsClosingAnim;
}

bool Shown(const Corvant::Panel* p)
{
    return p != nullptr && p->gameObject().ActiveInHierarchy() && p->IsPanelShown;
}

bool Replay(const std::string& mode, double at, unsigned seed, Vector2 size, Expectation& e)
{
    Nemora::GameSceneOptions options;
    options.bAutopilot = mode == "hud";
    const std::string scene = mode == "hud"      ? "Playground"
                              : mode == "goal"   ? Showcase::MatchPanelsGoalSceneName
                              : mode == "timeup" ? Showcase::MatchPanelsTimeUpSceneName
                                                 : Showcase::MatchPanelsDeathSceneName;
    const std::unique_ptr<World> replayed = ScreenshotReplay::Replay(
        scene, at, seed, options, [](World& w) { Showcase::RegisterMatchPanelsScenes(w); }, size);
    if (replayed == nullptr || !Nemora::Playground::Exist())
        return false;
    World& world = *replayed;
    const Nemora::UIPlayground* screen = Nemora::Playground::I()->PlaygroundUI.Get();
    if (screen == nullptr || !Nemora::Playground::I()->NState)
        return false;
    const bool goal = Settled(screen->TaskResultPanel.Get()), revive = Settled(screen->ReviveOffer.Get()),
               results = Settled(screen->UIGameOverPanel.Get());
    const bool any = Shown(screen->TaskResultPanel.Get()) || Shown(screen->ReviveOffer.Get()) ||
                     Shown(screen->UIGameOverPanel.Get());
    const bool expected = mode == "hud" ? !any && Nemora::Playground::I()->NState->bRunning
                          : mode == "goal" || mode == "timeup" ? goal
                          : mode == "revive"                   ? revive
                                                               : results;
    if (!expected)
    {
        std::printf("replay: the %s screen is not up at %.2f s\n", mode.c_str(), at);
        return false;
    }
    const auto* frame = world.GetService<RenderSystem>().BackendAs<NullRenderBackend>();
    if (frame == nullptr)
        return false;
    FontLibrary& fonts = world.GetService<FontLibrary>();
    e.width = static_cast<int>(size.x);
    e.height = static_cast<int>(size.y);
    e.drawn = Place(*frame, fonts);
    for (const Drawn& d : e.drawn)
        if (d.bText && Seen(e.drawn, d))
            e.texts.push_back(&d);
    for (const Drawn* t : e.texts)
        if (!t->bWorld && t->bUpright && t->bOneLine)
            e.masks[t->index] = Scaled(
                ScreenshotGlyphs::Rasterise(fonts, t->text, t->pixels, t->item->textStyle.bold,
                                            t->item->textStyle.italic),
                t->scale);
    for (UI::Label* label : world.FindObjectsOfType<UI::Label>(false))
    {
        const UI::Canvas* canvas = label->GetRectTransform().GetRootCanvas();
        if (!label->IsActiveAndEnabled() || label->PlainText().empty() || canvas == nullptr ||
            !canvas->IsScreenSpace())
            continue;
        const UI::RectTransform& rt = label->GetRectTransform();
        const float perUnit = rt.Size().x > 0.0f ? rt.ScreenRect().width / rt.Size().x : 1.0f;
        e.labels.push_back(Label{PathOf(label->gameObject()) + " \"" + label->PlainText() + "\"", rt.ScreenRect(),
                                 label->Layout().size * perUnit});
    }
    return true;
}

// Paints the strokes of `text`'s mask, in its colour, across `onto`'s box (whose own glyphs are
// `own`): level with the box's middle, where the most of them fall clear of its glyphs.
void PaintStrokes(Image& img, const Drawn& text, const Mask& m, const Drawn& onto, const Mask& own)
{
    const auto [x0, y0, x1, y1] = ScreenshotGlyphs::InkOf(m);
    const int cy = img.Height() - static_cast<int>(onto.box.y + onto.box.height * 0.5f);
    const auto clear = [&](int px, int py)
    {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (MaskAt(onto, own, px + dx, py + dy) > 0.02f)
                    return false;
        return true;
    };
    int bestX = static_cast<int>(onto.box.x), bestClear = -1;
    for (int cx = static_cast<int>(onto.box.x); cx <= static_cast<int>(onto.box.x + onto.box.width); cx += 2)
    {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                n += m.At(x, y) >= 0.5f && clear(cx + x - (x0 + x1) / 2, cy + y - (y0 + y1) / 2) ? 1 : 0;
        if (n > bestClear)
        {
            bestClear = n;
            bestX = cx;
        }
    }
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            const int px = bestX + x - (x0 + x1) / 2, py = cy + y - (y0 + y1) / 2;
            if (m.At(x, y) >= 0.5f && px >= 0 && py >= 0 && px < img.Width() && py < img.Height())
                img.SetPixel(px, py, text.color);
        }
}

} // namespace

int main(int argc, char** argv)
{
    const bool selfTest = argc == 7 && std::strcmp(argv[1], "--self-test") == 0;
    if (argc != 6 && !selfTest)
    {
        std::fprintf(stderr, "usage: texts_screenshot_check [--self-test] hud|goal|timeup|revive|results "
                             "FRAME.png SECONDS SEED WIDTHxHEIGHT\n");
        return 2;
    }
    const int a = selfTest ? 2 : 1;
    const std::string mode = argv[a];
    if (mode != "hud" && mode != "goal" && mode != "timeup" && mode != "revive" && mode != "results")
    {
        std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
        return 2;
    }
    int width = 0, height = 0;
    if (std::sscanf(argv[a + 4], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)
    {
        std::fprintf(stderr, "bad size %s\n", argv[a + 4]);
        return 2;
    }
    const Image frame = Image::LoadPng(argv[a + 1]);
    Expectation e;
    if (!Replay(mode, std::atof(argv[a + 2]), static_cast<unsigned>(std::atoi(argv[a + 3])),
                Vector2(static_cast<float>(width), static_cast<float>(height)), e))
    {
        std::printf("FAIL replay: no %s screen to check\n", mode.c_str());
        return 2;
    }
    if (!selfTest)
    {
        const bool layout = CheckLayout(e);
        return RunChecks(frame, e, true).empty() && layout ? 0 : 1;
    }

    // Doctored frames: each must fail the check its damage breaks.
    std::vector<const Drawn*> checked;
    for (const Drawn* t : e.texts)
        if (PixelChecked(e, *t) && !t->bUnderHud)
            checked.push_back(t);
    if (checked.size() < 2)
    {
        std::printf("FAIL self-test: fewer than two texts checked from their pixels\n");
        return 1;
    }
    std::vector<Doctored> cases;
    // Another text's strokes across a text: the widest text, and the text whose colour stands out
    // most from its ground.
    const Drawn* victim = *std::max_element(checked.begin(), checked.end(), [](const Drawn* p, const Drawn* q)
                                            { return p->box.width * p->box.height < q->box.width * q->box.height; });
    const Color32 victimGround = GroundOf(frame, *victim, e.masks.at(victim->index));
    const Drawn* intruder = nullptr;
    for (const Drawn* t : checked)
        if (t != victim && t->text != victim->text &&
            (intruder == nullptr || Diff(t->color, victimGround) > Diff(intruder->color, victimGround)))
            intruder = t;
    if (intruder == nullptr)
    {
        std::printf("FAIL self-test: no second text to paint across the first\n");
        return 1;
    }
    cases.push_back({"a text painted across another",
                     [&](Image& i)
                     { PaintStrokes(i, *intruder, e.masks.at(intruder->index), *victim, e.masks.at(victim->index)); },
                     "clear"});
    // An underscore (or, with none, the last stroke) rubbed out.
    const Drawn* lined = nullptr;
    for (const Drawn* t : checked)
        if (t->text.find('_') != std::string::npos)
            lined = t;
    const Drawn* rubbed = lined != nullptr ? lined : checked.front();
    cases.push_back({lined != nullptr ? "an underscore rubbed out" : "a stroke rubbed out",
                     [&](Image& i)
                     {
                         const Mask& m = e.masks.at(rubbed->index);
                         const auto strokes = Strokes(m, 0.6f);
                         // The lowest stroke: an underscore sits below every letter.
                         const auto low = std::max_element(strokes.begin(), strokes.end(),
                                                           [](const auto& p, const auto& q)
                                                           {
                                                               int yp = 0, yq = 0;
                                                               for (const auto& s : p)
                                                                   yp = std::max(yp, s.second);
                                                               for (const auto& s : q)
                                                                   yq = std::max(yq, s.second);
                                                               return yp < yq;
                                                           });
                         const Color32 ground = GroundOf(i, *rubbed, m);
                         for (int sy = -1; sy <= 1; ++sy)
                             for (int sx = -1; sx <= 1; ++sx)
                                 for (const auto& [x, y] : *low)
                                 {
                                     const int px = rubbed->left + x + sx, py = rubbed->top + y + sy;
                                     if (px >= 0 && py >= 0 && px < i.Width() && py < i.Height() &&
                                         Diff(i.GetPixel(px, py), rubbed->color) <= 60)
                                         i.SetPixel(px, py, ground);
                                 }
                     },
                     "strokes"});
    // The world through a card: a speckle of arena colours over a card's bare part.
    const Drawn* card = nullptr;
    for (const Drawn& d : e.drawn)
        if (d.bCard && (card == nullptr || d.box.width * d.box.height > card->box.width * card->box.height))
            for (const Drawn* t : checked)
                if (t->index > d.last && Contains(d.box, t->box))
                    card = &d;
    if (card != nullptr)
        cases.push_back({"the world through a card",
                         [&](Image& i)
                         {
                             const Color32 world{0x2F, 0x5E, 0x3D, 255};
                             const Rect& b = card->box;
                             for (float y = b.y + 3.0f; y < b.y + b.height - 3.0f; y += 3.0f)
                                 for (float x = b.x + 20.0f; x < b.x + b.width - 20.0f; x += 3.0f)
                                     Paint(i, Rect{x, y, 1.0f, 1.0f}, world);
                         },
                         "opaque"});
    return SelfTest(frame, cases, [&](const Image& i) { return RunChecks(i, e, false); });
}
