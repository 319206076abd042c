// Checks a screenshot of a match panel against the world it shows. The panel's scene is replayed
// headless for the same fixed steps and seed as `nemora --screenshot` takes; the panel must be open
// and settled there, and its rects, colours and texts come from the replay. The PNG's pixels must
// show, for every mode:
//   the arena dimmed behind the panel by its background, and the panel's card;
//   every text looked up (no identifier showing) and fitting its rect, as ink of its label's colour
//   inside the label's rect, as wide as the laid-out text and centred where the label centres it
//   (so a wrong or missing text fails);
//   every shown button as a pill of its colour with its caption's ink.
// And per mode:
//   goal     ("MatchPanelsGoal") the reached goal's title in the win colour, not the lose colour,
//            the boost's icon (a picture, not the plain disc it replaces) and the check mark, not
//            the cross;
//   timeup   ("MatchPanelsTimeUp") the same for a failed goal: the lose colour and the cross;
//   revive   ("MatchPanelsDeath" mid-countdown) the ring drawn from the top clockwise over the
//            slider's fill and nowhere else, and the count's digit itself (matched against every
//            digit rasterised in the label's font);
//   results  ("MatchPanelsDeath" after the offer ran out) the place and score the replay shows, and
//            the play-again button, not the next-level one.
// Usage: panels_screenshot_check [--self-test] MODE FRAME.png SECONDS SEED
// The self-test requires the frame to pass and then each doctored copy of it to fail the check it
// breaks. Exit 0: passed; 1: a check failed; 2: bad usage, or a replay without the settled panel.

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Platform/Paths.h"
#include "engine/Render/FontLibrary.h"
#include "engine/Render/Image.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "game/GameContent.h"
#include "game/Playground/PawnController.h"
#include "game/Playground/Player/PlayerController.h"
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

enum class Mode
{
    Goal,   // reached
    TimeUp, // failed
    Revive,
    Results
};

bool IsGoal(Mode m)
{
    return m == Mode::Goal || m == Mode::TimeUp;
}

// A text as it must be drawn: ink of `color` over `ground`, laid out `width` pixels wide.
struct Ink
{
    std::string what;
    Rect rect;
    Color32 color;
    Color32 ground;
    float width = 0.0f;
    std::string text; // as drawn, and its font's pixel size and weight
    int pixels = 0;
    bool bold = false;
};

struct Pill
{
    std::string what;
    Rect rect;
    Color32 color;
    Ink caption;
};

using ScreenshotGlyphs::Mask;
using ScreenshotGlyphs::Trim;

struct Expectation
{
    Rect card;
    Color32 cardColor;
    float dimAlpha = 0.0f;
    std::vector<Ink> texts;
    std::vector<Pill> buttons;
    // goal result: the title in its outcome's colour, not the other outcome's; the outcome's mark
    Ink title;
    Color32 otherTitleColor;
    Rect icon;
    Rect mark;
    Color32 markColor, otherMarkColor;
    // revive
    Rect dial;
    Color32 ringColor;
    float fill = 0.0f;
    Ink count;
};

Color32 C32(const Color& c)
{
    return Colors::ToColor32(c);
}

Color32 ColorOf(const GameObject& go)
{
    const auto* image = go.GetComponent<UI::Image>();
    return image != nullptr ? C32(image->GetColor()) : Color32{0, 0, 0, 255};
}

Color32 ColorOf(const Component& c)
{
    return ColorOf(c.gameObject());
}

Rect ScreenRectOf(const GameObject& go)
{
    return UI::RectTransform::Of(const_cast<GameObject&>(go)).ScreenRect();
}

Rect ScreenRectOf(const Component& c)
{
    return ScreenRectOf(c.gameObject());
}

Ink InkOf(const std::string& what, UI::Label& label, Color32 ground)
{
    const UI::RectTransform& rt = label.GetRectTransform();
    const Rect screen = rt.ScreenRect();
    const float perUnit = rt.Size().x > 0.0f ? screen.width / rt.Size().x : 0.0f;
    const int pixels =
        static_cast<int>(std::lround(label.Layout().fontSize * std::fabs(label.transform().LossyScale().y)));
    return Ink{what,
               screen,
               C32(label.GetColor()),
               ground,
               label.Layout().size.x * perUnit,
               label.PlainText(),
               pixels,
               label.Bold()};
}

UI::Label* LabelNamed(const Component& root, const std::string& name)
{
    Transform* t = root.transform().Find(name);
    return t != nullptr ? t->gameObject().GetComponent<UI::Label>() : nullptr;
}

bool Settled(const Corvant::Panel* p)
{
    return p != nullptr && p->gameObject().ActiveInHierarchy() && p->IsPanelShown && !p->IsShowingAnim &&
           !p->IsClosingAnim;
}

void Frame(const Corvant::PopupPanel& panel, Expectation& e)
{
    e.card = ScreenRectOf(*panel.ScalableRect.Get());
    e.cardColor = ColorOf(*panel.ScalableRect.Get());
    e.dimAlpha = panel.Background->GetColor().a;
}

bool AddPill(const std::string& what, UI::Button* button, Expectation& e)
{
    if (button == nullptr || !button->gameObject().ActiveInHierarchy())
        return false;
    UI::Label* caption = LabelNamed(*button, "Label");
    if (caption == nullptr)
        return false;
    const Color32 color = ColorOf(*button);
    Ink ink = InkOf(what + " caption", *caption, color);
    // The caption's middle band: the pill's rounded ends reach into the rect's corners.
    ink.rect = Rect{ink.rect.x, ink.rect.y + ink.rect.height * 0.25f, ink.rect.width, ink.rect.height * 0.5f};
    e.buttons.push_back(Pill{what, ScreenRectOf(*button), color, ink});
    return true;
}

// Replays the panel's scene; false (with a line saying why) unless the mode's panel is settled.
bool Replay(Mode mode, double at, unsigned seed, Expectation& e)
{
    const char* scene = mode == Mode::Goal     ? Showcase::MatchPanelsGoalSceneName
                        : mode == Mode::TimeUp ? Showcase::MatchPanelsTimeUpSceneName
                                               : Showcase::MatchPanelsDeathSceneName;
    const std::unique_ptr<World> world = ScreenshotReplay::Replay(scene, at, seed, Nemora::GameSceneOptions{},
                                                                  Showcase::RegisterMatchPanelsScenes);
    if (world == nullptr)
        return false;
    Nemora::Playground* game = Nemora::Playground::Exist() ? Nemora::Playground::I() : nullptr;
    Nemora::UIPlayground* screen = game != nullptr ? game->PlaygroundUI.Get() : nullptr;
    if (screen == nullptr)
        return false;

    if (IsGoal(mode))
    {
        const bool bReached = mode == Mode::Goal;
        Nemora::UITaskResultPanel* p = screen->TaskResultPanel.Get();
        if (!Settled(p) || p->bTaskDone != bReached)
        {
            std::printf("replay: no %s goal's result panel open and settled at %.2f s\n",
                        bReached ? "reached" : "failed", at);
            return false;
        }
        Frame(*p, e);
        e.title = InkOf("title", *p->TitleText.Get(), e.cardColor);
        e.otherTitleColor = C32(bReached ? p->LoseTitleColor : p->WinTitleColor);
        e.texts = {e.title, InkOf("reward description", *p->RewardDescription.Get(), e.cardColor)};
        e.icon = ScreenRectOf(*p->TaskRewardImage.Get());
        const GameObject& mark = bReached ? *p->CheckMark.Get() : *p->CrossMark.Get();
        const GameObject& other = bReached ? *p->CrossMark.Get() : *p->CheckMark.Get();
        e.mark = ScreenRectOf(mark);
        e.markColor = ColorOf(mark);
        e.otherMarkColor = ColorOf(other);
        const bool bMarks = mark.ActiveSelf() && !other.ActiveSelf();
        return bMarks && AddPill("advertisement button", p->AdButton.Get(), e) &&
               AddPill("continue button", p->ContinueButton.Get(), e);
    }
    if (mode == Mode::Revive)
    {
        Nemora::RevivePanel* p = screen->ReviveOffer.Get();
        if (!Settled(p) || p->ReviveSecondsLeft <= 0 || p->ReviveSecondsLeft >= p->ReviveSeconds)
        {
            std::printf("replay: no revive offer mid-countdown at %.2f s\n", at);
            return false;
        }
        UI::Label& timer = *p->TimerLabel.Get();
        if (std::abs(timer.transform().LocalScale().x - 1.0f) > 1e-3f)
        {
            std::printf("replay: the count still punches at %.2f s; pick a later moment\n", at);
            return false;
        }
        Frame(*p, e);
        UI::Image& slider = *p->ReviveSliderImage.Get();
        e.dial = ScreenRectOf(slider);
        e.ringColor = C32(slider.GetColor());
        e.fill = slider.FillAmount();
        const Component* disc = slider.GetRectTransform().ParentRect();
        const Color32 dialColor = ColorOf(*disc);
        e.count = InkOf("count", timer, dialColor);
        UI::Label* title = LabelNamed(*p->ScalableRect.Get(), "Title");
        if (title == nullptr || e.count.text != std::to_string(p->ReviveSecondsLeft))
            return false;
        e.texts = {InkOf("title", *title, e.cardColor), e.count};
        return AddPill("advertisement button", p->AdsButton.Get(), e) &&
               AddPill("refusal button", p->NoButton.Get(), e);
    }

    Nemora::UIGameOverPanel* p = screen->UIGameOverPanel.Get();
    const Nemora::PlayerController* player = game->NState ? game->NState->PController.Get() : nullptr;
    if (!Settled(p) || player == nullptr)
    {
        std::printf("replay: no results panel open and settled at %.2f s\n", at);
        return false;
    }
    // The panel's numbers are the player's: its place on the leaderboard and its match score.
    if (p->RankLabel->Text() != std::to_string(screen->PlayerPlace()) ||
        p->WeightLabel->Text() != std::to_string(player->CummulativeWormScore))
    {
        std::printf("replay: the results show place %s and score %s, the match %d and %d\n",
                    p->RankLabel->Text().c_str(), p->WeightLabel->Text().c_str(), screen->PlayerPlace(),
                    player->CummulativeWormScore);
        return false;
    }
    Frame(*p, e);
    UI::Label* placeCaption = LabelNamed(*p->ScalableRect.Get(), "PlaceCaption");
    UI::Label* scoreCaption = LabelNamed(*p->ScalableRect.Get(), "ScoreCaption");
    if (placeCaption == nullptr || scoreCaption == nullptr)
        return false;
    e.texts = {
        InkOf("title", *p->TitleLabel.Get(), e.cardColor), InkOf("place caption", *placeCaption, e.cardColor),
        InkOf("place", *p->RankLabel.Get(), e.cardColor), InkOf("score caption", *scoreCaption, e.cardColor),
        InkOf("score", *p->WeightLabel.Get(), e.cardColor)};
    // After a loss only play again is offered, beside the way to the lobby.
    return !p->NextLevelButton->gameObject().ActiveInHierarchy() &&
           AddPill("play-again button", p->RestartButton.Get(), e) &&
           AddPill("lobby button", p->LobbyButton.Get(), e);
}

// Ink tolerance: half the way from the ground to the ink colour, within limits.
int Tolerance(const Ink& t)
{
    return std::clamp(Diff(t.color, t.ground) / 2, 8, 36);
}

bool IsInk(const Ink& t, Color32 p)
{
    return Diff(p, t.color) <= Tolerance(t);
}

// The text's ink: pixel count and horizontal extent (columns with at least two ink pixels).
struct InkSpan
{
    int pixels = 0;
    float left = 0.0f, right = -1.0f;
    float Width() const { return right >= left ? right - left + 1.0f : 0.0f; }
};

InkSpan SpanOf(const Image& img, const Ink& t)
{
    InkSpan s;
    const int x0 = static_cast<int>(std::floor(t.rect.x));
    const int x1 = static_cast<int>(std::ceil(t.rect.x + t.rect.width));
    bool any = false;
    for (int x = x0; x < x1; ++x)
    {
        const int n = Count(img, Rect{static_cast<float>(x), t.rect.y, 1.0f, t.rect.height},
                            [&](Color32 p) { return IsInk(t, p); });
        s.pixels += n;
        if (n >= 2)
        {
            if (!any)
                s.left = static_cast<float>(x);
            s.right = static_cast<float>(x);
            any = true;
        }
    }
    return s;
}

Mask Rasterise(const std::string& text, int pixels, bool bold);

void CheckText(const Image& img, const Ink& t, const std::string& check, Checker& c)
{
    const InkSpan s = SpanOf(img, t);
    // The text's ink as its font draws it is narrower than its laid-out advance by the side
    // bearings, which for a lone narrow glyph (a place of "1") are a large share of it. (Drawn on one
    // line a wrapped text is wider than its rect: its laid-out width stands.)
    const Mask drawn = Trim(Rasterise(t.text, t.pixels, t.bold));
    const float inkWidth = drawn.w > 0 ? std::min(static_cast<float>(drawn.w), t.width) : t.width;
    const float slack = 6.0f + 0.12f * inkWidth;
    const float centre = (s.left + s.right + 1.0f) * 0.5f;
    // A player reads words that fit their place: an identifier showing means the text was never
    // looked up, and a text wider than its rect spills out of it.
    const bool ok = t.text.rfind("SID_", 0) != 0 && t.width <= t.rect.width + 1.0f && s.pixels >= 30 &&
                    s.pixels <= Area(t.rect) * 45 / 100 && std::abs(s.Width() - inkWidth) <= slack &&
                    std::abs(centre - t.rect.Center().x) <= slack;
    char detail[300];
    std::snprintf(detail, sizeof detail,
                  "%s \"%s\": %d ink pixels, %.0f px wide at x %.0f (laid out %.0f px at x %.0f in a rect "
                  "%.0f px wide)",
                  t.what.c_str(), t.text.c_str(), s.pixels, s.Width(), centre, t.width, t.rect.Center().x,
                  t.rect.width);
    c.Check(ok, check, detail);
}

// The pixels of Text in the font the label draws with; empty when no font opens.
Mask Rasterise(const std::string& text, int pixels, bool bold)
{
    static FontLibrary fonts;
    return ScreenshotGlyphs::Rasterise(fonts, text, pixels, bold);
}

// The label's ink in the frame as a mask (PNG rows, top to bottom), trimmed.
Mask FrameInk(const Image& img, const Ink& t)
{
    Mask m;
    const int x0 = static_cast<int>(std::floor(t.rect.x));
    const int top =
        static_cast<int>(std::floor(static_cast<float>(img.Height()) - (t.rect.y + t.rect.height)));
    m.w = static_cast<int>(std::ceil(t.rect.width));
    m.h = static_cast<int>(std::ceil(t.rect.height));
    const float full = static_cast<float>(std::max(1, Diff(t.color, t.ground)));
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
        {
            const int px = std::clamp(x0 + x, 0, img.Width() - 1),
                      py = std::clamp(top + y, 0, img.Height() - 1);
            const Color32 p = img.GetPixel(px, py);
            m.a.push_back(std::clamp(1.0f - static_cast<float>(Diff(p, t.color)) / full, 0.0f, 1.0f));
        }
    return Trim(m);
}

// How unlike two trimmed masks are: 0 the same, 1 nothing in common (best of small shifts).
float Unlikeness(const Mask& a, const Mask& b)
{
    if (a.a.empty() || b.a.empty())
        return 1.0f;
    float best = 1.0f;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
        {
            float diff = 0.0f, sum = 0.0f;
            for (int y = std::min(0, dy); y < std::max(a.h, b.h + dy); ++y)
                for (int x = std::min(0, dx); x < std::max(a.w, b.w + dx); ++x)
                {
                    const float p = a.At(x, y), q = b.At(x - dx, y - dy);
                    diff += std::abs(p - q);
                    sum += p + q;
                }
            best = std::min(best, sum > 0.0f ? diff / sum : 1.0f);
        }
    return best;
}

void CheckCount(const Image& img, const Expectation& e, Checker& c)
{
    const Mask drawn = FrameInk(img, e.count);
    std::string best;
    float bestScore = 2.0f, second = 2.0f;
    for (int d = 0; d <= 9; ++d)
    {
        const float s = Unlikeness(drawn, Trim(Rasterise(std::to_string(d), e.count.pixels, e.count.bold)));
        if (s < bestScore)
        {
            second = bestScore;
            bestScore = s;
            best = std::to_string(d);
        }
        else
            second = std::min(second, s);
    }
    char detail[160];
    std::snprintf(detail, sizeof detail, "reads \"%s\" (unlikeness %.2f, next %.2f), the count is \"%s\"",
                  best.c_str(), bestScore, second, e.count.text.c_str());
    c.Check(best == e.count.text && bestScore <= 0.3f && second - bestScore >= 0.05f, "count", detail);
}

void CheckRing(const Image& img, const Expectation& e, Checker& c)
{
    // Along the ring's middle line, clockwise from the top: lit up to the fill, unlit after it.
    const Vector2 centre = e.dial.Center();
    const float r = e.dial.width * 0.42f;
    const float end = e.fill * 360.0f;
    int lit = 0, litBefore = 0, before = 0, litAfter = 0, after = 0;
    for (int a = 0; a < 360; ++a)
    {
        const float rad = glm::radians(static_cast<float>(a) + 0.5f);
        const bool on =
            Diff(At(img, centre.x + r * std::sin(rad), centre.y + r * std::cos(rad)), e.ringColor) <= 40;
        lit += on ? 1 : 0;
        if (static_cast<float>(a) + 0.5f < end - 3.0f)
        {
            ++before;
            litBefore += on ? 1 : 0;
        }
        else if (static_cast<float>(a) + 0.5f > end + 3.0f && a < 357)
        {
            ++after;
            litAfter += on ? 1 : 0;
        }
    }
    char detail[200];
    std::snprintf(detail, sizeof detail,
                  "%d of 360 degrees lit (fill %.3f); %d of %d before its end, %d of %d after", lit, e.fill,
                  litBefore, before, litAfter, after);
    c.Check(before > 0 && litBefore >= before * 95 / 100 && litAfter <= after / 20 &&
                std::abs(static_cast<float>(lit) / 360.0f - e.fill) <= 0.03f,
            "ring", detail);
}

std::set<std::string> RunChecks(const Image& img, Mode mode, const Expectation& e, bool print)
{
    Checker c(print);
    c.Check(img.Width() == 1280 && img.Height() == 720, "frame",
            std::to_string(img.Width()) + " x " + std::to_string(img.Height()) + " (1280 x 720)");
    if (img.Width() != 1280 || img.Height() != 720)
        return c.Failed();

    // Behind the panel: every colour darkened by the background's opacity.
    {
        const int ceiling = static_cast<int>(255.0f * (1.0f - e.dimAlpha)) + 6;
        int samples = 0, dim = 0;
        for (int y = 10; y < 720; y += 20)
            for (int x = 10; x < 1280; x += 20)
            {
                const float fx = static_cast<float>(x), fy = static_cast<float>(y);
                if (fx > e.card.x - 4 && fx < e.card.x + e.card.width + 4 && fy > e.card.y - 4 &&
                    fy < e.card.y + e.card.height + 4)
                    continue;
                const Color32 p = At(img, fx, fy);
                ++samples;
                dim += std::max({p.r, p.g, p.b}) <= ceiling ? 1 : 0;
            }
        c.Check(samples > 0 && dim >= samples * 97 / 100, "dim",
                std::to_string(dim) + " of " + std::to_string(samples) + " samples around the card at most " +
                    std::to_string(ceiling) + " (97%)");
    }
    {
        const int card = Count(img, e.card, [&](Color32 p) { return Diff(p, e.cardColor) <= 6; });
        c.Check(card >= Area(e.card) * 35 / 100, "card",
                std::to_string(card) + " of " + std::to_string(Area(e.card)) +
                    " pixels in the card's colour (35%)");
    }
    for (const Ink& t : e.texts)
        CheckText(img, t, "texts", c);
    for (const Pill& b : e.buttons)
    {
        const int pill = Count(img, b.rect, [&](Color32 p) { return Diff(p, b.color) <= 10; });
        c.Check(pill >= Area(b.rect) * 60 / 100, "buttons",
                b.what + ": " + std::to_string(pill) + " of " + std::to_string(Area(b.rect)) +
                    " pixels in its colour (60%)");
        CheckText(img, b.caption, "buttons", c);
    }

    if (IsGoal(mode))
    {
        const int own = Count(img, e.title.rect, [&](Color32 p) { return Diff(p, e.title.color) <= 24; });
        const int otherOutcome =
            Count(img, e.title.rect, [&](Color32 p) { return Diff(p, e.otherTitleColor) <= 24; });
        c.Check(own >= 30 && own > 10 * otherOutcome, "title",
                std::to_string(own) + " pixels in the outcome's colour, " + std::to_string(otherOutcome) +
                    " in the other outcome's");
        const PictureStats icon = Picture(img, e.icon);
        c.Check(icon.colours >= 4 && icon.bright >= Area(e.icon) / 5, "reward icon",
                std::to_string(icon.colours) + " colours, " + std::to_string(icon.bright) +
                    " bright pixels of " + std::to_string(Area(e.icon)));
        const int mark = Count(img, e.mark, [&](Color32 p) { return Diff(p, e.markColor) <= 24; });
        const int other = Count(img, e.mark, [&](Color32 p) { return Diff(p, e.otherMarkColor) <= 24; });
        c.Check(mark >= Area(e.mark) / 12 && other <= Area(e.mark) / 100, "mark",
                std::to_string(mark) + " pixels of the outcome's mark, " + std::to_string(other) +
                    " of the other's in " + std::to_string(Area(e.mark)));
    }
    if (mode == Mode::Revive)
    {
        CheckRing(img, e, c);
        CheckCount(img, e, c);
    }
    return c.Failed();
}

// Paints Text's glyphs over a wiped label, in the label's font, colour and place.
void DrawText(Image& img, const Ink& t, const std::string& text)
{
    Paint(img, t.rect, t.ground);
    const Mask m = Trim(Rasterise(text, t.pixels, t.bold));
    const int x0 = static_cast<int>(t.rect.Center().x) - m.w / 2;
    const int y0 = static_cast<int>(static_cast<float>(img.Height()) - t.rect.Center().y) - m.h / 2;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
        {
            const float a = m.At(x, y);
            const Color32 g = t.ground, f = t.color;
            const auto mix = [a](int from, int to)
            { return static_cast<std::uint8_t>(std::lround(from + (to - from) * a)); };
            img.SetPixel(x0 + x, y0 + y, Color32{mix(g.r, f.r), mix(g.g, f.g), mix(g.b, f.b), 255});
        }
}

} // namespace

int main(int argc, char** argv)
{
    const bool selfTest = argc == 6 && std::strcmp(argv[1], "--self-test") == 0;
    if (argc != 5 && !selfTest)
    {
        std::fprintf(stderr, "usage: panels_screenshot_check [--self-test] goal|timeup|revive|results "
                             "FRAME.png SECONDS SEED\n");
        return 2;
    }
    const int a = selfTest ? 2 : 1;
    const std::string name = argv[a];
    if (name != "goal" && name != "timeup" && name != "revive" && name != "results")
    {
        std::fprintf(stderr, "unknown mode %s\n", name.c_str());
        return 2;
    }
    const Mode mode = name == "goal"     ? Mode::Goal
                      : name == "timeup" ? Mode::TimeUp
                      : name == "revive" ? Mode::Revive
                                         : Mode::Results;
    const Image frame = Image::LoadPng(argv[a + 1]);
    Expectation e;
    if (!Replay(mode, std::atof(argv[a + 2]), static_cast<unsigned>(std::atoi(argv[a + 3])), e))
    {
        std::printf("FAIL replay: the %s panel did not come up as expected\n", name.c_str());
        return 2;
    }
    if (!selfTest)
        return RunChecks(frame, mode, e, true).empty() ? 0 : 1;

    const Color32 black{0, 0, 0, 255};
    const Color32 bright{0x6B, 0x5C, 0x43, 255}; // an arena tile's tone, undimmed
    const Rect& k = e.card;
    std::vector<Doctored> cases{
        {"blank",
         [&](Image& i) {
             Paint(i, Rect{0, 0, 1280, 720}, black);
         },
         "card"},
        {"arena not dimmed",
         [&](Image& i)
         {
             Paint(i, Rect{0, 0, k.x - 4, 720}, bright);
             Paint(i, Rect{k.x + k.width + 4, 0, 1280, 720}, bright);
         },
         "dim"},
        {"texts wiped",
         [&](Image& i)
         {
             for (const Ink& t : e.texts)
                 Paint(i, t.rect, t.ground);
         },
         "texts"},
        {"first button wiped", [&](Image& i) { Paint(i, e.buttons.front().rect, e.cardColor); }, "buttons"},
        {"last caption wiped",
         [&](Image& i) { Paint(i, e.buttons.back().caption.rect, e.buttons.back().color); }, "buttons"},
    };
    if (IsGoal(mode))
    {
        cases.push_back({"title in the other outcome's colour",
                         [&](Image& i)
                         {
                             ForEach(e.title.rect,
                                     [&](float x, float y)
                                     {
                                         if (Diff(At(i, x, y), e.title.color) <= 24)
                                             Paint(i, Rect{x - 0.5f, y - 0.5f, 1, 1}, e.otherTitleColor);
                                     });
                         },
                         "title"});
        cases.push_back({"plain disc for the icon",
                         [&](Image& i) {
                             Paint(i, e.icon, Color32{255, 255, 255, 255});
                         },
                         "reward icon"});
        cases.push_back({"mark wiped", [&](Image& i) { Paint(i, e.mark, e.cardColor); }, "mark"});
    }
    if (mode == Mode::Revive)
    {
        cases.push_back({"ring full",
                         [&](Image& i)
                         {
                             const Vector2 centre = e.dial.Center();
                             ForEach(e.dial,
                                     [&](float x, float y)
                                     {
                                         const float d = glm::length(Vector2(x, y) - centre) / e.dial.width;
                                         if (d >= 0.37f && d <= 0.47f)
                                             Paint(i, Rect{x - 0.5f, y - 0.5f, 1, 1}, e.ringColor);
                                     });
                         },
                         "ring"});
        const int next = (std::atoi(e.count.text.c_str()) + 1) % 10;
        cases.push_back(
            {"another count", [&, next](Image& i) { DrawText(i, e.count, std::to_string(next)); }, "count"});
    }
    if (mode == Mode::Results)
    {
        // Another text in a label's place: the lobby's caption on the play-again button, the place
        // where the score goes.
        cases.push_back({"lobby caption on the play-again button",
                         [&](Image& i)
                         { DrawText(i, e.buttons.front().caption, e.buttons.back().caption.text); },
                         "buttons"});
        cases.push_back(
            {"place for the score", [&](Image& i) { DrawText(i, e.texts[4], e.texts[2].text); }, "texts"});
    }
    int bad = SelfTest(frame, cases, [&](const Image& i) { return RunChecks(i, mode, e, false); });
    // The frame as it is, but a world whose title was never looked up: its identifier showing.
    Expectation unlooked = e;
    unlooked.texts.front().text = "SID_TITLE";
    const bool bRejected = RunChecks(frame, mode, unlooked, false).count("texts") > 0;
    std::printf("%s self-test an identifier for the title: %s\n", bRejected ? "ok  " : "FAIL",
                bRejected ? "rejected on texts" : "accepted");
    bad |= bRejected ? 0 : 1;
    return bad;
}
