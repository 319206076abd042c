// Checks a screenshot of the simulated advertisement overlay against the world it shows. The
// scene is replayed headless for the same fixed steps and seed as `nemora --screenshot` takes, with
// the overlay presented as in the window; its rects come from the replay. The PNG's pixels must show:
//   backdrop  the whole screen covered by the overlay's dark backdrop outside its texts;
//   band      the title band in its stripe colour with the title's ink on it;
//   countdown the count's ink inside its label's rect (the replay's count still running);
//   close     the close button's paper face with its caption's ink.
// Usage: services_screenshot_check [--self-test] overlay FRAME.png SECONDS SEED
// Exit 0: passed; 1: a check failed; 2: bad usage, or a replay without the overlay up.

#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/World.h"
#include "engine/Platform/LocalAdMediation.h"
#include "engine/Platform/SimulatedAdOverlay.h"
#include "engine/Render/Image.h"
#include "engine/UI/RectTransform.h"
#include "showcase/ServicesArenaScene.h"
#include "tests/screenshot/MatchReplay.h"
#include "tests/screenshot/ScreenshotPixels.h"

using namespace Engine;
using namespace ScreenshotPixels;

namespace
{

struct Expectation
{
    Rect screen{0, 0, 1280, 720};
    Rect band, count, close, below;
};

const Color32 BackdropColor{10, 13, 23, 255};
const Color32 StripeColor{255, 199, 51, 255};
const Color32 PaperColor{242, 245, 250, 255};

Rect RectOf(GameObject& root, const char* name)
{
    for (Transform* child : root.transform().Children())
        if (child->gameObject().Name() == name)
            return UI::RectTransform::Of(child->gameObject()).WorldRect();
    return Rect{};
}

bool Replay(double at, unsigned seed, Expectation& e)
{
    const std::unique_ptr<World> world = ScreenshotReplay::Replay(
        Showcase::ServicesAdOverlaySceneName, at, seed, Nemora::GameSceneOptions{}, [](World& w) {
            Showcase::RegisterServicesArenaScenes(w, Nemora::GameSceneOptions{});
            if (auto* ads = dynamic_cast<LocalAdMediation*>(&w.GetService<IAdMediationService>()))
                ads->SetPresentsOverlay(true);
        });
    if (world == nullptr)
        return false;
    auto* ads = dynamic_cast<LocalAdMediation*>(&world->GetService<IAdMediationService>());
    SimulatedAdOverlay* overlay = ads != nullptr ? ads->Overlay() : nullptr;
    if (overlay == nullptr || overlay->Completed())
    {
        std::printf("replay: no overlay counting down at %.2f s\n", at);
        return false;
    }
    GameObject& root = overlay->gameObject();
    e.band = RectOf(root, "Band");
    e.count = RectOf(root, "Countdown");
    e.close = RectOf(root, "CloseButton");
    e.below = Rect{e.count.x, e.count.y - e.count.height - 20.0f, e.count.width, e.count.height};
    return e.band.width > 0 && e.count.width > 0 && e.close.width > 0;
}

std::set<std::string> RunChecks(const Image& frame, const Expectation& e, bool print)
{
    Checker c(print);
    const auto near = [](Color32 want, int tolerance) {
        return [want, tolerance](Color32 p) { return Diff(p, want) <= tolerance; };
    };
    const auto dark = [](Color32 p) { return std::max({p.r, p.g, p.b}) < 70; };
    const auto bright = [](Color32 p) { return std::min({p.r, p.g, p.b}) > 200; };

    const Rect lower{0, 0, 1280, 150}; // below every text of the overlay
    const int backdrop = Count(frame, lower, near(BackdropColor, 12));
    c.Check(backdrop * 100 >= Area(lower) * 95, "backdrop",
            std::to_string(backdrop) + " of " + std::to_string(Area(lower)) + " backdrop pixels");

    const int stripe = Count(frame, e.band, near(StripeColor, 24));
    const int titleInk = Count(frame, e.band, dark);
    c.Check(stripe * 100 >= Area(e.band) * 60 && titleInk * 100 >= Area(e.band) * 3, "band",
            std::to_string(stripe) + " stripe, " + std::to_string(titleInk) + " ink pixels of " +
                std::to_string(Area(e.band)));

    const int countInk = Count(frame, e.count, bright);
    const int strayInk = Count(frame, e.below, bright);
    c.Check(countInk * 100 >= Area(e.count) * 3 && strayInk * 100 < Area(e.below), "countdown",
            std::to_string(countInk) + " count ink, " + std::to_string(strayInk) + " below");

    const int paper = Count(frame, e.close, near(PaperColor, 20));
    const int captionInk = Count(frame, e.close, dark);
    c.Check(paper * 100 >= Area(e.close) * 50 && captionInk * 100 >= Area(e.close) * 3, "close",
            std::to_string(paper) + " paper, " + std::to_string(captionInk) + " ink pixels");
    return c.Failed();
}

// Doctored copies of the frame, each of which one check must reject.
std::vector<Doctored> Spoiled(const Expectation& e)
{
    const Color32 arena{0x6B, 0x5C, 0x43, 255};
    const Color32 black{0, 0, 0, 255};
    return std::vector<Doctored>{
        {"no overlay over the game", [=](Image& i) { Paint(i, e.screen, arena); }, "backdrop"},
        {"band missing", [=](Image& i) { Paint(i, e.band, BackdropColor); }, "band"},
        {"title missing", [=](Image& i) { Paint(i, e.band, StripeColor); }, "band"},
        {"count missing", [=](Image& i) { Paint(i, e.count, BackdropColor); }, "countdown"},
        {"close button missing", [=](Image& i) { Paint(i, e.close, black); }, "close"},
    };
}

} // namespace

int main(int argc, char** argv)
{
    return CheckerMain<Expectation>(argc, argv, "overlay",
                                    "services_screenshot_check [--self-test] overlay FRAME.png SECONDS SEED",
                                    Replay, RunChecks, Spoiled);
}
