// Checks a screenshot of the match against the world it shows. The scene is replayed headless for
// the same fixed steps and seed as `nemora --screenshot` takes; then the PNG's pixels must show:
//   match    ("Playground" a few seconds in) the tiled background over most of the frame, the
//            player's head where the world has it, food pieces in their own colours, the round
//            joystick (a bright knob, no plain square behind it), the player's gold ring round its
//            head (no name over it: its score numbers fly there), and each rival's name above its
//            head where that head is in the clear middle of the screen;
//   closeup  ("MatchCloseUp" before its events) the player's head large and filled, in the several
//            colours of its skin, face and hat;
//   frozen   ("MatchCloseUp" after the freeze) the frost over the frozen head, while the replayed
//            worm's tint is cyan;
//   number   ("MatchCloseUp" just after the gain) the green "+50" where the floating number is.
// Usage: match_screenshot_check [--self-test] MODE FRAME.png SECONDS SEED
// The self-test requires the frame to pass and then each doctored copy of it (bare arena, the mode's
// one thing wiped) to fail.
// Exit 0: passed; 1: a check failed (each failure printed as "FAIL <what>: ..."); 2: bad usage or a
// replay that did not reach the state the mode needs.

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Core/World.h"
#include "engine/Physics/Collider2D.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Image.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/UI/Image.h"
#include "engine/UI/Joystick.h"
#include "engine/UI/RectTransform.h"
#include "game/Playground/Pawn/Pawn.h"
#include "game/Playground/Pawn/PawnBody.h"
#include "game/Playground/Pawn/PawnHead.h"
#include "game/Playground/Pickups/PickupFood.h"
#include "game/Playground/Player/PlayerController.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundScene.h"
#include "game/Playground/PlaygroundState.h"
#include "game/UI/Playground/DeltaScoreVisual.h"
#include "game/VFX/WormNameTags.h"
#include "showcase/MatchCloseUpScene.h"
#include "tests/screenshot/MatchReplay.h"

using namespace Engine;

namespace
{
int problems = 0;

void Fail(const std::string& what, const std::string& why)
{
    std::printf("FAIL %s: %s\n", what.c_str(), why.c_str());
    ++problems;
}

int Diff(const Color32& a, const Color32& b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The background's base tones (every arena tile is painted within a few steps of one of them).
const Color32 TileTones[] = {
    {0x2F, 0x5E, 0x3D, 255}, {0x6B, 0x5C, 0x43, 255}, {0x28, 0x49, 0x4A, 255}, {0x5A, 0x3C, 0x3B, 255}};

int NearestTileTone(const Color32& c)
{
    int best = 1 << 20;
    for (const Color32& t : TileTones)
        best = std::min(best, Diff(c, t));
    return best;
}

class Frame
{
  public:
    explicit Frame(const Image& img) : img_(img) {}
    bool Inside(Vector2 p) const { return p.x >= 0 && p.y >= 0 && p.x < img_.Width() && p.y < img_.Height(); }
    // Screen coordinates, origin bottom-left.
    Color32 At(Vector2 p) const
    {
        return img_.GetPixel(static_cast<int>(p.x), img_.Height() - 1 - static_cast<int>(p.y));
    }
    template <class F> int Count(Vector2 centre, float radius, F&& pred) const
    {
        int n = 0;
        for (int y = static_cast<int>(centre.y - radius); y <= static_cast<int>(centre.y + radius); ++y)
            for (int x = static_cast<int>(centre.x - radius); x <= static_cast<int>(centre.x + radius); ++x)
            {
                const Vector2 p(static_cast<float>(x), static_cast<float>(y));
                if (Inside(p) && glm::length(p - centre) <= radius && pred(At(p)))
                    ++n;
            }
        return n;
    }
    int Width() const { return img_.Width(); }
    int Height() const { return img_.Height(); }

  private:
    const Image& img_;
};

struct Replay
{
    std::unique_ptr<World> world;
    Camera* cam = nullptr;
    Nemora::Pawn* player = nullptr;

    bool Run(const std::string& scene, double at, std::uint64_t seed)
    {
        world = ScreenshotReplay::Replay(scene, at, seed, Nemora::GameSceneOptions{},
                                         Showcase::RegisterMatchCloseUpScene);
        if (world == nullptr)
            return false;
        cam = Camera::Main();
        const Nemora::Playground* game = Nemora::Playground::I();
        const Nemora::PlayerController* pc = game && game->NState ? game->NState->PController.Get() : nullptr;
        player = pc ? pc->MyPawn.Get() : nullptr;
        return cam != nullptr && player != nullptr && game->NState->bRunning;
    }
    Vector2 Screen(const Vector3& p) const { return Vector2(cam->WorldToScreenPoint(p)); }
    // On-screen radius of a world length at a point.
    float ScreenLength(const Vector3& p, float length) const
    {
        return glm::length(Screen(p + Vector3(length, 0.0f, 0.0f)) - Screen(p));
    }
    Vector3 HeadPosition() const { return player->POS(); }
    float HeadRadius() const
    {
        const Nemora::PawnHead* head = player->Head.Get();
        const auto* c = head ? head->GetComponent<CircleCollider2D>() : nullptr;
        return ScreenLength(player->POS(), c ? c->Radius() * head->transform().LossyScale().x : 0.5f);
    }
};

// The text ink of a name tag: pixels of the tag's colour and of its dark outline in the box above
// the head where the tag sits (screen coordinates), as many of each as a short name leaves.
bool NameTagShows(const Frame& f, Vector2 headTop, const Nemora::WormNameTags& tags, const std::string& name,
                  float size, const Color& colour, std::string& why)
{
    const Color32 ink = Colors::ToColor32(colour);
    const float w = 0.62f * size * static_cast<float>(name.size()) + 8.0f, h = 1.3f * size;
    const Vector2 lo(headTop.x - w * 0.5f, headTop.y + tags.Gap - 2.0f);
    int inked = 0, outlined = 0;
    for (int y = static_cast<int>(lo.y); y <= static_cast<int>(lo.y + h); ++y)
        for (int x = static_cast<int>(lo.x); x <= static_cast<int>(lo.x + w); ++x)
        {
            const Vector2 p(static_cast<float>(x), static_cast<float>(y));
            if (!f.Inside(p))
                continue;
            const Color32 c = f.At(p);
            inked += Diff(c, ink) < 60 ? 1 : 0;
            outlined += c.r + c.g + c.b < 150 ? 1 : 0;
        }
    // A name of n letters at this size leaves some 6 to 12 pixels of ink a letter.
    const int want = static_cast<int>(3.0f * static_cast<float>(name.size()));
    why = std::to_string(inked) + " ink and " + std::to_string(outlined) + " outline pixels where \"" + name +
          "\" should be";
    return inked >= want && outlined >= want;
}

void CheckNames(const Frame& f, Replay& r)
{
    const auto* tags = r.world->FindObjectOfType<Nemora::WormNameTags>();
    if (tags == nullptr || tags->NameOf(0).empty())
    {
        Fail("names", "the replay has no name tags, or no name for the player");
        return;
    }
    const Vector2 head = r.Screen(r.HeadPosition());
    const float radius = r.HeadRadius();

    // The marker: gold all round the head, beyond it (food of the same gold is a spot, not a ring).
    // Gold as the eye takes it: bright and warm, red over green well over blue, whatever the shield
    // or a soft edge blends into it; no arena tile is that.
    auto golden = [](const Color32& c) { return c.r >= 150 && c.g >= 110 && c.r - c.b >= 60 && c.g - c.b >= 40; };
    std::array<int, 8> octants{};
    for (int y = static_cast<int>(head.y - radius * 2.6f); y <= static_cast<int>(head.y + radius * 2.6f); ++y)
        for (int x = static_cast<int>(head.x - radius * 2.6f); x <= static_cast<int>(head.x + radius * 2.6f); ++x)
        {
            const Vector2 p(static_cast<float>(x), static_cast<float>(y));
            const float d = glm::length(p - head);
            if (!f.Inside(p) || d < radius * 1.5f || d > radius * 2.5f || !golden(f.At(p)))
                continue;
            const float a = std::atan2(p.y - head.y, p.x - head.x) + Math::Pi;
            ++octants[static_cast<std::size_t>(std::min(7.0f, a / (Math::Pi / 4.0f)))];
        }
    int ringed = 0;
    for (int n : octants)
        ringed += n >= 12 ? 1 : 0;
    if (ringed < 6)
        Fail("marker", "gold round the player's head in " + std::to_string(ringed) + " of 8 directions");

    std::string why;
    const Vector2 top = r.Screen(r.HeadPosition() + Vector3(0.0f, Nemora::WormNameTags::HeadRadius(*r.player), 0.0f));

    // Rivals whose heads are in the middle of the screen, clear of the HUD's panels.
    const Nemora::PlaygroundState& state = *Nemora::Playground::I()->NState;
    for (const auto& ref : state.AllControllers)
    {
        const Nemora::Pawn* worm = ref ? ref->MyPawn.Get() : nullptr;
        if (worm == nullptr || worm->ID == 0 || !worm->bAlive || tags->NameOf(worm->ID).empty())
            continue;
        const Vector2 at = r.Screen(worm->POS() + Vector3(0.0f, Nemora::WormNameTags::HeadRadius(*worm), 0.0f));
        if (at.x < 340 || at.x > 1100 || at.y < 200 || at.y > 580 || glm::length(at - top) < 120.0f)
            continue;
        if (!NameTagShows(f, at, *tags, tags->NameOf(worm->ID), tags->TextSize, tags->RivalColour, why))
            Fail("rival name", why);
    }
}

void CheckMatch(const Frame& f, Replay& r)
{
    // The tiled background under most of the frame.
    int tiled = 0, samples = 0;
    for (int y = 20; y < f.Height(); y += 40)
        for (int x = 20; x < f.Width(); x += 40)
        {
            ++samples;
            tiled += NearestTileTone(f.At(Vector2(x, y))) <= 36 ? 1 : 0;
        }
    if (tiled * 2 < samples)
        Fail("background",
             std::to_string(tiled) + " of " + std::to_string(samples) + " samples show the arena's tiles");

    const Vector2 head = r.Screen(r.HeadPosition());
    if (!f.Inside(head) || NearestTileTone(f.At(head)) <= 36)
        Fail("player", "no worm drawn at the player's head");

    // Food in its own colour: the strongest channel of the piece's material shows at its centre.
    int looked = 0, right = 0;
    for (Nemora::PickupFood* food : r.world->FindObjectsOfType<Nemora::PickupFood>(false))
    {
        const Vector3 at = food->transform().Position();
        const Vector2 p = r.Screen(at);
        if (p.x < 30 || p.y < 30 || p.x > f.Width() - 30 || p.y > f.Height() - 30)
            continue;
        if (glm::length(Vector2(at) - Vector2(r.HeadPosition())) < 6.0f)
            continue; // under or beside the player's worm
        const auto* mesh = food->GetComponentInChildren<MeshRenderer>();
        if (!mesh || !mesh->SharedMaterial())
            continue;
        const Color want = mesh->SharedMaterial()->MainColor();
        const Color32 got = f.At(p);
        auto strongest = [](float r_, float g, float b) { return r_ >= g && r_ >= b ? 0 : (g >= b ? 1 : 2); };
        ++looked;
        if (NearestTileTone(got) > 36 && strongest(want.r, want.g, want.b) == strongest(got.r, got.g, got.b))
            ++right;
    }
    if (looked < 3)
        Fail("food", "the replay has only " + std::to_string(looked) + " food pieces clear on screen");
    else if (right * 5 < looked * 4)
        Fail("food",
             std::to_string(right) + " of " + std::to_string(looked) + " food pieces show in their colour");

    // The stick: a bright round knob, and the corners of its square frame show the arena, not white.
    auto* stick = r.world->FindObjectOfType<UI::Joystick>();
    if (!stick || !stick->Handle())
        Fail("joystick", "the replay has no joystick");
    else
    {
        const Rect base = stick->Background().ScreenRect();
        const Rect knob = stick->Handle()->ScreenRect();
        const Color32 k = f.At(knob.Center());
        if (k.r < 200 || k.g < 200 || k.b < 200)
            Fail("joystick", "the knob is not drawn bright");
        const Color32 corner = f.At(Vector2(base.x + 3, base.y + 3));
        if (corner.r > 200 && corner.g > 200 && corner.b > 200)
            Fail("joystick", "the stick's base is drawn as a plain white square");
    }
    CheckNames(f, r);
}

void CheckCloseUp(const Frame& f, Replay& r)
{
    const Vector2 c = r.Screen(r.HeadPosition());
    const float radius = r.HeadRadius();
    if (radius < 30.0f)
        Fail("closeup", "the head is " + std::to_string(radius) + " pixels across: not a close-up");
    const float inner = radius * 0.6f;
    const int area = f.Count(c, inner, [](const Color32&) { return true; });
    const int filled = f.Count(c, inner, [](const Color32& p) { return NearestTileTone(p) > 36; });
    if (area == 0 || filled * 100 < area * 85)
        Fail("head",
             std::to_string(filled) + " of " + std::to_string(area) + " pixels of the head are drawn");
    // The face, hat and skin are different colours: a head painted one colour fills one or two
    // coarse colour bins (its shading), a dressed one several.
    std::vector<int> bins(64, 0);
    f.Count(c, inner,
            [&](const Color32& p)
            {
                ++bins[static_cast<std::size_t>((p.r / 64) * 16 + (p.g / 64) * 4 + p.b / 64)];
                return true;
            });
    int colours = 0;
    for (int n : bins)
        colours += n * 100 >= area * 3 ? 1 : 0;
    if (colours < 3)
        Fail("face", "the head shows " + std::to_string(colours) + " colours: no face or hat on it");
}

void CheckFrozen(const Frame& f, Replay& r)
{
    const Color tint =
        r.player->CurrentMaterial ? r.player->CurrentMaterial->GetColor("_AddColor") : Color(0.0f);
    if (tint.g < 0.3f || tint.b < 0.3f)
    {
        std::printf("FAIL replay: the replayed worm is not tinted cyan (%.2f %.2f %.2f)\n", tint.r, tint.g,
                    tint.b);
        std::exit(2);
    }
    const Vector2 c = r.Screen(r.HeadPosition());
    const int frost = f.Count(c, r.HeadRadius() * 2.2f,
                              [](const Color32& p) { return p.b >= 200 && p.g >= 200 && p.r >= 140; });
    if (frost < 150)
        Fail("frost", std::to_string(frost) + " frost-coloured pixels round the frozen head");
}

void CheckNumber(const Frame& f, Replay& r)
{
    Nemora::DeltaScoreVisual* number = nullptr;
    for (Nemora::DeltaScoreVisual* v : r.world->FindObjectsOfType<Nemora::DeltaScoreVisual>(false))
        number = v;
    GameObject* inner = number ? number->TweenTransform.Get() : nullptr;
    if (inner == nullptr)
    {
        std::printf("FAIL replay: no floating number is up\n");
        std::exit(2);
    }
    const Color32 green = Colors::ToColor32(number->GreenColor);
    const Vector2 at = r.Screen(inner->transform().Position());
    const int ink = f.Count(at, 70.0f, [&](const Color32& p) { return Diff(p, green) < 90 && p.g > 170; });
    if (ink < 25)
        Fail("number", std::to_string(ink) + " green pixels where the floating number is");
}
using Check = void (*)(const Frame&, Replay&);

Check CheckOf(const std::string& mode)
{
    if (mode == "match")
        return CheckMatch;
    if (mode == "closeup")
        return CheckCloseUp;
    if (mode == "frozen")
        return CheckFrozen;
    if (mode == "number")
        return CheckNumber;
    return nullptr;
}

// Paints a disc of a copy of the frame (screen coordinates) one colour.
Image Painted(const Image& img, Vector2 centre, float radius, const Color32& colour)
{
    Image out = img;
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x)
            if (glm::length(Vector2(x, out.Height() - 1 - y) - centre) <= radius)
                out.SetPixel(x, y, colour);
    return out;
}

// The check must reject doctored copies of the frame it passed: the whole frame bare arena, and the
// one thing the mode looks for wiped (for the match, the stick drawn as the plain white square).
int SelfTest(const Image& img, Replay& r, const std::string& mode)
{
    const Check check = CheckOf(mode);
    const Vector2 head = r.Screen(r.HeadPosition());
    std::vector<std::pair<std::string, Image>> doctored;
    doctored.emplace_back("bare arena", Painted(img, Vector2(640, 360), 2000.0f, TileTones[0]));
    if (mode == "match")
    {
        const Rect base = r.world->FindObjectOfType<UI::Joystick>()->Background().ScreenRect();
        Image square = img;
        for (int y = 0; y < square.Height(); ++y)
            for (int x = 0; x < square.Width(); ++x)
                if (base.Contains(Vector2(x, square.Height() - 1 - y)))
                    square.SetPixel(x, y, {255, 255, 255, 255});
        doctored.emplace_back("white square stick", std::move(square));
        // The ring wiped (the band round the head painted over, the head itself kept).
        const float radius = r.HeadRadius();
        Image unringed = img;
        for (int y = 0; y < unringed.Height(); ++y)
            for (int x = 0; x < unringed.Width(); ++x)
            {
                const float d = glm::length(Vector2(x, unringed.Height() - 1 - y) - head);
                if (d > radius * 1.4f && d < radius * 2.6f)
                    unringed.SetPixel(x, y, TileTones[3]);
            }
        doctored.emplace_back("no marker", std::move(unringed));
    }
    else if (mode == "closeup")
        doctored.emplace_back("plain head", Painted(img, head, r.HeadRadius(), {90, 120, 200, 255}));
    else if (mode == "frozen")
        doctored.emplace_back("no frost", Painted(img, head, r.HeadRadius() * 2.3f, TileTones[3]));
    else if (mode == "number")
        doctored.emplace_back("no number", Painted(img, Vector2(640, 360), 400.0f, TileTones[3]));
    int missed = 0;
    for (const auto& [what, copy] : doctored)
    {
        problems = 0;
        check(Frame(copy), r);
        std::printf("self-test %s: %s\n", what.c_str(), problems > 0 ? "rejected" : "ACCEPTED");
        missed += problems > 0 ? 0 : 1;
    }
    return missed == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    const bool selfTest = argc == 6 && std::string(argv[1]) == "--self-test";
    if (argc != 5 && !selfTest)
    {
        std::fprintf(stderr, "usage: %s [--self-test] match|closeup|frozen|number FRAME.png SECONDS SEED\n",
                     argv[0]);
        return 2;
    }
    if (selfTest)
        ++argv;
    const std::string mode = argv[1];
    if (CheckOf(mode) == nullptr)
        return 2;
    const Image img = Image::LoadPng(argv[2]);
    const double at = std::atof(argv[3]);
    const auto seed = static_cast<std::uint64_t>(std::strtoull(argv[4], nullptr, 10));
    if (img.Empty())
    {
        std::printf("FAIL frame: %s could not be read\n", argv[2]);
        return 1;
    }
    Replay r;
    const std::string scene =
        mode == "match" ? Nemora::Playground::SceneName : Showcase::MatchCloseUpSceneName;
    if (!r.Run(scene, at, seed))
    {
        std::printf("FAIL replay: the match could not be replayed to a running state\n");
        return 2;
    }
    const Frame f(img);
    {
        const Vector2 h = r.Screen(r.HeadPosition());
        std::printf("replayed: head at (%.1f, %.1f) on screen, %.1f pixels in radius\n", h.x, h.y,
                    r.HeadRadius());
    }
    CheckOf(mode)(f, r);
    if (selfTest)
    {
        if (problems != 0)
        {
            std::printf("FAIL self-test: the frame itself does not pass\n");
            return 1;
        }
        return SelfTest(img, r, mode);
    }
    std::printf("%s\n", problems == 0 ? "screenshot check passed" : "screenshot check FAILED");
    return problems == 0 ? 0 : 1;
}
