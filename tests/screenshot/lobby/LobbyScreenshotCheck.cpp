// Checks a screenshot of the lobby against the world it shows. The lobby's scene is replayed
// headless for the same fixed steps and seed as `nemora --screenshot` takes; what must be where
// comes from the replay, and the PNG's pixels must show, for every mode, the gradient background
// where nothing covers it (the colour each point of the camera's plane is drawn in), and per mode:
//   turned   ("LobbyTurned") the preview worm turned by the drag: every piece of it drawn where the
//            replay puts it, in the skin's colours (its purple, or the crown's gold on the head),
//            nothing where the head stood before the turn, the crown's gold and the gloves' white
//            around their parts; the play button and the nickname as drawn on the screen;
//   settings ("LobbySettings") the popup's card over the dimmed lobby, its title, the four switches
//            each showing the face its setting has (music off, the others on) and not the other,
//            and the two link buttons;
//   stats    ("LobbyStats") the popup's card over the dimmed lobby, its title, the player's name in
//            gold and every statistic's value as ink in its line.
// Usage: lobby_screenshot_check [--self-test] MODE FRAME.png SECONDS SEED
// The self-test requires the frame to pass and then each doctored copy of it to fail the check it
// breaks. Exit 0: passed; 1: a check failed; 2: bad usage, or a replay without what it must show.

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
#include "engine/Render/Camera.h"
#include "engine/Render/Image.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "framework/Utils/CameraBGPlane.h"
#include "game/Lobby/LobbyGameMode.h"
#include "game/Lobby/LobbyUnitVisual.h"
#include "game/Playground/Pawn/PawnVisual.h"
#include "game/Playground/Pawn/PawnVisualHead.h"
#include "game/UI/Lobby/LobbyScreen.h"
#include "game/UI/Lobby/LobbyWidgets.h"
#include "game/UI/Lobby/SettingsPanel.h"
#include "game/UI/Lobby/UILobby.h"
#include "game/UI/Lobby/UIStatElement.h"
#include "game/UI/Lobby/UIUserStatsPanel.h"
#include "showcase/LobbyShotsScene.h"
#include "tests/screenshot/MatchReplay.h"
#include "tests/screenshot/ScreenProjection.h"
#include "tests/screenshot/ScreenshotPixels.h"

using namespace Engine;
using namespace ScreenshotPixels;

namespace
{

enum class Mode
{
    Turned,
    Settings,
    Stats
};

Color32 C32(const Color& c)
{
    return Colors::ToColor32(c);
}

// A text as drawn: ink of its colour inside its rect, at least this many pixels of it.
struct Ink
{
    std::string what;
    Rect rect;
    Color32 color;
    int least = 0;
};

// A switch: the pill face it must show, and the one it must not.
struct Face
{
    std::string what;
    Rect rect;
    Color32 shown;
    Color32 hidden;
};

struct Expectation
{
    Vector2 screen{1280.0f, 720.0f};
    Color corner[4]; // the gradient's top left, top right, bottom left, bottom right
    std::vector<Vector2> sky; // points where the background shows
    // turned
    std::vector<Vector2> pieces;
    float pieceRadius = 0.0f;
    Vector2 unturnedHead{0.0f};
    bool bUnturnedClear = false;
    float turnDegrees = 0.0f;
    Rect worm, hat, hands;
    Rect play;
    Ink nickname;
    // popups
    Rect card;
    Color32 cardColor;
    Ink title;
    std::vector<Face> faces;
    std::vector<Rect> links;
    Ink username;
    std::vector<Ink> values;
};

Rect ScreenRectOf(GameObject& go)
{
    return UI::RectTransform::Of(go).ScreenRect();
}

// A strip of a pill from `from` to `to` of its width, in the middle half of its height: clear of
// its rounded ends and of a caption in its middle.
Rect Strip(const Rect& r, float from, float to)
{
    return Rect{r.x + r.width * from, r.y + r.height * 0.25f, r.width * (to - from), r.height * 0.5f};
}

using ScreenProjection::Projected;

Vector2 OnScreen(const Camera& cam, const Vector3& world)
{
    return Vector2(cam.WorldToScreenPoint(world));
}

Ink InkOf(const std::string& what, UI::Label& label, int perCharacter)
{
    return Ink{what, label.GetRectTransform().ScreenRect(), C32(label.GetColor()),
               perCharacter * static_cast<int>(label.PlainText().size())};
}

bool Settled(const Corvant::Panel* p)
{
    return p != nullptr && p->gameObject().ActiveInHierarchy() && p->IsPanelShown && !p->IsShowingAnim &&
           !p->IsClosingAnim;
}

// The colour the camera's plane is drawn in at a screen point: its two triangles (top left, top
// right, bottom left) and (top right, bottom right, bottom left), each blending its corners.
Color32 SkyAt(const Expectation& e, Vector2 p)
{
    const float u = Math::Clamp01(p.x / e.screen.x), v = Math::Clamp01(p.y / e.screen.y);
    const Color &tl = e.corner[0], &tr = e.corner[1], &bl = e.corner[2], &br = e.corner[3];
    Color c;
    if (v >= u) // the upper-left triangle
        c = bl + (tr - tl) * u + (tl - bl) * v;
    else
        c = bl + (br - bl) * u + (tr - br) * v;
    return C32(c);
}

bool Reddish(Color32 p)
{
    return p.r > p.g + 10; // the skin's purple or the crown's gold; the sky is greener than red
}

bool Replay(Mode mode, double at, unsigned seed, Expectation& e)
{
    const char* scene = mode == Mode::Turned     ? Showcase::LobbyTurnedSceneName
                        : mode == Mode::Settings ? Showcase::LobbySettingsSceneName
                                                 : Showcase::LobbyStatsSceneName;
    const std::unique_ptr<World> world =
        ScreenshotReplay::Replay(scene, at, seed, Nemora::GameSceneOptions{}, Showcase::RegisterLobbyShotsScenes);
    if (world == nullptr || !Nemora::LobbyGameMode::Exist())
        return false;
    Nemora::LobbyGameMode& lobby = *Nemora::LobbyGameMode::I();
    Nemora::UILobby* screen = lobby.UILobby.Get();
    Nemora::LobbyUnitVisual* preview = lobby.LUVisual.Get();
    const Camera* cam = Camera::Main();
    GameObject* plane = world->FindByName(Corvant::CameraBGPlane::PlaneName);
    if (screen == nullptr || preview == nullptr || cam == nullptr || plane == nullptr)
        return false;
    const auto& material = plane->GetComponent<MeshRenderer>()->SharedMaterial();
    for (int i = 0; i < 4; ++i)
        e.corner[i] = material->GetColor(Corvant::CameraBGPlane::CornerColors[i]);
    // The sky between the top widgets, at the sides (on the left beside the shop's column) and the
    // bottom corners.
    e.sky = {{700.0f, 690.0f}, {420.0f, 300.0f}, {1210.0f, 300.0f}, {70.0f, 30.0f}, {1210.0f, 30.0f}};

    if (mode == Mode::Turned)
    {
        e.turnDegrees = 2.0f * std::acos(std::min(1.0f, std::fabs(preview->transform().LocalRotation().w))) *
                        Math::Rad2Deg;
        const Vector3 origin = preview->transform().Position();
        const Quaternion turn = preview->transform().Rotation();
        Nemora::PawnVisualHead& head = *preview->HeadVisual.Get();
        e.pieces.push_back(OnScreen(*cam, head.transform().Position()));
        for (const Ref<Nemora::PawnVisual>& body : preview->BodyVisuals)
            e.pieces.push_back(OnScreen(*cam, body->transform().Position()));
        const Vector3 headAt = head.transform().Position();
        e.unturnedHead = OnScreen(*cam, origin + glm::inverse(turn) * (headAt - origin));
        // A piece's size on the screen: half a unit beside its centre, across the view.
        e.pieceRadius = glm::length(OnScreen(*cam, headAt + cam->transform().Right() * 0.5f) - e.pieces[0]);
        e.bUnturnedClear = true;
        for (const Vector2& p : e.pieces)
            e.bUnturnedClear = e.bUnturnedClear && glm::length(p - e.unturnedHead) > 2.6f * e.pieceRadius;
        Vector2 lo(1e9f), hi(-1e9f);
        for (MeshRenderer* r : preview->gameObject().GetComponentsInChildren<MeshRenderer>(false))
            if (r->GetMesh())
            {
                const Rect b = Projected(*cam, *r);
                lo = glm::min(lo, b.Min());
                hi = glm::max(hi, b.Min() + b.Size());
            }
        e.worm = Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        e.hat = Projected(*cam, *head.hatFilter.Get());
        e.hands = Projected(*cam, *head.handsFilter.Get());
        e.play = Strip(ScreenRectOf(screen->PlayButton->gameObject()), 0.12f, 0.22f);
        e.nickname = InkOf("nickname", *screen->NameField->TextComponent(), 12);
        if (e.turnDegrees < 45.0f || !head.hatFilter->gameObject().ActiveSelf() ||
            !head.handsFilter->gameObject().ActiveSelf())
        {
            std::printf("replay: the worm is not turned far, or not wearing its look, at %.2f s\n", at);
            return false;
        }
        return true;
    }

    Corvant::PopupPanel* popup = nullptr;
    if (mode == Mode::Settings)
    {
        for (const Ref<Corvant::Panel>& p : screen->SpawnedInstances)
            if (auto* settings = dynamic_cast<Nemora::SettingsPanel*>(p.Get()))
                popup = settings;
    }
    else
    {
        popup = screen->UIUserStatsPanel.Get();
    }
    if (!Settled(popup))
    {
        std::printf("replay: no settled popup at %.2f s\n", at);
        return false;
    }
    e.card = ScreenRectOf(popup->ScalableRect->gameObject());
    e.cardColor = C32(popup->ScalableRect->gameObject().GetComponent<UI::Image>()->GetColor());
    Transform* title = popup->ScalableRect->transform().Find("Title");
    e.title = InkOf("title", *title->gameObject().GetComponent<UI::Label>(), 20);
    if (mode == Mode::Settings)
    {
        auto& settings = static_cast<Nemora::SettingsPanel&>(*popup);
        const struct
        {
            const char* name;
            Ref<GameObject>& on;
            Ref<GameObject>& off;
        } rows[] = {{"Vibro", settings.VibroOn, settings.VibroOff},
                    {"Music", settings.MusicOn, settings.MusicOff},
                    {"SoundFX", settings.SoundFXOn, settings.SoundFXOff},
                    {"Scream", settings.ScreamFXOn, settings.ScreamFXOff}};
        for (const auto& row : rows)
        {
            const bool bOn = row.on->ActiveSelf();
            GameObject& shown = bOn ? *row.on.Get() : *row.off.Get();
            GameObject& hidden = bOn ? *row.off.Get() : *row.on.Get();
            e.faces.push_back(Face{std::string("switch ") + row.name, Strip(ScreenRectOf(shown), 0.06f, 0.14f),
                                   C32(shown.GetComponent<UI::Image>()->GetColor()),
                                   C32(hidden.GetComponent<UI::Image>()->GetColor())});
        }
        for (const char* link : {"Card/PrivacyButton", "Card/TermsButton"})
        {
            // Between the pill's rounded end and where its caption's ink begins.
            GameObject& button = settings.transform().Find(link)->gameObject();
            const Rect pill = ScreenRectOf(button);
            UI::Label& caption = *button.transform().Find("Label")->gameObject().GetComponent<UI::Label>();
            const Rect words = caption.GetRectTransform().ScreenRect();
            const float textLeft = words.Center().x - caption.Layout().size.x * 0.5f;
            const float from = pill.x + pill.height * 0.14f;
            e.links.push_back(Rect{from, pill.y + pill.height * 0.3f,
                                   std::clamp(textLeft - 2.0f - from, 2.0f, pill.height * 0.2f), pill.height * 0.4f});
        }
        if (e.faces[1].shown != C32(Nemora::LobbyWidgets::OffColor))
        {
            std::printf("replay: the music switch is not off at %.2f s\n", at);
            return false;
        }
        return true;
    }
    auto& stats = static_cast<Nemora::UIUserStatsPanel&>(*popup);
    e.username = InkOf("name", *stats.Username.Get(), 12);
    for (const Ref<Nemora::UIStatElement>& line : stats.UIStatElements)
        e.values.push_back(InkOf("value " + line->gameObject().Name(), *line->ScoreText.Get(), 10));
    return stats.Username->Text() == Showcase::StatsName;
}

int InkCount(const Image& frame, const Ink& ink)
{
    return Count(frame, ink.rect, [&](Color32 p) { return Diff(p, ink.color) < 70; });
}

std::set<std::string> RunChecks(const Image& frame, Mode mode, const Expectation& e, bool print)
{
    Checker c(print);
    const bool bDimmed = mode != Mode::Turned;
    for (const Vector2& p : e.sky)
    {
        const Color32 want = SkyAt(e, p);
        const Color32 got = At(frame, p.x, p.y);
        if (bDimmed)
        {
            // Behind a popup: the sky under the dimming, much darker but still the sky's hue.
            const int wantSum = want.r + want.g + want.b, gotSum = got.r + got.g + got.b;
            c.Check(gotSum * 3 < wantSum && got.b >= got.r, "dimmed background",
                    fmt::format("({}, {}): {} {} {} under {} {} {}", p.x, p.y, got.r, got.g, got.b, want.r, want.g, want.b));
        }
        else
        {
            c.Check(Diff(got, want) <= 12, "background",
                    fmt::format("({}, {}): {} {} {}, the gradient {} {} {}", p.x, p.y, got.r, got.g, got.b, want.r,
                                want.g, want.b));
        }
    }
    if (mode == Mode::Turned)
    {
        int drawn = 0;
        for (const Vector2& p : e.pieces)
            drawn += Reddish(At(frame, p.x, p.y)) ? 1 : 0;
        c.Check(drawn == static_cast<int>(e.pieces.size()), "worm",
                fmt::format("{} of {} pieces in the skin's colours where the replay puts them", drawn, e.pieces.size()));
        if (e.bUnturnedClear)
        {
            const Color32 p = At(frame, e.unturnedHead.x, e.unturnedHead.y);
            c.Check(!Reddish(p), "turned",
                    fmt::format("where the head stood before the turn: {} {} {}", p.r, p.g, p.b));
        }
        const int gold = Count(frame, e.hat, [](Color32 p) { return p.r > p.b + 60 && p.g > p.b + 30; });
        c.Check(gold * 8 >= Area(e.hat), "hat", fmt::format("{} gold pixels of {}", gold, Area(e.hat)));
        const int white = Count(frame, e.hands, [](Color32 p) { return std::min({p.r, p.g, p.b}) > 185; });
        c.Check(white * 20 >= Area(e.hands), "hands", fmt::format("{} white pixels of {}", white, Area(e.hands)));
        const int play = Count(frame, e.play, [](Color32 p) { return Diff(p, C32(Nemora::LobbyWidgets::PlayColor)) < 12; });
        c.Check(play * 10 >= Area(e.play) * 9, "play button", fmt::format("{} of {}", play, Area(e.play)));
        const int name = InkCount(frame, e.nickname);
        c.Check(name >= e.nickname.least, "nickname", fmt::format("{} ink pixels", name));
        return c.Failed();
    }
    // The card's left margin, clear of its texts.
    const Rect margin{e.card.x + 8.0f, e.card.y + 40.0f, 10.0f, e.card.height - 80.0f};
    const int card = Count(frame, margin, [&](Color32 p) { return Diff(p, e.cardColor) <= 8; });
    c.Check(card * 10 >= Area(margin) * 9, "card", fmt::format("{} of {}", card, Area(margin)));
    const int title = InkCount(frame, e.title);
    c.Check(title >= e.title.least, "title", fmt::format("{} ink pixels", title));
    for (const Face& f : e.faces)
    {
        const int shown = Count(frame, f.rect, [&](Color32 p) { return Diff(p, f.shown) <= 10; });
        const int hidden = Count(frame, f.rect, [&](Color32 p) { return Diff(p, f.hidden) <= 10; });
        c.Check(shown * 10 >= Area(f.rect) * 9 && hidden == 0, f.what,
                fmt::format("{} of {} in its face's colour, {} in the other's", shown, Area(f.rect), hidden));
    }
    for (const Rect& r : e.links)
    {
        const int blue = Count(frame, r, [](Color32 p) { return Diff(p, C32(Nemora::LobbyWidgets::LinkColor)) <= 10; });
        c.Check(blue * 10 >= Area(r) * 9, "links", fmt::format("{} of {}", blue, Area(r)));
    }
    if (mode == Mode::Stats)
    {
        const int name = InkCount(frame, e.username);
        c.Check(name >= e.username.least, "username", fmt::format("{} gold ink pixels", name));
        for (const Ink& v : e.values)
        {
            const int n = InkCount(frame, v);
            c.Check(n >= v.least, v.what, fmt::format("{} ink pixels, {} wanted", n, v.least));
        }
    }
    return c.Failed();
}

void Disc(Image& img, Vector2 centre, float radius, Color32 colour)
{
    ForEach(Rect{centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius}, [&](float x, float y) {
        if (glm::length(Vector2(x, y) - centre) <= radius)
            img.SetPixel(static_cast<int>(x), static_cast<int>(static_cast<float>(img.Height()) - y), colour);
    });
}

} // namespace

int main(int argc, char** argv)
{
    const bool selfTest = argc == 6 && std::strcmp(argv[1], "--self-test") == 0;
    if (argc != 5 && !selfTest)
    {
        std::fprintf(stderr, "usage: lobby_screenshot_check [--self-test] turned|settings|stats FRAME.png SECONDS SEED\n");
        return 2;
    }
    const int a = selfTest ? 2 : 1;
    const std::string name = argv[a];
    Mode mode;
    if (name == "turned")
        mode = Mode::Turned;
    else if (name == "settings")
        mode = Mode::Settings;
    else if (name == "stats")
        mode = Mode::Stats;
    else
    {
        std::fprintf(stderr, "unknown mode %s\n", name.c_str());
        return 2;
    }
    const Image frame = Image::LoadPng(argv[a + 1]);
    Expectation e;
    if (!Replay(mode, std::atof(argv[a + 2]), static_cast<unsigned>(std::atoi(argv[a + 3])), e))
    {
        std::printf("FAIL replay: the lobby did not come up as the %s shot needs\n", name.c_str());
        return 2;
    }
    if (!selfTest)
        return RunChecks(frame, mode, e, true).empty() ? 0 : 1;

    const Color32 flat = At(frame, e.sky[0].x, e.sky[0].y);
    std::vector<Doctored> cases{{"flat background", [&](Image& i) { Paint(i, Rect{0, 0, 1280, 720}, flat); },
                                 mode == Mode::Turned ? "background" : "card"}};
    const Color32 purple{150, 100, 210, 255};
    if (mode == Mode::Turned)
    {
        cases.push_back({"worm wiped", [&](Image& i) { Paint(i, e.worm, flat); }, "worm"});
        cases.push_back({"a head where it stood before the turn",
                         [&](Image& i) { Disc(i, e.unturnedHead, e.pieceRadius, purple); }, "turned"});
        cases.push_back({"crown wiped", [&](Image& i) { Paint(i, e.hat, purple); }, "hat"});
        cases.push_back({"gloves wiped", [&](Image& i) { Paint(i, e.hands, purple); }, "hands"});
        cases.push_back({"sky darkened", [&](Image& i) { Paint(i, Rect{0, 0, 200, 720}, Color32{20, 30, 60, 255}); },
                         "background"});
    }
    else
    {
        cases.push_back({"title wiped", [&](Image& i) { Paint(i, e.title.rect, e.cardColor); }, "title"});
        cases.push_back({"lobby not dimmed", [&](Image& i) {
                             for (const Vector2& p : e.sky)
                                 Paint(i, Rect{p.x - 4.0f, p.y - 4.0f, 8.0f, 8.0f}, SkyAt(e, p));
                         },
                         "dimmed background"});
    }
    if (mode == Mode::Settings)
    {
        cases.push_back({"music shows on", [&](Image& i) { Paint(i, e.faces[1].rect, e.faces[0].shown); },
                         "switch Music"});
        cases.push_back({"links wiped", [&](Image& i) { Paint(i, e.links[0], e.cardColor); }, "links"});
    }
    if (mode == Mode::Stats)
    {
        cases.push_back({"name wiped", [&](Image& i) { Paint(i, e.username.rect, e.cardColor); }, "username"});
        cases.push_back({"best score wiped", [&](Image& i) { Paint(i, e.values[1].rect, e.cardColor); },
                         "value BestScore"});
    }
    return SelfTest(frame, cases, [&](const Image& i) { return RunChecks(i, mode, e, false); });
}
