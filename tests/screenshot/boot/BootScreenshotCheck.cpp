// Checks a screenshot of the loading screen of a first launch against the world it shows. The boot
// is replayed headless for the same fixed steps and seed as `nemora --screenshot` takes; its bar's
// value, rects and colours come from the replay. The terms panel's backdrop dims everything under
// it, so the loading screen's colours are expected as seen through it. The PNG's pixels must show:
//   terms    the terms panel's card with its accept button;
//   backdrop the loading screen's backdrop, dimmed, around the card;
//   title    the game's name in its ink above the card;
//   bar      the bar filled in its colour from its start up to the replayed value and showing its
//            track beyond it;
//   loading  the "loading" line's ink above the bar.
// Usage: boot_screenshot_check [--self-test] loading FRAME.png SECONDS SEED
// Exit 0: passed; 1: a check failed; 2: bad usage, or a replay that is not a first launch's boot.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Render/Image.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Label.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "game/General/BootScene.h"
#include "game/General/LoadingGameMode.h"
#include "services/Ostrel/UITermsPanel.h"
#include "tests/screenshot/MatchReplay.h"
#include "tests/screenshot/ScreenshotPixels.h"

using namespace Engine;
using namespace ScreenshotPixels;

namespace
{

struct Expectation
{
    Rect screen{0, 0, 1280, 720};
    Rect card, accept, title, loading, fillArea;
    float value = 0.0f;
    Color32 cardColor, acceptColor, backdrop, titleInk, textInk, fill, track;
};

Rect RectOf(GameObject& go)
{
    return UI::RectTransform::Of(go).WorldRect();
}

GameObject* Child(GameObject& parent, const char* name)
{
    for (Transform* child : parent.transform().Children())
        if (child->gameObject().Name() == name)
            return &child->gameObject();
    return nullptr;
}

Color ColorOf(GameObject* go)
{
    const UI::Graphic* g = go != nullptr ? go->GetComponent<UI::Graphic>() : nullptr;
    return g != nullptr ? g->GetColor() : Color(0.0f);
}

bool Replay(double at, unsigned seed, Expectation& e)
{
    const std::unique_ptr<World> world =
        ScreenshotReplay::Replay(Nemora::BootScene::SceneName, at, seed, Nemora::GameSceneOptions{});
    if (world == nullptr)
        return false;
    const Nemora::LoadingGameMode* mode = world->FindObjectOfType<Nemora::LoadingGameMode>();
    Ostrel::UITermsPanel* terms = world->FindObjectOfType<Ostrel::UITermsPanel>();
    UI::Slider* bar = mode != nullptr ? mode->m_loadingSlider.Get() : nullptr;
    if (terms == nullptr || bar == nullptr || bar->FillRect() == nullptr)
    {
        std::printf("replay: no first launch's loading screen with its terms panel at %.2f s\n", at);
        return false;
    }
    GameObject* screen = bar->gameObject().transform().Parent() != nullptr
                             ? &bar->gameObject().transform().Parent()->gameObject()
                             : nullptr;
    GameObject* card = Child(terms->gameObject(), "Card");
    GameObject* title = screen != nullptr ? Child(*screen, "Title") : nullptr;
    GameObject* loading = screen != nullptr ? Child(*screen, "LoadingText") : nullptr;
    if (card == nullptr || title == nullptr || loading == nullptr || terms->AcceptButton.Get() == nullptr)
        return false;
    // What lies under the panel's backdrop shows through as much as the backdrop is clear.
    const Color dim = ColorOf(&terms->gameObject());
    const auto seen = [&](const Color& c)
    { return Colors::ToColor32(Color(Color(c) * (1.0f - dim.a) + dim * dim.a)); };
    e.card = RectOf(*card);
    e.accept = RectOf(terms->AcceptButton->gameObject());
    e.title = RectOf(*title);
    e.loading = RectOf(*loading);
    e.fillArea = RectOf(bar->FillRect()->transform().Parent()->gameObject());
    e.value = bar->NormalizedValue();
    e.cardColor = Colors::ToColor32(ColorOf(card));
    e.acceptColor = Colors::ToColor32(ColorOf(&terms->AcceptButton->gameObject()));
    e.backdrop = seen(ColorOf(screen));
    e.titleInk = seen(ColorOf(title));
    e.textInk = seen(ColorOf(loading));
    e.fill = seen(ColorOf(&bar->FillRect()->gameObject()));
    e.track = seen(ColorOf(&bar->gameObject()));
    return e.value > 0.1f && e.value < 0.9f;
}

std::set<std::string> RunChecks(const Image& frame, const Expectation& e, bool print)
{
    Checker c(print);
    const auto near = [](Color32 want, int tolerance)
    { return [want, tolerance](Color32 p) { return Diff(p, want) <= tolerance; }; };
    const auto percent = [](int n, const Rect& r) { return n * 100 / std::max(1, Area(r)); };

    const int card = Count(frame, e.card, near(e.cardColor, 6));
    const int accept = Count(frame, e.accept, near(e.acceptColor, 6));
    c.Check(percent(card, e.card) >= 50 && percent(accept, e.accept) >= 60, "terms",
            std::to_string(percent(card, e.card)) + " % card, " + std::to_string(percent(accept, e.accept)) +
                " % accept button");

    // The strips left and right of the card, below the title and above the loading line.
    const Rect left{0.0f, e.loading.y + e.loading.height + 4.0f, e.card.x - 4.0f, e.card.height - 40.0f};
    const Rect right{e.card.x + e.card.width + 4.0f, left.y, e.screen.width - e.card.x - e.card.width - 8.0f,
                     left.height};
    const int backdrop = Count(frame, left, near(e.backdrop, 4)) + Count(frame, right, near(e.backdrop, 4));
    c.Check(backdrop * 100 >= (Area(left) + Area(right)) * 95, "backdrop",
            std::to_string(backdrop) + " of " + std::to_string(Area(left) + Area(right)) +
                " dimmed backdrop pixels");

    const int titleInk = Count(frame, e.title, near(e.titleInk, 8));
    c.Check(percent(titleInk, e.title) >= 8, "title", std::to_string(percent(titleInk, e.title)) + " % ink");

    // Columns clear of the fill's edge by a few pixels on either side.
    const float edge = e.fillArea.x + e.fillArea.width * e.value;
    const Rect filled{e.fillArea.x, e.fillArea.y + 1.0f, edge - e.fillArea.x - 3.0f,
                      e.fillArea.height - 2.0f};
    const Rect beyond{edge + 3.0f, filled.y, e.fillArea.x + e.fillArea.width - edge - 3.0f, filled.height};
    const int fill = Count(frame, filled, near(e.fill, 4));
    const int track = Count(frame, beyond, near(e.track, 4));
    c.Check(percent(fill, filled) >= 95 && percent(track, beyond) >= 95, "bar",
            "value " + std::to_string(e.value) + ": " + std::to_string(percent(fill, filled)) +
                " % filled before, " + std::to_string(percent(track, beyond)) + " % track after");

    const int textInk = Count(frame, e.loading, near(e.textInk, 8));
    c.Check(percent(textInk, e.loading) >= 1, "loading",
            std::to_string(percent(textInk, e.loading)) + " % ink");
    return c.Failed();
}

// Doctored copies of the frame, each of which one check must reject.
std::vector<Doctored> Spoiled(const Expectation& e)
{
    const Rect bar = e.fillArea;
    return std::vector<Doctored>{
        {"no terms panel", [=](Image& i) { Paint(i, e.card, e.backdrop); }, "terms"},
        {"the game underneath lit",
         [=](Image& i) {
             Paint(i, Rect{0, 0, 200, 720}, Color32{40, 90, 60, 255});
         },
         "backdrop"},
        {"no title", [=](Image& i) { Paint(i, e.title, e.backdrop); }, "title"},
        {"an empty bar", [=](Image& i) { Paint(i, bar, e.track); }, "bar"},
        {"a full bar", [=](Image& i) { Paint(i, bar, e.fill); }, "bar"},
        {"no loading line", [=](Image& i) { Paint(i, e.loading, e.backdrop); }, "loading"},
    };
}

} // namespace

int main(int argc, char** argv)
{
    return CheckerMain<Expectation>(argc, argv, "loading",
                                    "boot_screenshot_check [--self-test] loading FRAME.png SECONDS SEED",
                                    Replay, RunChecks, Spoiled);
}
