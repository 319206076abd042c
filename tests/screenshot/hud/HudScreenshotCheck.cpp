// Checks a screenshot of the arena's HUD in play against the world it shows. The match is replayed
// headless with the same seed, the autopilot and the same fixed steps as `nemora --screenshot`
// takes; the HUD's rects and colours come from the replay, and the PNG's pixels must show:
//   every leaderboard row's name and score as ink of the row's colours, the player's row (gold)
//   exactly once;
//   the goal's points and countdown as ink of their labels' colours;
//   every boosts-bar slot's icon (a picture, not the slot's plain disc) and its amount on its badge;
//   the hold-to-speed button's orange disc; the joystick's bright ring and its knob.
// Usage: hud_screenshot_check FRAME.png SECONDS SEED
//        hud_screenshot_check --self-test FRAME.png SECONDS SEED
// The self-test first requires the frame to pass, then doctors copies of it (blank, goal card
// wiped, boosts bar wiped, joystick wiped) and requires each to fail the check it breaks.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Platform/Paths.h"
#include "engine/Render/Image.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/Image.h"
#include "engine/UI/Joystick.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "game/GameContent.h"
#include "game/Playground/Player/PlayerController.h"
#include "game/Playground/Playground.h"
#include "game/Playground/PlaygroundScene.h"
#include "game/Playground/PlaygroundState.h"
#include "game/UI/Playground/Boosts/UIBoostView.h"
#include "game/UI/Playground/Boosts/UISpeedUpButton.h"
#include "game/UI/Playground/Boosts/UIUserBoosts.h"
#include "game/UI/Playground/UIPlayground.h"
#include "game/UI/Playground/UIScoresPanel.h"
#include "game/UI/Playground/UITasks.h"
#include "game/UI/Playground/UIWormStat.h"
#include "tests/screenshot/MatchReplay.h"
#include "tests/screenshot/ScreenshotPixels.h"

using namespace Engine;
using namespace ScreenshotPixels;

namespace
{

struct Ink
{
    std::string what;
    Rect rect;
    Color32 color;
};

struct Row
{
    Ink name;
    Ink score;
    bool bPlayer = false;
};

struct Slot
{
    Rect icon;
    Rect badge;
    Color32 badgeColor;
    Ink amount;
};

// Everything the frame must show, read from the replayed world.
struct Expectation
{
    std::vector<Row> rows;
    Color32 gold;
    Color32 rival;
    Rect goalCard;
    std::vector<Ink> goalTexts;
    Rect boostsBar;
    std::vector<Slot> slots;
    Rect speedButton;
    Rect stickBase;
    Rect knob;
};

Rect ScreenRectOf(const Component& c)
{
    return UI::RectTransform::Of(const_cast<GameObject&>(c.gameObject())).ScreenRect();
}

Ink InkOf(const std::string& what, UI::Label* label)
{
    return Ink{what, label->GetRectTransform().ScreenRect(), Colors::ToColor32(label->GetColor())};
}

bool Replay(double at, unsigned seed, Expectation& e)
{
    Nemora::GameSceneOptions scenes;
    scenes.bAutopilot = true;
    const std::unique_ptr<World> replayed = ScreenshotReplay::Replay("Playground", at, seed, scenes);
    if (replayed == nullptr)
        return false;
    World& world = *replayed;
    if (!Nemora::Playground::Exist())
        return false;
    Nemora::Playground* game = Nemora::Playground::I();
    Nemora::UIPlayground* screen = game->PlaygroundUI.Get();
    if (screen == nullptr || !screen->ScoresPanel || !screen->UITasks || !screen->UserBoosts || !game->NState)
        return false;

    for (const auto& ref : screen->ScoresPanel->AllPlayers)
    {
        Row row{InkOf("name", ref->NameText.Get()), InkOf("score", ref->ScoreText.Get()), ref->ID == 0};
        e.rows.push_back(row);
        if (row.bPlayer)
            e.gold = row.name.color;
        else
            e.rival = row.name.color;
    }
    const Nemora::UITasks& goal = *screen->UITasks.Get();
    e.goalCard = ScreenRectOf(goal);
    e.goalTexts = {InkOf("goal points", goal.Title.Get()), InkOf("goal countdown", goal.TimerText.Get())};

    e.boostsBar = ScreenRectOf(*screen->UserBoosts.Get());
    for (Transform* child : screen->UserBoosts->Parent->transform().Children())
        if (auto* view = child->gameObject().GetComponent<Nemora::UIBoostView>())
        {
            UI::RectTransform& badge = *view->AmountLabel->GetRectTransform().ParentRect();
            e.slots.push_back(
                Slot{view->MainImage->GetRectTransform().ScreenRect(), badge.ScreenRect(),
                     Colors::ToColor32(badge.gameObject().GetComponent<UI::Image>()->GetColor()),
                     InkOf("amount " + view->UID(), view->AmountLabel.Get())});
        }
    auto* speed = world.FindObjectOfType<Nemora::UISpeedUpButton>();
    Nemora::PlayerController* player = game->NState->PController.Get();
    if (speed == nullptr || player == nullptr || !player->JInput)
        return false;
    e.speedButton = ScreenRectOf(*speed);
    e.stickBase = player->JInput->Background().ScreenRect();
    e.knob = player->JInput->Handle()->ScreenRect();
    return !e.rows.empty() && e.slots.size() == 5;
}

// Text: enough pixels of the label's colour inside its rect, but not a filled block.
int TextInk(const Image& img, const Ink& t)
{
    return Count(img, t.rect, [&](Color32 p) { return Diff(p, t.color) <= 36; });
}

bool LooksLikeText(int ink, const Rect& r, int minInk)
{
    return ink >= minInk && ink <= Area(r) * 45 / 100;
}

std::set<std::string> RunChecks(const Image& img, const Expectation& e, bool print)
{
    Checker c(print);
    c.Check(img.Width() == 1280 && img.Height() == 720, "frame",
            std::to_string(img.Width()) + " x " + std::to_string(img.Height()) + " (1280 x 720)");
    if (img.Width() != 1280 || img.Height() != 720)
        return c.Failed();

    // Leaderboard: names and scores drawn; exactly one name in the player's gold.
    int goldRows = 0;
    int drawn = 0;
    for (const Row& row : e.rows)
    {
        const int name = TextInk(img, row.name);
        const int score = TextInk(img, row.score);
        drawn += LooksLikeText(name, row.name.rect, 25) && LooksLikeText(score, row.score.rect, 8) ? 1 : 0;
        const int gold = Count(img, row.name.rect, [&](Color32 p) { return Diff(p, e.gold) <= 36; });
        const int rival = Count(img, row.name.rect, [&](Color32 p) { return Diff(p, e.rival) <= 20; });
        goldRows += gold >= 25 && gold > 4 * rival ? 1 : 0;
    }
    c.Check(drawn == static_cast<int>(e.rows.size()), "leaderboard",
            std::to_string(drawn) + " of " + std::to_string(e.rows.size()) + " rows show a name and a score");
    c.Check(goldRows == 1, "leaderboard", std::to_string(goldRows) + " rows in the player's colour (1)");

    for (const Ink& t : e.goalTexts)
    {
        const int n = TextInk(img, t);
        c.Check(LooksLikeText(n, t.rect, 40), "goal",
                t.what + ": " + std::to_string(n) + " ink pixels in " + std::to_string(Area(t.rect)));
    }

    // Boosts bar: each icon a picture of several colours, each amount dark ink on its gold badge.
    int slotsDrawn = 0;
    for (const Slot& s : e.slots)
    {
        const PictureStats icon = Picture(img, s.icon);
        const int badge = Count(img, s.badge, [&](Color32 p) { return Diff(p, s.badgeColor) <= 30; });
        const int amount = TextInk(img, s.amount);
        const bool ok = icon.colours >= 4 && icon.bright >= Area(s.icon) / 5 && badge >= Area(s.badge) / 3 &&
                        LooksLikeText(amount, s.amount.rect, 15);
        slotsDrawn += ok ? 1 : 0;
        if (print && !ok)
            std::printf("     %s: %d colours, %d bright, badge %d, ink %d\n", s.amount.what.c_str(),
                        icon.colours, icon.bright, badge, amount);
    }
    c.Check(slotsDrawn == static_cast<int>(e.slots.size()), "boosts",
            std::to_string(slotsDrawn) + " of " + std::to_string(e.slots.size()) +
                " slots show an icon and an amount");

    // The hold-to-speed button: an orange disc.
    const int orange =
        Count(img, e.speedButton, [](Color32 p) { return p.r > 200 && p.g > 70 && p.g < 200 && p.b < 120; });
    c.Check(orange >= Area(e.speedButton) * 45 / 100, "speed button",
            std::to_string(orange) + " orange pixels of " + std::to_string(Area(e.speedButton)) + " (45%)");

    // The joystick: a bright ring around the base and a light knob.
    {
        const Vector2 centre = e.stickBase.Center();
        const float r = e.stickBase.width * 0.45f;
        int ring = 0, ringBright = 0;
        ForEach(e.stickBase,
                [&](float x, float y)
                {
                    const float d = glm::length(Vector2(x, y) - centre);
                    if (std::abs(d - r) <= 2.0f)
                    {
                        ++ring;
                        const Color32 p = At(img, x, y);
                        ringBright += (p.r + p.g + p.b) / 3 > 190 ? 1 : 0;
                    }
                });
        c.Check(ring > 0 && ringBright >= ring * 75 / 100, "joystick",
                std::to_string(ringBright) + " of " + std::to_string(ring) + " ring pixels bright (75%)");
        const Vector2 k = e.knob.Center();
        const Rect core{k.x - e.knob.width * 0.2f, k.y - e.knob.height * 0.2f, e.knob.width * 0.4f,
                        e.knob.height * 0.4f};
        const int light = Count(img, core, [](Color32 p) { return p.r > 200 && p.g > 200 && p.b > 200; });
        c.Check(light >= Area(core) * 80 / 100, "joystick",
                std::to_string(light) + " light pixels of " + std::to_string(Area(core)) +
                    " at the knob (80%)");
    }
    return c.Failed();
}

} // namespace

int main(int argc, char** argv)
{
    const bool selfTest = argc == 5 && std::strcmp(argv[1], "--self-test") == 0;
    if (argc != 4 && !selfTest)
    {
        std::fprintf(stderr, "usage: hud_screenshot_check [--self-test] FRAME.png SECONDS SEED\n");
        return 2;
    }
    const int a = selfTest ? 2 : 1;
    const Image frame = Image::LoadPng(argv[a]);
    Expectation e;
    if (!Replay(std::atof(argv[a + 1]), static_cast<unsigned>(std::atoi(argv[a + 2])), e))
    {
        std::printf("FAIL replay: the match did not come up with its HUD\n");
        return 1;
    }
    if (!selfTest)
        return RunChecks(frame, e, true).empty() ? 0 : 1;

    const Color32 bg = At(frame, 640.0f, 360.0f);
    const std::vector<Doctored> cases{
        {"blank",
         [&](Image& i) {
             Paint(i, Rect{0, 0, 1280, 720}, bg);
         },
         "leaderboard"},
        {"goal card wiped", [&](Image& i) { Paint(i, e.goalCard, bg); }, "goal"},
        {"boosts bar wiped", [&](Image& i) { Paint(i, e.boostsBar, bg); }, "boosts"},
        {"speed button wiped", [&](Image& i) { Paint(i, e.speedButton, bg); }, "speed button"},
        {"joystick wiped", [&](Image& i) { Paint(i, e.stickBase, bg); }, "joystick"},
    };
    return SelfTest(frame, cases, [&](const Image& i) { return RunChecks(i, e, false); });
}
